/*
 * Owns an object's components and keeps its active state in step with its ancestors. Attach takes
 * ownership of a new component and reports it to the scene, except for transforms, which it links
 * or swaps itself. SetActive leads to RefreshActiveInHierarchy, which updates the cached flags of
 * the subtree and then has the scene wake or deactivate what changed. Parent and child links live
 * in the Transforms, so the downward walks need each visited object to have one.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name) : owningScene(scene) { SetName(std::move(name)); }

GameObject::~GameObject() {
    // Components go before the object; their Refs clear as each is freed.
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        (*it)->ClearLife();
        it->reset();
    }
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    Scene* scene = Scene::Current();
    if (scene == nullptr) {
        Log::Error("GameObject::Create('" + name + "') with no current scene");
        return nullptr;
    }
    return scene->CreateObject(name, parent);
}

GameObject* GameObject::Find(const std::string& name) {
    Scene* scene = Scene::Current();
    return scene ? scene->FindByName(name) : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component, bool isTransform) {
    component->owner = this;
    Component* raw = component.get();
    if (isTransform && transformComponent != nullptr) {
        // A RectTransform (or other subtype) takes the place of the plain Transform.
        auto* replacement = static_cast<Transform*>(raw);
        Transform* old = transformComponent;
        // The old Transform is freed when its slot is overwritten below, so its state has to move
        // first. Reusing the slot keeps the component order.
        replacement->TakeOver(*old);
        for (auto& slot : components) {
            if (slot.get() == old) {
                slot->ClearLife();
                slot = std::move(component);
                break;
            }
        }
        transformComponent = replacement;
        return;
    }
    components.push_back(std::move(component));
    if (isTransform && transformComponent == nullptr) {
        transformComponent = static_cast<Transform*>(raw);
        return;
    }
    owningScene->OnComponentAdded(raw);
}

GameObject* GameObject::ParentObject() const {
    if (transformComponent == nullptr || transformComponent->parent() == nullptr) return nullptr;
    return transformComponent->parent()->gameObject();
}

void GameObject::SetActive(bool value) {
    if (activeSelfFlag == value) return;
    activeSelfFlag = value;
    GameObject* parentObject = ParentObject();
    // A root counts as having an active parent. Switching on a child of an inactive object gives
    // false && true, which equals its cached flag, so only activeSelf changes and no hook runs.
    RefreshActiveInHierarchy(parentObject == nullptr || parentObject->activeInHierarchy());
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool nowActive = parentActive && activeSelfFlag;
    if (nowActive == activeInHierarchyFlag) return;
    // Flip the flags of the affected subtree first, so hooks see a consistent hierarchy.
    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        const GameObject* parentObject = go->ParentObject();
        // A parent is popped before its children, so its flag already holds the new value; for
        // this object the caller supplies the parent's state.
        const bool active = (go == this ? parentActive : parentObject->activeInHierarchyFlag) && go->activeSelfFlag;
        // An unchanged object prunes its whole subtree, since its descendants see no change above
        // them. A child switched off by itself thus stays off, with everything below it, when its
        // parent wakes.
        if (active == go->activeInHierarchyFlag) continue;
        go->activeInHierarchyFlag = active;
        changed.push_back(go);
        const auto& kids = go->transformComponent->Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    for (GameObject* go : changed) {
        // A hook run earlier in this loop may have toggled an object again; comparing its flag
        // with the direction of this change skips those that no longer match.
        if (!go->activeInHierarchyFlag && !nowActive) {
            // Copy: a hook may add components.
            std::vector<Component*> list;
            for (auto& c : go->components) list.push_back(c.get());
            for (Component* c : list) {
                if (auto* b = dynamic_cast<Behaviour*>(c)) {
                    if (RoutineRunner* runner = RoutineRunner::Current()) runner->StopAll(b);
                }
                owningScene->DeactivateComponent(c);
            }
        } else if (go->activeInHierarchyFlag && nowActive) {
            if (owningScene->IsBuilding()) continue; // woken when the build ends
            owningScene->WakeObject(go);
        }
    }
}

void GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (!visit(*go)) return;
        const auto& kids = go->transformComponent->Children();
        // Pushed in reverse so the first child is popped first: children A and B go on as B, A,
        // and A's whole subtree is visited before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
}

int GameObject::SendMessage(const std::string& name) { return SendMessageImpl(name, nullptr); }

int GameObject::SendMessageImpl(const std::string& name, const void* arg) {
    static const MessageArg none{};
    const MessageArg& value = arg ? *static_cast<const MessageArg*>(arg) : none;
    // If a receiver adds components while handling the message, the copied list keeps this
    // iteration valid and leaves the newcomers out.
    std::vector<Component*> list;
    for (auto& c : components) list.push_back(c.get());
    int received = 0;
    for (Component* c : list)
        if (c->InvokeMessage(name, value)) ++received;
    return received;
}

} // namespace engine
