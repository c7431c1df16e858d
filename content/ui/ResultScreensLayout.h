#pragma once
// The two screens that end a design, laid out for the 1080 x 1920 portrait reference canvas.
//
// Design complete (opens over the HUD): title under the header, the row of five stars, the reference
// card with the scan line that sweeps over it, and at the bottom "Box it!" over "Discard".
// Level complete (replaces the stack): title, a clear middle where the boxed pair and the price tag
// printed on the box are seen, the bonus strip (sum and the rewarded-video claim button) and the
// footer with replay, continue or sell (one place, one shows per level type) and share. The coins of
// a VIP sale fly from the footer to the header's balance.

#include <string>

namespace engine {
class Transform;
} // namespace engine

namespace Vantorra::UI {
class DesignCompleteScreen;
class LevelCompleteScreen;
class UIManager;
} // namespace Vantorra::UI

namespace Vantorra::Content {

class ResultScreensLayout {
public:
    ResultScreensLayout() = delete;

    /// Prefab names.
    static inline const std::string DesignCompletePrefab = "UI/DesignCompleteScreen";
    static inline const std::string LevelCompletePrefab = "UI/LevelCompleteScreen";
    /// Animator controllers of the two screens (assets/animators/<name>.json).
    static inline const std::string DesignCompleteController = "DesignCompleteScreen";
    static inline const std::string LevelCompleteController = "LevelCompleteScreen";

    /// Object names of the buttons, below the screen's root (the footer's under "Footer/").
    static constexpr const char* ContinueButtonName = "ContinueButton";
    static constexpr const char* DiscardButtonName = "DiscardButton";
    static constexpr const char* FooterContinuePath = "Footer/ContinueButton";
    static constexpr const char* FooterSellPath = "Footer/SellButton";
    static constexpr const char* FooterReplayPath = "Footer/ReplayButton";
    static constexpr const char* FooterSharePath = "Footer/ShareButton";
    static constexpr const char* ClaimBonusPath = "BonusPanel/ClaimBonusButton";

    /// Canvas units of the footer's main button (continue or sell).
    static constexpr float MainButtonWidth = 560.0f;
    static constexpr float MainButtonHeight = 170.0f;

    struct Screens {
        UI::DesignCompleteScreen* designComplete = nullptr;
        UI::LevelCompleteScreen* levelComplete = nullptr;
    };

    /// Registers both builders with the prefab registry; calling it again replaces them.
    static void Register();
    /// Builds both screens, closed, under `screenParent` (when null: the registry's screen stack, else
    /// the registry's own object) and hands them to the registry. Registers the prefabs first when they
    /// are not there yet. Either entry is null (logged) when its prefab failed to build.
    static Screens BuildInto(UI::UIManager& registry, engine::Transform* screenParent = nullptr);
};

} // namespace Vantorra::Content
