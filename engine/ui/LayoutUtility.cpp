/*
 * Answers size queries by scanning the components of one object with a shared template, which
 * takes the property to read as a lambda. Nothing is cached, so each query reflects the components
 * as they are at that moment. The values are only as fresh as the elements' last layout input
 * pass.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

template <typename Getter>
float GetLayoutProperty(const RectTransform& rect, Getter get, float defaultValue) {
    float value = defaultValue;
    // Starts as a floor below ordinary priorities, so the first usable value replaces the default.
    int maxPriority = -1000000;
    for (const auto& c : rect.gameObject()->Components()) {
        auto* element = dynamic_cast<ILayoutElement*>(c.get());
        if (element == nullptr) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        const int priority = element->layoutPriority();
        if (priority < maxPriority) continue;
        const float prop = get(*element);
        // A negative value is skipped before maxPriority is raised, so an element without an
        // opinion does not hide lower ones: priority 1 giving -1 and priority 0 giving 40 yield
        // 40.
        if (prop < 0) continue;
        // A higher priority wins even with a smaller value: 50 at priority 0, then 30 at priority
        // 1, gives 30. Another 45 at priority 1 then raises it to 45.
        if (priority > maxPriority) {
            value = prop;
            maxPriority = priority;
        } else if (prop > value) {
            value = prop;
        }
    }
    return value;
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](ILayoutElement& e) { return e.minWidth(); }, 0)
                     : GetLayoutProperty(
                           rect, [](ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float min = GetMinSize(rect, axis);
    const float preferred = axis == 0 ? GetLayoutProperty(
                                            rect, [](ILayoutElement& e) { return e.preferredWidth(); }, 0)
                                      : GetLayoutProperty(
                                            rect, [](ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // The two values may come from different elements, so preferred can be lower: min 80 with
    // preferred 50 gives 80.
    return preferred > min ? preferred : min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : GetLayoutProperty(
                           rect, [](ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (LayoutElement* e : rect.gameObject()->GetComponents<LayoutElement>())
        if (e->isActiveAndEnabled() && e->ignoreLayout) return true;
    return false;
}

} // namespace engine
