#pragma once
// One challenge panel (daily or weekly) inside the challenges screen: a row per mission of the
// period, the countdown to the period's end and the big reward with its bar and claim button.
//
// Rows are built from `challengeRowPrefab` on the first load and reused; rows left over when a later
// period has fewer missions are hidden and kept for reuse, never counted as missions. The countdown
// is what rolls a period over: Countdown runs from this panel's Update while it is shown and from the
// challenge manager's Update while it is not, so a period ends whether or not the screen is open.

#include "ui/ChallengeScreenData.h"

#include "game/state/CatalogueEnums.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Button;
class Image;
class Text;
class Transform;
} // namespace engine

namespace Vantorra::UI {

class ChallengeRow;

class ChallengeScreen : public engine::Behaviour {
public:
    Data::ChallengeInterval challengeType = Data::ChallengeInterval::DailyChallenge;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Transform> challengeRowParent;
    /// Prefab of a mission row (a ChallengeRow on its root).
    std::string challengeRowPrefab;
    /// Rows stack down from the row parent's top edge this far apart (reference pixels).
    float rowSpacing = 200.0f;
    engine::Ref<engine::Image> raysEffectImage;
    engine::Ref<engine::Button> rewardClaimButton;
    engine::Ref<engine::Text> rewardClaimButtonText;
    engine::Ref<engine::Animator> rewardClaimButtonAnim;
    engine::Ref<engine::Text> bigRewardAmtText;
    engine::Ref<engine::Text> bigRewardProgressText;
    /// A filled image.
    engine::Ref<engine::Image> bigRewardProgressBar;

    /// Called by the challenge manager whenever it loads or refreshes the period.
    void LoadData(ChallengeScreenData data);
    /// The big-reward button follows `unlocked`; its text says whether this period's reward was taken.
    void SetBigRewardUnlocked(bool unlocked);
    void SetBigRewardAmountText(const std::string& rewardText);
    /// "{finished} / {total}" and the bar's fill (0 for no missions).
    void SetBigRewardProgress(int finishedChallenges, int totalChallenges);
    /// Big-reward button handler.
    void OnBigRewardClaimButtonPressed();
    /// A row's claim: the mission at the row's place in the list; a row no longer listed is ignored.
    void OnChallengeClaimButtonPressed(ChallengeRow* row);

    /// Writes the time left in the period, or starts the next period once it has ended (nothing
    /// before the player state is loaded). Once per frame.
    void Countdown();
    void Update() override { Countdown(); }

    /// "hh:mm:ss" (daily) or "dd:hh:mm:ss" (weekly) of `remainingSeconds` (negative reads as 0).
    static std::string FormatRemaining(double remainingSeconds, bool withDays);

    /// The rows of the last load, one per mission, in mission order.
    const std::vector<engine::Ref<ChallengeRow>>& RowItems() const { return rowItems; }

private:
    std::vector<engine::Ref<ChallengeRow>> rowItems;
    std::vector<engine::Ref<ChallengeRow>> spareRows;
};

} // namespace Vantorra::UI
