/*
 * Lays out a subtree in four recursive walks: measure widths, apply widths, measure heights, apply
 * heights. Measuring works up from the leaves and applying works down from the root, so a parent
 * sums up finished children and a child sees its parent's new size. An inactive object ends the
 * walk for its whole branch.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

namespace {

// Components that are not Behaviours have no enabled flag here, so an active object is enough for
// them.
bool IsRunning(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) return b->isActiveAndEnabled();
    return c->gameObject()->activeInHierarchy();
}

template <typename F> void ForEachElement(Transform* t, F call) {
    for (const auto& c : t->gameObject()->Components())
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get()); e && IsRunning(c.get())) call(*e);
}

// Children first.
void CalculateInputs(Transform* t, bool horizontal) {
    if (!t->gameObject()->activeInHierarchy()) return;
    // The loop runs over its own copy of the list, so a callback that changes the children cannot
    // invalidate it.
    const std::vector<Transform*> kids = t->Children();
    for (Transform* child : kids)
        CalculateInputs(child, horizontal);
    ForEachElement(t, [&](ILayoutElement& e) {
        if (horizontal)
            e.CalculateLayoutInputHorizontal();
        else
            e.CalculateLayoutInputVertical();
    });
}

// Parents first; self controllers before group controllers.
void SetLayout(Transform* t, bool horizontal) {
    if (!t->gameObject()->activeInHierarchy()) return;
    std::vector<ILayoutController*> selfControllers, others;
    for (const auto& c : t->gameObject()->Components()) {
        auto* ctrl = dynamic_cast<ILayoutController*>(c.get());
        if (ctrl == nullptr || !IsRunning(c.get())) continue;
        (ctrl->IsSelfController() ? selfControllers : others).push_back(ctrl);
    }
    for (ILayoutController* ctrl : selfControllers)
        horizontal ? ctrl->SetLayoutHorizontal() : ctrl->SetLayoutVertical();
    for (ILayoutController* ctrl : others)
        horizontal ? ctrl->SetLayoutHorizontal() : ctrl->SetLayoutVertical();
    const std::vector<Transform*> kids = t->Children();
    for (Transform* child : kids)
        SetLayout(child, horizontal);
}

} // namespace

// Heights come second because an element's height may depend on the width just applied, as with
// wrapped text.
void LayoutRebuilder::Rebuild(RectTransform& layoutRoot) {
    CalculateInputs(&layoutRoot, true);
    SetLayout(&layoutRoot, true);
    CalculateInputs(&layoutRoot, false);
    SetLayout(&layoutRoot, false);
}

} // namespace engine
