/*
 * Moves a canvas group's alpha in a straight line to a target. FadeTo records the start, end and
 * speed, Update advances t from 0 to 1, and the finish raises one event. Without a canvas group
 * the timing and events still run.
 */
#include "framework/UI/Widgets/CanvasGroupFader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Kestrion::UI::Utils {

engine::CanvasGroup* CanvasGroupFader::Group() {
    if (_canvasGroup == nullptr) _canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    return _canvasGroup;
}

void CanvasGroupFader::Awake() { lastTargetAlpha = targetAlpha; }

void CanvasGroupFader::FadeTo(float toAlpha, float duration) {
    // Repeating the request of a running fade therefore does not restart it.
    if (toAlpha == lastTargetAlpha) return;
    isFading = false;
    engine::CanvasGroup* group = Group();
    if (group != nullptr) group->SetInteractable(toAlpha != 0.0f);
    if (!(duration > 0.0f)) {
        if (group != nullptr) group->SetAlpha(toAlpha);
        return;
    }
    isFading = true;
    lastTargetAlpha = toAlpha;
    from = group != nullptr ? group->alpha() : 0.0f;
    to = toAlpha;
    speed = 1.0f / duration;
    t = 0.0f;
    if (group != nullptr) group->SetAlpha(from + std::clamp(t, 0.0f, 1.0f) * (to - from));
}

void CanvasGroupFader::Update() {
    if (!isFading) return;
    // A duration of 0.2 gives speed 5, so a 0.05 second frame adds 0.25; fading from 1 to 0, alpha
    // is then 0.75.
    t += engine::Time::deltaTime() * speed;
    engine::CanvasGroup* group = Group();
    if (t < 1.0f) {
        if (group != nullptr) group->SetAlpha(from + t * (to - from));
        return;
    }
    if (group != nullptr) group->SetAlpha(to);
    // Cleared before the event, so a handler can start a new fade that survives.
    isFading = false;
    if (from > to)
        OnFadeOut.Raise();
    else
        OnFadeIn.Raise();
}

void CanvasGroupFader::OnDisable() {
    // A fade cut short by disabling lands on its target, so the group is never left half faded.
    if (isFading) {
        isFading = false;
        // Only the alpha is completed; neither fade event is raised.
        if (engine::CanvasGroup* group = Group()) group->SetAlpha(lastTargetAlpha);
    }
    FadeTo(lastTargetAlpha, 0.0f);
}

void CanvasGroupFader::OnDestroy() {
    OnFadeIn.Clear();
    OnFadeOut.Clear();
}

} // namespace Kestrion::UI::Utils
