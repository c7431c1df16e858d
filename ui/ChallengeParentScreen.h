#pragma once
// The challenges screen: a daily / weekly tab strip, each tab holding its challenge panel.

#include "framework/UI/UIView.h"

#include "engine/core/Object.h"

namespace Vantorra::UI {

class ChallengesTabController;

class ChallengeParentScreen : public Kestrion::UI::UIScreen<> {
public:
    engine::Ref<UI::ChallengesTabController> challengesTabController;

    UI::ChallengesTabController* ChallengesTabController() const { return challengesTabController.Get(); }

    /// Close button handler.
    void OnPressClose() { CloseSelf(); }
};

} // namespace Vantorra::UI
