#pragma once
// The in-game tool tabs; the values are stored in scene data.

namespace Vantorra::UI {

enum class InGameTabType { Colours = 0, PremiumPaints = 1, Laces = 2, Boxes = 3 };

} // namespace Vantorra::UI
