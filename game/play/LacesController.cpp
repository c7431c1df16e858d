/*
 * Advances a shoe's lace eyelet by eyelet and tweens the animator to match. Awake validates the
 * template and caches one burst entry per eyelet; LaceUp and the current and next eyelet lookups
 * depend on the flag it sets last. The step counts positions in the style's order, which
 * EyeletIndexAt turns into an eyelet index and GetEyeletByIndex into a transform. Dragging moves
 * only the animator value, through SetLaceProgress; LaceUp alone raises the step, and CancelPull
 * brings the animator back to it.
 */
#include "game/play/LacesController.h"

#include "game/play/HapticManager.h"
#include "game/play/LaceUpParticleHelper.h"
#include "ui/InGameScreen.h"
#include "ui/UIManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

#include <algorithm>
#include <stdexcept>

namespace Vantorra {

namespace {

std::string OnObject(const engine::Component& component) {
    return " assigned to LacesController component on " + component.gameObject()->GetName() + " object.";
}

} // namespace

void LacesController::Awake() {
    // Cleared first, so a check that throws below leaves the controller marked unusable even if an
    // earlier Awake had passed.
    setUp = false;
    particleHelpers.clear();
    if (!lacesAnimator) throw std::runtime_error("No lacesAnimator" + OnObject(*this));
    if (!style) throw std::runtime_error("No style" + OnObject(*this));
    if (leftEyelets.empty() || rightEyelets.empty())
        throw std::runtime_error("Eyelets not" + OnObject(*this));
    if (leftEyelets.size() != rightEyelets.size())
        throw std::runtime_error("Left and right eyelet lists are of different lengths.");
    for (const auto* row : {&leftEyelets, &rightEyelets})
        for (const auto& eyelet : *row)
            if (!eyelet) throw std::runtime_error("Eyelets not" + OnObject(*this));
    // Every position of the order is looked up as an eyelet index, so an order that misses an eyelet,
    // repeats one or names one the shoe lacks would read past the rows while lacing.
    if (!style->FitsEyelets(NumEyelets()))
        throw std::runtime_error("Lace style of LacesController on " + gameObject()->GetName() +
                                 " does not name each of its " + std::to_string(NumEyelets()) +
                                 " eyelets exactly once.");

    // An entry is added even where an eyelet has no burst, so LaceUp can use the eyelet index
    // directly as the list position.
    for (int i = 0; i < NumEyelets(); ++i) {
        engine::Transform* eyelet = GetEyeletByIndex(i);
        particleHelpers.emplace_back(
            eyelet->gameObject()->GetComponentInChildren<LaceUpParticleHelper>(true));
    }
    setUp = true;
}

void LacesController::OnEnable() {
    canChangeMaterial = true;
}

int LacesController::NumEyelets() const {
    return static_cast<int>(leftEyelets.size() + rightEyelets.size());
}

bool LacesController::HasLacedUp() const {
    return currentEyeletOrder >= NumEyelets() - 1;
}

int LacesController::EyeletIndexAt(int position) const {
    // GetEyeletByIndex answers nullptr for this -1, so CurrentEyelet and NextEyelet can chain the
    // two calls without a check between them.
    if (!style || position < 0 || position >= static_cast<int>(style->Eyelets().size())) return -1;
    return style->Eyelets()[static_cast<std::size_t>(position)];
}

engine::Transform* LacesController::GetEyeletByIndex(int index) const {
    const int leftCount = static_cast<int>(leftEyelets.size());
    if (index < 0 || index >= NumEyelets()) return nullptr;
    // With four eyelets a side, index 2 is entry 2 of the left row and index 6 is entry 6 - 4 = 2
    // of the right row.
    if (index < leftCount) return leftEyelets[static_cast<std::size_t>(index)].Get();
    return rightEyelets[static_cast<std::size_t>(index - leftCount)].Get();
}

engine::Transform* LacesController::CurrentEyelet() const {
    if (!setUp) return nullptr;
    return GetEyeletByIndex(EyeletIndexAt(currentEyeletOrder));
}

engine::Transform* LacesController::NextEyelet() const {
    if (!setUp) return nullptr;
    return GetEyeletByIndex(EyeletIndexAt(std::min(currentEyeletOrder + 1, NumEyelets() - 1)));
}

void LacesController::LaceUp() {
    if (!setUp) {
        engine::Log::Error("LacesController :: " + gameObject()->GetName() +
                           " is not set up; nothing to lace");
        return;
    }
    if (canChangeMaterial) {
        // The laces choice is locked from the first eyelet on, so the tray goes and the HUD stops
        // taking touches.
        canChangeMaterial = false;
        UI::UIManager* ui = UI::UIManager::Instance();
        if (UI::InGameScreen* hud = ui != nullptr ? ui->InGameScreen() : nullptr) {
            hud->ToggleTray(false);
            hud->ToggleScreenCanvas(false);
        }
    }
    // Step 0 is the eyelet the lace starts from, so the first call goes to position 1: with the
    // order 4, 1, 6, ... the lace moves from eyelet 4 to eyelet 1 and the burst plays there. Calls
    // after the last position keep the step but still play the burst and the haptic.
    currentEyeletOrder = std::min(currentEyeletOrder + 1, NumEyelets() - 1);

    const int reached = EyeletIndexAt(currentEyeletOrder);
    if (reached >= 0 && reached < static_cast<int>(particleHelpers.size()))
        if (LaceUpParticleHelper* burst = particleHelpers[static_cast<std::size_t>(reached)].Get())
            burst->SpawnParticles();
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance())
        haptics->TriggerFeedback(Managers::HapticTypes::Success);
    UpdateAnimator(GetCurrentProgress());
}

void LacesController::UpdateAnimator(float progress) {
    engine::Animator* animator = lacesAnimator.Get();
    if (animator == nullptr) return;
    // The tween outlives this call, so its two lambdas hold a Ref and test it each time: without
    // an animator they read 0 and write nothing.
    engine::Ref<engine::Animator> target(animator);
    engine::DOTween::To([target] { return target ? target->GetFloat(LaceProgressParam) : 0.0f; },
                        [target](const float& value) {
                            if (target) target->SetFloat(LaceProgressParam, value);
                        },
                        progress, tweenDuration)
        ->SetTarget(static_cast<const engine::Object*>(animator));
}

float LacesController::ProgressAt(float steps) const {
    // Eight eyelets have seven gaps between them, so step 3 gives 3 / 7, about 0.43, and step 7
    // gives 1. The test below keeps a single eyelet from dividing by zero.
    const int span = NumEyelets() - 1;
    return span > 0 ? steps / static_cast<float>(span) : 0.0f;
}

float LacesController::GetCurrentProgress() const {
    return ProgressAt(static_cast<float>(currentEyeletOrder));
}

void LacesController::CancelPull() {
    UpdateAnimator(GetCurrentProgress());
}

void LacesController::SetLaceProgress(float offset) {
    // The offset is measured in steps, not in animator units: at step 2 of eight eyelets an offset
    // of 0.5 gives 2.5 / 7, about 0.36. The step itself stays at 2.
    UpdateAnimator(ProgressAt(static_cast<float>(currentEyeletOrder) + offset));
}

void LacesController::ResetLace() {
    // The material lock is left as it is; OnEnable is what opens it again.
    currentEyeletOrder = 0;
    UpdateAnimator(0.0f);
}

} // namespace Vantorra
