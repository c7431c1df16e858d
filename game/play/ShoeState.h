#pragma once
// Which collider set of a shoe is switched on.

namespace Vantorra::Game {

enum class ShoeState {
    Painting = 0,
    Lacing = 1,
    Boxing = 2,
};

} // namespace Vantorra::Game
