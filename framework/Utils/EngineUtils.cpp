/*
 * Two stateless helpers: a coroutine that runs a callback after a wait, and a recursive walk that
 * moves a hierarchy to one layer.
 */
#include "framework/Utils/EngineUtils.h"

#include "engine/core/Transform.h"

namespace Kestrion::Utils {

engine::Routine EngineUtils::CR_Delay(engine::Component* component, float duration, std::function<void()> onComplete) {
    (void)component;
    co_yield engine::Wait::Seconds(duration);
    // Held by value in the coroutine frame, so it outlives the wait.
    if (onComplete) onComplete();
}

void EngineUtils::SetLayerRecursively(engine::GameObject* go, int newLayer) {
    if (go == nullptr) return;
    go->SetLayer(newLayer);
    for (engine::Transform* child : go->transform()->Children()) SetLayerRecursively(child->gameObject(), newLayer);
}

} // namespace Kestrion::Utils
