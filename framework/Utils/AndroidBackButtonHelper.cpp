/*
 * Polls Escape on each update and routes a press through the virtual Execute, so the view-bound
 * variant can filter it before the event is raised.
 */
#include "framework/Utils/AndroidBackButtonHelper.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "framework/UI/UIView.h"

namespace Kestrion::Utils {

void AndroidBackButtonHelper::Update() {
    if (engine::Input::Current().GetKeyDown(engine::KeyCode::Escape)) Execute();
}

void AndroidBackButtonHelper::Execute() { onBackPressed.Raise(); }

void AndroidBackButtonUIView::Start() { _uiScreen = gameObject()->GetComponent<Kestrion::UI::UIView>(); }

void AndroidBackButtonUIView::Execute() {
    // Without a view on the object, the press goes straight through.
    if (!_uiScreen || !waitForScreenToOpen || _uiScreen->State() == Kestrion::UI::AnimState::Open)
        onBackPressed.Raise();
}

} // namespace Kestrion::Utils
