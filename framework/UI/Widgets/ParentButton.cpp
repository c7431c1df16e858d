/*
 * Carries the button's state colour over to its child graphics. DoStateTransition rebuilds the
 * list of fades, in ColorTint mode only, and Update moves them on through StepFades until each
 * lands on its target and is removed.
 */
#include "framework/UI/Widgets/ParentButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

engine::Color ParentButton::ColorFor(SelectionState state) const {
    switch (state) {
    case SelectionState::Highlighted:
        return colors().highlightedColor;
    case SelectionState::Pressed:
        return colors().pressedColor;
    case SelectionState::Disabled:
        return colors().disabledColor;
    default:
        return colors().normalColor;
    }
}

void ParentButton::DoStateTransition(SelectionState state, bool instant) {
    engine::Button::DoStateTransition(state, instant);
    if (transition() != Transition::ColorTint) return;
    const engine::Color target = ColorFor(state);
    const float duration = instant ? 0.0f : std::max(0.0f, colors().fadeDuration);
    // Running fades are dropped; the new ones start from the colour shown now, so a change midway
    // does not jump.
    fades.clear();
    std::vector<engine::Graphic*> children;
    for (engine::Image* image : gameObject()->GetComponentsInChildren<engine::Image>(false)) {
        if (image->gameObject() == gameObject() || image->gameObject()->GetName() == "Highlight") continue;
        children.push_back(image);
    }
    for (engine::Text* label : gameObject()->GetComponentsInChildren<engine::Text>(false)) {
        if (label->gameObject() == gameObject()) continue;
        children.push_back(label);
    }
    for (engine::Graphic* graphic : children) {
        if (!graphic->isActiveAndEnabled()) continue;
        fades.push_back({graphic, graphic->color(), target, 0.0f, duration});
    }
    // A zero step makes zero-length fades land within this call instead of on the next Update.
    StepFades(0.0f);
}

void ParentButton::Update() {
    engine::Button::Update();
    StepFades(engine::Time::smoothDeltaTime());
}

void ParentButton::StepFades(float dt) {
    for (Fade& fade : fades) {
        engine::Graphic* graphic = fade.graphic.Get();
        if (graphic == nullptr) continue;
        // Elapsed time grows after the colour is set: with duration 0.1 and steps of 0.04, t goes
        // 0, 0.4, 0.8, then 0.12 exceeds 0.1 and the exact target is set.
        if (fade.duration <= 0.0f || fade.elapsed > fade.duration) {
            graphic->SetColor(fade.target);
            fade.duration = -1.0f;
            continue;
        }
        const float t = std::clamp(fade.elapsed / fade.duration, 0.0f, 1.0f);
        graphic->SetColor(fade.start + (fade.target - fade.start) * t);
        fade.elapsed += dt;
    }
    // Finished fades are removed after the loop because erasing inside it would invalidate its
    // iterators.
    std::erase_if(fades, [](const Fade& fade) { return fade.duration < 0.0f || !fade.graphic; });
}
