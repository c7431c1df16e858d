#pragma once
// The strip at the top of a screen, with the level progress bar. On screens narrower than the
// game's normal aspect ratio it moves to its narrow-layout offset before its first frame.

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Vantorra::UI {

class Header : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// The LevelProgressBar component of the header (any component on the bar's object will do).
    engine::Ref<engine::Behaviour> levelProgressBar;
    /// Anchored y, in canvas units, of the narrow layout.
    float yOffset = 0.0f;
    /// Elements of the screen laid out under the header; the narrow layout moves them down by as
    /// much as it moves the header, so they keep clear of it.
    std::vector<engine::Ref<engine::RectTransform>> followers;

    /// Throws MissingReferenceError when rectTransform or canvasGroup is unset.
    void Awake() override;
    /// Runs SetOffSet.
    void Start() override;
    /// On a screen whose width / height is below GameConstants.normalAspectRatioMin, places the
    /// header at anchored position (0, yOffset) and shifts every follower by the same distance;
    /// otherwise everything keeps its built position. A second call moves nothing further.
    void SetOffSet();
    /// True on a screen whose width / height is below GameConstants.normalAspectRatioMin (the
    /// screens SetOffSet drops the header on); reads the current canvas screen size.
    static bool IsNarrowScreen();
    /// Hidden: transparent and ignoring touches; shown: opaque and interactable.
    void ToggleHeader(bool isHidden);
    /// Deactivates the level progress bar's object (screens of a level have no use for it).
    void HideLevelProgressBar();
};

} // namespace Vantorra::UI
