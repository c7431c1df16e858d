/*
 * Gives each object its id and shared life block, and passes destroy requests to the scene that
 * owns it. Destroy only queues the object there, while DestroyImmediate tears it down before
 * returning. An object that is neither a GameObject nor a Component has no scene, so both calls
 * ignore it.
 */
#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextInstanceId{1};

Scene* SceneOf(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) return go->scene();
    if (auto* component = dynamic_cast<Component*>(object)) return component->gameObject()->scene();
    return nullptr;
}
} // namespace

Object::Object() : life(std::make_shared<ObjectLife>()), instanceId(nextInstanceId++) { life->object = this; }

// Runs after the derived destructors, so an owner that wants Refs to read empty during those calls
// ClearLife first.
Object::~Object() { life->object = nullptr; }

const std::string& Object::GetName() const { return name; }
void Object::SetName(std::string value) { name = std::move(value); }

void Object::Destroy(Object* object) {
    if (object == nullptr || object->destroyRequested) return;
    if (Scene* scene = SceneOf(object)) scene->ScheduleDestroy(object);
}

// Does not test destroyRequested, so an object already queued by Destroy can still be removed now;
// its queued Ref then reads empty and is skipped.
void Object::DestroyImmediate(Object* object) {
    if (object == nullptr) return;
    if (Scene* scene = SceneOf(object)) scene->DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (go == nullptr) {
        if (auto* component = dynamic_cast<Component*>(object)) go = component->gameObject();
    }
    if (go == nullptr) return;
    // Only a root object can be kept, as in the engine the game was written for.
    if (go->ParentObject() != nullptr) return;
    go->keepOnLoad = true;
}

} // namespace engine
