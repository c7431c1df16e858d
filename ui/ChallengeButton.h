#pragma once
// The store's challenge button for one interval, with a badge counting finished but unclaimed
// missions (set by the challenge manager).

#include "game/state/CatalogueEnums.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
class Transform;
} // namespace engine

namespace Vantorra::UI {

class ChallengeButton : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> holder;
    engine::Ref<engine::Transform> notificationHolder;
    engine::Ref<engine::Text> notificationNumber;
    engine::Ref<engine::Button> button;
    Data::ChallengeInterval challengeType = Data::ChallengeInterval::DailyChallenge;

    /// A count above 0 shows the badge with the number; otherwise the badge hides and its text empties.
    void SetNotificationCount(int count);
    /// Shows or hides the button's holder.
    void SetState(bool enabled);
    /// Button handler: the manager reloads the challenges and fills this interval's panel.
    void OnPress();
};

} // namespace Vantorra::UI
