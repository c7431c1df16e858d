#pragma once
// One mission row of a challenge panel: title, progress text and bar, reward and claim button. The
// panel fills it and hears its claim press.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace engine {
class Animator;
class Button;
class Image;
class Text;
} // namespace engine

namespace Vantorra::UI {

class ChallengeRow : public engine::Behaviour {
public:
    /// Claim texts of the row and of the big-reward button.
    static constexpr const char* ClaimText = "Claim";
    static constexpr const char* ClaimedText = "Claimed!";

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> rewardAmount;
    engine::Ref<engine::Text> claimButtonText;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Animator> claimButtonAnimator;
    /// A filled image; its fill is the mission's progress.
    engine::Ref<engine::Image> progressBar;

    /// Sets the labels and the bar (`progress` clamped to 0..1, NaN shows empty) and keeps the callback
    /// that a claim press calls with this row.
    void Init(const std::string& titleText, const std::string& progressLabel, const std::string& rewardText,
              float progress, std::function<void(ChallengeRow*)> onPressClaim);
    /// Writes "Claimed!" or "Claim" on the claim button.
    void SetClaimed(bool claimed);
    /// Changes the claim button only when its state differs; its animator follows.
    void SetButtonInteractable(bool interactable);
    /// Claim button handler.
    void OnPressClaim();

    /// The bar's fill as last set.
    float Fill() const { return fill; }

private:
    std::function<void(ChallengeRow*)> onPressClaim;
    float fill = 0.0f;
};

} // namespace Vantorra::UI
