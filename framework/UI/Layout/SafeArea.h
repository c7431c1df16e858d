#pragma once
// Fitting a panel to the screen's safe area (the part not covered by notches or rounded corners):
// the panel's anchors become the safe rectangle as fractions of the screen. Two components share the
// arithmetic: ::SafeArea applies it once when it wakes; Kestrion::UI::SafeArea follows every change
// (window resize, rotation, a new simulated inset). A screen of zero width or height (a minimised
// window) leaves the anchors as they are. On the desktop the safe area can be simulated with screen
// insets (Screen::SetSimulatedInsets, set from the "safeAreaInsets" setting).

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <optional>

namespace engine {
class RectTransform;
}

namespace Kestrion::UI {

struct SafeAreaAnchors {
    engine::Vector2 min;
    engine::Vector2 max;
};

/// The anchors for `safe` (pixels from the bottom left) on a `width` x `height` screen. With
/// `conformX` off the horizontal insets are ignored (full width), with `conformY` off the vertical
/// ones. Empty for a screen without area.
std::optional<SafeAreaAnchors> ComputeSafeAreaAnchors(const engine::Rect& safe, int width, int height,
                                                      bool conformX = true, bool conformY = true);

/// Follows the safe area every frame and re-applies it only when it or the screen size changed.
class SafeArea : public engine::Behaviour {
public:
    bool conformX = true;
    bool ConformY = true;

    /// Takes the panel and marks its anchors as driven; without a RectTransform it logs an error and
    /// disables itself.
    void OnEnable() override;
    void Update() override;
    /// Releases the anchors.
    void OnDisable() override;

    /// Applies when the safe area or the screen size differs from the last applied ones.
    void Refresh();
    /// Sets the panel's anchors for `safe` on a `width` x `height` screen and logs the change.
    void ApplySafeArea(engine::Rect safe, int width, int height);

    /// True while this component drives the panel's anchors.
    bool AnchorsDriven() const { return anchorsDriven; }
    const engine::Rect& LastSafeArea() const { return lastSafeArea; }

private:
    engine::RectTransform* panel = nullptr;
    engine::Rect lastSafeArea{0, 0, 0, 0};
    int lastScreenWidth = 0;
    int lastScreenHeight = 0;
    bool anchorsDriven = false;
};

} // namespace Kestrion::UI

/// Applies the safe area to its RectTransform once, when it wakes.
class SafeArea : public engine::Behaviour {
public:
    void Awake() override;
};
