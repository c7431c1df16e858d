#pragma once
// The scene's light rig: the level-complete lighting and the extra light of the boxing stage, driven
// by the level manager's stage events once the rig is the instance.

#include "framework/Utils/MonoSingleton.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace Vantorra::Managers {

class LightManager : public Kestrion::Utils::MonoSingleton<LightManager> {
public:
    /// Bool of the light animator: level-complete lighting while true.
    static inline const std::string Bool_LevelComplete = "Bool_LevelComplete";

    /// Animates the scene's lights.
    engine::Ref<engine::Animator> lightAnimator;
    /// Holds the boxing stage's extra light; off outside boxing.
    engine::Ref<engine::GameObject> boxingLight;

    /// Store shown: normal lighting.
    void SetLightingToStore();
    /// Painting starts: normal lighting.
    void OnStartPainting();
    /// Boxing starts: the boxing light comes on.
    void OnStartBoxing();
    /// Boxing finished: level-complete lighting.
    void OnFinishBoxing();
    /// The box is complete: the boxing light goes off.
    void OnBoxComplete();

    /// Subscribes to the stage events and switches the boxing light off.
    void Init() override;
    /// Removes the stage handlers.
    void OnDestroy() override;

private:
    void SetLevelComplete(bool complete);
    void SetBoxingLight(bool on);

    std::vector<engine::Subscription> stageSubscriptions;
};

} // namespace Vantorra::Managers
