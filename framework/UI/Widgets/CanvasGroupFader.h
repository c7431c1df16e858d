#pragma once
// Fades the canvas group on its object to a target alpha over a duration and says when a fade in or
// out finished. The group is interactable exactly while the requested alpha is not 0. A duration of
// 0 or less sets the alpha at once (without an event, and without changing the remembered target).
// The fader starts as faded in by its own bookkeeping, so a first FadeIn does nothing.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/CanvasGroup.h"

namespace Kestrion::UI::Utils {

class CanvasGroupFader : public engine::Behaviour {
public:
    using CanvasFadeDelegate = std::function<void()>;

    float fadeDuration = 0.2f;
    float targetAlpha = 1.0f;

    /// A fade down ended.
    engine::Event<> OnFadeOut;
    /// A fade up (or level) ended.
    engine::Event<> OnFadeIn;

    /// Nothing when `toAlpha` is the remembered target; otherwise stops a running fade and fades
    /// from the current alpha (seconds; 0 or less applies at once).
    void FadeTo(float toAlpha, float duration);
    void FadeIn() { FadeTo(targetAlpha, fadeDuration); }
    void FadeOut() { FadeTo(0.0f, fadeDuration); }
    void FadeInOverDuration(float duration) { FadeTo(targetAlpha, duration); }
    void FadeOutOverDuration(float duration) { FadeTo(0.0f, duration); }

    bool IsFading() const { return isFading; }
    float LastTargetAlpha() const { return lastTargetAlpha; }
    /// The canvas group on this object (taken on first use); may be null.
    engine::CanvasGroup* Group();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::CanvasGroup* _canvasGroup = nullptr;
    float lastTargetAlpha = 1.0f;
    bool isFading = false;
    float from = 0.0f;
    float to = 0.0f;
    float speed = 0.0f;
    float t = 0.0f;
};

} // namespace Kestrion::UI::Utils
