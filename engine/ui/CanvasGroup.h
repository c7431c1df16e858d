#pragma once
// Fades and gates a whole subtree. Effective values combine every enabled group from an element up
// to (and including) the first group with ignoreParentGroups: alphas multiply, interactable and
// blocksRaycasts must all be true.

#include "engine/core/Component.h"

namespace engine {

class Transform;

class CanvasGroup : public Behaviour {
public:
    /// Opacity multiplier of the subtree, clamped to 0..1.
    float alpha() const { return alphaValue; }
    void SetAlpha(float value);
    /// When false, the selectables of the subtree do not react (they still block raycasts).
    bool interactable() const { return interactableValue; }
    void SetInteractable(bool value) { interactableValue = value; }
    /// When false, raycasts pass through the subtree's graphics to what lies behind.
    bool blocksRaycasts() const { return blocksRaycastsValue; }
    void SetBlocksRaycasts(bool value) { blocksRaycastsValue = value; }
    /// When true, groups above this one do not affect its subtree.
    bool ignoreParentGroups() const { return ignoreParentGroupsValue; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroupsValue = value; }

    /// Product of the alphas of the groups that apply to `element` (1 when none).
    static float EffectiveAlpha(const Transform* element);
    static bool EffectiveInteractable(const Transform* element);
    static bool EffectiveBlocksRaycasts(const Transform* element);

private:
    float alphaValue = 1.0f;
    bool interactableValue = true;
    bool blocksRaycastsValue = true;
    bool ignoreParentGroupsValue = false;
};

} // namespace engine
