#pragma once
// A loading marker driven by its animator's bool "Active", and a tester that switches one on and off.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace Kestrion::UI {

class LoadingIcon : public engine::Behaviour {
public:
    /// Sets the animator bool "Active".
    void SetActive(bool isActive);

private:
    engine::Animator* _animator = nullptr;
};

} // namespace Kestrion::UI

class LoadingTester : public engine::Behaviour {
public:
    engine::Ref<Kestrion::UI::LoadingIcon> loadingIcon;
    void StartLoad();
    void StopLoad();
};
