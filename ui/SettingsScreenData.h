#pragma once
// What the settings screen is opened with.

namespace Vantorra::UI {

struct SettingsScreenData {
    /// True when opened from a level: the return-to-store button then abandons the design.
    bool CanReturnToShop = false;
};

} // namespace Vantorra::UI
