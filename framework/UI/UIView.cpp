/*
 * Runs the opening and closing of a view: Enter and Exit set the state and the animator bools at
 * once, then a coroutine waits for the animation and raises the final event. OpenSelf and
 * CloseSelf go through the ScreenManager, which calls Enter, Exit, Defocus and Refocus in turn.
 * Several methods call Init first, so a view can be used before its Awake has run.
 */
#include "framework/UI/UIView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/UI/ScreenManager.h"

namespace Kestrion::UI {

int UIView::openParamId() {
    static const int id = engine::Animator::StringToHash(OPEN_PARAM_NAME);
    return id;
}
int UIView::focusParamId() {
    static const int id = engine::Animator::StringToHash(FOCUS_PARAM);
    return id;
}

std::string UIView::Name() const { return GetName(); }

void UIView::Init() {
    if (isInitialized) return;
    // Set whatever the lookups find, so an animator or manager added later is not picked up.
    isInitialized = true;
    animator = gameObject()->GetComponent<engine::Animator>();
    screenManager = gameObject()->GetComponentInParent<ScreenManager>(true);
}

void UIView::Awake() {
    if (!isInitialized) Init();
}
void UIView::OnEnable() {
    if (!isInitialized) Init();
}

ScreenManager* UIView::GetScreenManager() {
    Init();
    return screenManager.Get();
}

bool UIView::IsActiveView() {
    Init();
    return screenManager && screenManager->IsActiveView(this);
}

bool UIView::IsActiveOrCovered() {
    Init();
    return screenManager && screenManager->IsActiveOrCovered(this);
}

bool UIView::AnimatorIsOpen() const { return animator ? animator->GetBool(openParamId()) : openFlag; }

bool UIView::StillIn(const char* stateName, bool previous) const {
    if (!animator || !animator->runtimeAnimatorController()) return false;
    // During a transition the current state says little, so the previous answer stands. The
    // callers start with true and therefore wait through the transition into the state.
    if (animator->IsInTransition(0)) return previous;
    return animator->GetCurrentAnimatorStateInfo(0).IsName(stateName);
}

void UIView::Enter() {
    Init();
    // Later siblings draw over earlier ones, so this brings the view to the front.
    transform()->SetAsLastSibling();
    gameObject()->SetActive(true);
    animationState = AnimState::Opening;
    openFlag = true;
    if (animator) {
        animator->SetBool(openParamId(), true);
        animator->SetBool(focusParamId(), true);
    }
    // CR_Open waits for the end of a frame before anything else, so OnShow comes after OnShowing
    // even without an animation.
    StartCoroutine(CR_Open());
    OnShowing.Raise();
}

engine::Routine UIView::CR_Open() {
    bool opening = true;
    do {
        co_yield engine::Wait::EndOfFrame();
        opening = StillIn(OPENING_STATE_NAME, opening);
    } while (opening && AnimatorIsOpen());
    animationState = AnimState::Open;
    OnShow.Raise();
}

void UIView::Exit() {
    Init();
    animationState = AnimState::Closing;
    openFlag = false;
    if (animator) {
        animator->SetBool(openParamId(), false);
        animator->SetBool(focusParamId(), true);
    }
    // A view that is not active in the hierarchy skips the wait and is closed at once.
    if (gameObject()->activeInHierarchy()) {
        StartCoroutine(CR_Close());
    } else {
        animationState = AnimState::Closed;
        OnHide.Raise();
    }
    OnHiding.Raise();
}

engine::Routine UIView::CR_Close() {
    bool closing = true;
    do {
        co_yield engine::Wait::EndOfFrame();
        closing = StillIn(CLOSING_STATE_NAME, closing);
    } while (closing && !AnimatorIsOpen());
    animationState = AnimState::Closed;
    OnHide.Raise();
    // The view may have been reopened during the wait or by an OnHide handler; it must then stay
    // active.
    if (!AnimatorIsOpen()) gameObject()->SetActive(false);
}

void UIView::Refocus(IViewState* fromState) {
    (void)fromState;
    if (animator) animator->SetBool(focusParamId(), true);
}

void UIView::Defocus(IViewState* toState) {
    (void)toState;
    if (animator) animator->SetBool(focusParamId(), false);
}

void UIView::OpenSelf(bool openOnTop) {
    Init();
    if (!screenManager) return;
    if (openOnTop)
        screenManager->PushView(this);
    else
        screenManager->GoToView(this);
}

void UIView::CloseSelf() {
    Init();
    // PopView refuses to remove the last view, so a view alone on the stack stays open.
    if (screenManager) screenManager->PopView();
}

} // namespace Kestrion::UI
