#pragma once
// One tab of the challenges screen: its interval, its notification mark and the holder of its panel.

#include "game/state/CatalogueEnums.h"

#include "framework/UI/TabController.h"

#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace Vantorra::UI {

class ChallengesTabItem : public TabItem {
public:
    Data::ChallengeInterval challengeType = Data::ChallengeInterval::DailyChallenge;
    engine::Ref<engine::RectTransform> notificationIcon;
    engine::Ref<engine::RectTransform> contentHolder;

    Data::ChallengeInterval ChallengeType() const { return challengeType; }
    engine::RectTransform* ContentHolder() const { return contentHolder.Get(); }
    engine::RectTransform* NotificationIcon() const { return notificationIcon.Get(); }

    /// Hides the notification mark until the manager's validation sets it.
    void Awake() override;
};

} // namespace Vantorra::UI
