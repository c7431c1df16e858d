/*
 * Snapshots the playing states and parameter values of an animator on disable and replays them on
 * enable. OnDisable fills two maps; OnEnable applies and empties them, so a snapshot is used once
 * and an enable with nothing stored changes nothing. Both reach the animator through Target, which
 * looks it up on demand and caches it, so neither depends on Start having run.
 */
#include "framework/Scene/RehydrateAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"

using engine::AnimatorController;

engine::Animator* RehydrateAnimator::Target() {
    if (_animator == nullptr) _animator = gameObject()->GetComponent<engine::Animator>();
    return _animator;
}

void RehydrateAnimator::Start() { Target(); }

void RehydrateAnimator::OnDisable() {
    // Clearing comes before the early return, so a disable without an animator or controller
    // leaves no older snapshot to replay.
    _stateInfoByLayer.clear();
    _parameterValues.clear();
    engine::Animator* animator = Target();
    if (animator == nullptr || !animator->runtimeAnimatorController()) return;
    const AnimatorController& controller = *animator->runtimeAnimatorController();
    for (int layer = 0; layer < animator->layerCount() && layer < static_cast<int>(controller.layers.size()); ++layer) {
        const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(layer);
        const auto& layerData = controller.layers[static_cast<std::size_t>(layer)];
        for (const auto& state : layerData.states) {
            const std::string path = layerData.name + "." + state.name;
            // The state info is matched by hash, so each candidate path is hashed in turn: layer
            // "Base" with state "Run" is tried as "Base.Run". A layer without a match stores
            // nothing and is not replayed.
            if (engine::Animator::StringToHash(path) == info.fullPathHash) {
                _stateInfoByLayer[layer] = {path, info.normalizedTime};
                break;
            }
        }
    }
    for (const AnimatorController::Parameter& parameter : controller.parameters) {
        ParameterValue value;
        value.type = static_cast<int>(parameter.type);
        switch (parameter.type) {
        case AnimatorController::ParameterType::Float:
            value.f = animator->GetFloat(parameter.name);
            break;
        case AnimatorController::ParameterType::Int:
            value.i = animator->GetInteger(parameter.name);
            break;
        default:
            // Bool and Trigger both land here: a trigger's pending flag is read as a bool.
            value.b = animator->GetBool(parameter.name);
            break;
        }
        _parameterValues[parameter.name] = value;
    }
}

void RehydrateAnimator::OnEnable() {
    engine::Animator* animator = Target();
    if (animator == nullptr) return;
    for (const auto& [layer, state] : _stateInfoByLayer) animator->Play(state.statePath, layer, state.normalizedTime);
    for (const auto& [name, value] : _parameterValues) {
        switch (static_cast<AnimatorController::ParameterType>(value.type)) {
        case AnimatorController::ParameterType::Float:
            animator->SetFloat(name, value.f);
            break;
        case AnimatorController::ParameterType::Int:
            animator->SetInteger(name, value.i);
            break;
        case AnimatorController::ParameterType::Bool:
            animator->SetBool(name, value.b);
            break;
        case AnimatorController::ParameterType::Trigger:
            // A trigger that was not pending is left alone, since setting it would start something
            // new.
            if (value.b) animator->SetTrigger(name);
            break;
        }
    }
    _stateInfoByLayer.clear();
    _parameterValues.clear();
}
