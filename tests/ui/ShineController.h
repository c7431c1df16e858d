#pragma once
// An animator controller with just the "Shine" bool, so tests can read what a widget set on it.

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

#include <memory>

namespace uitest {

inline std::shared_ptr<const engine::AnimatorController> ShineController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Shine";
    engine::AnimatorController::Parameter shine;
    shine.name = "Shine";
    shine.nameHash = engine::Animator::StringToHash("Shine");
    shine.type = engine::AnimatorController::ParameterType::Bool;
    controller->parameters.push_back(shine);
    engine::AnimatorController::Layer layer;
    layer.name = "Base Layer";
    engine::AnimatorController::State idle;
    idle.name = "Idle";
    idle.shortNameHash = engine::Animator::StringToHash("Idle");
    idle.fullPathHash = engine::Animator::StringToHash("Base Layer.Idle");
    layer.states.push_back(idle);
    controller->layers.push_back(layer);
    return controller;
}

} // namespace uitest
