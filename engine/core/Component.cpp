/*
 * Forwards name, tag and transform calls to the owning object and routes the rest to the engine. A
 * changed enabled switch goes to the scene, coroutines go to the current RoutineRunner with this
 * behaviour as owner, and messages are looked up in the component's own map.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return owner ? owner->transform() : nullptr; }

const std::string& Component::GetName() const { return owner->GetName(); }
void Component::SetName(std::string value) { owner->SetName(std::move(value)); }

bool Component::CompareTag(const std::string& tag) const { return owner->CompareTag(tag); }

void Component::RegisterMessage(const std::string& name, std::function<void(const MessageArg&)> method) {
    // Registering a name again replaces the earlier method.
    messages[name] = std::move(method);
}

bool Component::InvokeMessage(const std::string& name, const MessageArg& arg) {
    auto it = messages.find(name);
    if (it == messages.end() || !it->second) return false;
    auto method = it->second; // the method may re-register itself
    Scene::SafeCall(this, name.c_str(), [&] { method(arg); });
    return true;
}

void Behaviour::SetEnabled(bool value) {
    if (isEnabled == value) return;
    // Set before the scene is called, so hooks that read enabled() see the new value.
    isEnabled = value;
    GameObject* go = gameObject();
    // Before Awake, during destruction or on an inactive object, only the flag changes.
    if (go == nullptr || !awakeCalled || IsDestroyRequested() || !go->activeInHierarchy()) return;
    if (value)
        go->scene()->ActivateComponent(this);
    else
        go->scene()->DeactivateComponent(this);
}

// Follows the hooks, not the flag, so it can differ from enabled().
bool Behaviour::isActiveAndEnabled() const { return enableCalled; }

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject()->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + GetName() + "' is inactive!");
        return {};
    }
    RoutineRunner* runner = RoutineRunner::Current();
    if (runner == nullptr) {
        Log::Error("StartCoroutine on '" + GetName() + "' with no routine runner");
        return {};
    }
    return runner->Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    // Without a runner there is nothing to stop, so this does nothing.
    if (RoutineRunner* runner = RoutineRunner::Current()) runner->Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    if (RoutineRunner* runner = RoutineRunner::Current()) runner->StopAll(this);
}

} // namespace engine
