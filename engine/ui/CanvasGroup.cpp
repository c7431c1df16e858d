/*
 * Stores a group's settings and works out their combined effect on an element by walking from it
 * to the hierarchy root.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

void CanvasGroup::SetAlpha(float value) {
    alphaValue = Mathf::Clamp01(value);
}

namespace {
// Calls `visit` for each applicable group from the element upwards; stops when it returns false.
template <typename F> void ForEachGroup(const Transform* element, F visit) {
    for (const Transform* t = element; t != nullptr; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            // A disabled group is passed over before ignoreParentGroups is read, so it cannot end
            // the walk.
            if (!g->enabled()) continue;
            if (!visit(*g)) return;
            if (g->ignoreParentGroups()) return;
        }
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const Transform* element) {
    float a = 1.0f;
    ForEachGroup(element, [&](const CanvasGroup& g) {
        // Nested groups at 0.5 and 0.5 give 0.25.
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const Transform* element) {
    bool ok = true;
    ForEachGroup(element, [&](const CanvasGroup& g) {
        // Returning the flag itself ends the walk at the first group that says no; with no groups
        // the answer stays true.
        ok = g.interactable();
        return ok;
    });
    return ok;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const Transform* element) {
    bool ok = true;
    ForEachGroup(element, [&](const CanvasGroup& g) {
        ok = g.blocksRaycasts();
        return ok;
    });
    return ok;
}

} // namespace engine
