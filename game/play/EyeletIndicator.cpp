/*
 * Shows and hides one lacing marker and passes its pointer events on to the lacing screen. Spawn
 * and Despawn fire animator triggers, and the CR_Despawn routine delays the release of the marker
 * until its way out has played. IsSpawned, IsCurrent and the routine handle are the shared state:
 * the event handlers filter on the two flags, while Spawn uses the handle to cancel a pending
 * release.
 */
#include "game/play/EyeletIndicator.h"

#include "ui/LaceUpScreen.h"
#include "ui/UIManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Vantorra {

void EyeletIndicator::Awake() {
    if (!rectTransform) rectTransform = gameObject()->GetComponent<engine::RectTransform>();
    if (!animator) animator = gameObject()->GetComponent<engine::Animator>();
}

// Asks the runner as well as the handle, since a handle alone does not show that its routine still
// runs.
bool EyeletIndicator::IsDespawning() const {
    engine::RoutineRunner* runner = engine::RoutineRunner::Current();
    return despawnCR && runner != nullptr && runner->IsRunning(despawnCR);
}

void EyeletIndicator::SetTrigger(const std::string& trigger) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
}

void EyeletIndicator::Spawn() {
    // A despawn left waiting would later clear IsSpawned and deactivate the marker that has just
    // been shown again, so it is stopped first.
    if (despawnCR) {
        StopCoroutine(despawnCR);
        despawnCR = {};
    }
    gameObject()->SetActive(true);
    SetTrigger(Trig_Spawn);
    IsSpawned = true;
}

void EyeletIndicator::Despawn() {
    SetTrigger(Trig_Despawn);
    if (!gameObject()->activeInHierarchy()) return;
    engine::Animator* a = animator.Get();
    if (a == nullptr || !a->runtimeAnimatorController()) {
        // Nothing will ever play the way out, so waiting for the inactive state would keep the
        // marker taken for good.
        IsSpawned = false;
        gameObject()->SetActive(false);
        return;
    }
    // Restarting replaces the earlier wait, so one routine at most is left to release the marker.
    if (despawnCR) StopCoroutine(despawnCR);
    despawnCR = StartCoroutine(CR_Despawn());
}

engine::Routine EyeletIndicator::CR_Despawn() {
    co_yield engine::Wait::Until([this] {
        engine::Animator* a = animator.Get();
        // An animator that disappears during the wait ends it too; otherwise the marker would stay
        // spawned forever.
        return a == nullptr || a->GetCurrentAnimatorStateInfo(0).IsName(Inactive_State);
    });
    // The handle is dropped before the object is deactivated, so a later Spawn finds nothing to
    // stop.
    despawnCR = {};
    IsSpawned = false;
    gameObject()->SetActive(false);
}

LaceUpScreen* EyeletIndicator::Screen() {
    UI::UIManager* ui = UI::UIManager::Instance();
    return ui != nullptr ? ui->LaceUpScreen() : nullptr;
}

void EyeletIndicator::OnBeginDrag() {
    if (!IsCurrent) return;
    if (LaceUpScreen* screen = Screen()) screen->OnBeginDrag();
}

void EyeletIndicator::OnEndDrag() {
    if (LaceUpScreen* screen = Screen()) screen->OnEndDrag();
}

void EyeletIndicator::OnPointerEnterTarget() {
    // The current marker is where the lace already ends, so it is no target for the drag.
    if (IsCurrent || !IsSpawned) return;
    if (LaceUpScreen* screen = Screen()) screen->OnPointerEnterTarget(this);
}

void EyeletIndicator::OnBeginDrag(engine::PointerEventData& eventData) {
    (void)eventData;
    OnBeginDrag();
}

void EyeletIndicator::OnDrag(engine::PointerEventData& eventData) {
    (void)eventData;
}

void EyeletIndicator::OnEndDrag(engine::PointerEventData& eventData) {
    (void)eventData;
    OnEndDrag();
}

void EyeletIndicator::OnPointerEnter(engine::PointerEventData& eventData) {
    (void)eventData;
    OnPointerEnterTarget();
}

} // namespace Vantorra
