#pragma once
// Keeps an animator's place across its object being switched off and on: when disabled it stores
// each layer's state and normalized time and every parameter's value; when enabled again it plays
// those states at those times, restores the values and fires the triggers that were set.

#include "engine/core/Component.h"

#include <map>
#include <string>

namespace engine {
class Animator;
}

class RehydrateAnimator : public engine::Behaviour {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Stored layers (layer index to "<layer>.<state>" and normalized time); empty while enabled.
    std::size_t StoredLayers() const { return _stateInfoByLayer.size(); }

private:
    struct LayerState {
        std::string statePath;
        float normalizedTime = 0.0f;
    };
    struct ParameterValue {
        int type = 0; // AnimatorController::ParameterType
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    engine::Animator* Target();

    engine::Animator* _animator = nullptr;
    std::map<int, LayerState> _stateInfoByLayer;
    std::map<std::string, ParameterValue> _parameterValues;
};
