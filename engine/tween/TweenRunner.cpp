/*
 * Ensure creates the single object that drives the tweens; Awake ties it to the engine's frame,
 * and OnDestroy unties it through the engine pointer and token that Awake saved.
 */
#include "engine/tween/TweenRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"

namespace engine {

namespace {
Ref<TweenRunner> current;
}

void TweenRunner::Ensure() {
    if (current || Scene::Current() == nullptr || Engine::Current() == nullptr) return;
    GameObject* go = GameObject::Create("[Tweens]");
    Object::DontDestroyOnLoad(go);
    current = go->AddComponent<TweenRunner>();
}

void TweenRunner::Awake() {
    hookedEngine = Engine::Current();
    if (hookedEngine == nullptr) return;
    hookToken = hookedEngine->AddStageHook(FrameStage::Animation,
                                           [](float dt) { DOTween::Update(Time::deltaTime(), dt); });
}

void TweenRunner::OnDestroy() {
    if (hookedEngine) hookedEngine->RemoveStageHook(FrameStage::Animation, hookToken);
    hookedEngine = nullptr;
    // A runner other than the live current one leaves the tweens alone. An empty reference counts
    // too, since current may no longer resolve during destruction.
    if (current.Get() == this || !current) DOTween::Clear();
}

} // namespace engine
