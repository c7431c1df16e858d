#pragma once
// Routes pointer input to the interface. The input module injects each pointer once per frame
// (from its Input-stage hook) with ProcessPointer(pointerId, screen position, down); every sample is
// processed at once, inside that call, so the EventSystem registers no hook of its own and its
// callbacks run in the Input stage. A finger that lifts is reported up once and then removed with
// RemovePointer; the mouse may stay (it keeps hovering).
//
// Per sample: the raycast (UIRaycaster) gives the object under the pointer; enter/exit go to every
// object between the old and new hovered object and their common ancestor (also while dragging);
// a press goes to the nearest object (the hit or an ancestor) with a down handler, or else a click
// handler, and the drag target is the nearest one with a drag handler; a drag begins once the pointer
// is pixelDragThreshold pixels from the press, which makes the press object (if different) get its
// up at once and lose the click; the release sends up to the press object, click only when released
// over the same click object, drop to the object under the pointer after a drag, and end-drag to
// the object where the drag began.

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

#include <map>
#include <vector>

namespace engine {

class EventSystem : public Behaviour {
public:
    ~EventSystem() override;

    /// The current event system: the last one enabled, else any enabled one; nullptr when none.
    static EventSystem* Current();
    static void SetCurrent(EventSystem* system);

    /// Pixels the pointer must move from the press before a drag begins (default 10).
    int pixelDragThreshold = 10;
    /// Seconds between presses that still count as a multi-click.
    float multiClickTime = 0.3f;

    /// Feeds one sample of a pointer (screen pixels, origin bottom-left).
    void ProcessPointer(int pointerId, const Vector2& screenPosition, bool down);
    /// Feeds a scroll (wheel) of `scrollDelta` at a position; goes to the nearest scroll handler.
    void ProcessScroll(int pointerId, const Vector2& screenPosition, const Vector2& scrollDelta);
    /// Forgets a pointer: releases it when still down and sends exit to what it hovered.
    void RemovePointer(int pointerId);
    /// Forgets every pointer (as RemovePointer each).
    void RemoveAllPointers();

    /// Whether the pointer is over an interface object (as of its last sample).
    bool IsPointerOverGameObject(int pointerId) const;
    /// Whether any known pointer is over an interface object.
    bool IsPointerOverGameObject() const;
    /// Raycasts now (not from the last sample): is there an interface graphic at the point?
    bool IsScreenPointOverGameObject(const Vector2& screenPosition) const;
    /// Every interface hit at the pointer's position, front-most first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    /// The state of a known pointer, or nullptr.
    PointerEventData* GetPointerData(int pointerId);

    GameObject* currentSelectedGameObject() const { return selected.Get(); }
    /// Deselects the old object (IDeselectHandler) and selects the new one (ISelectHandler).
    void SetSelectedGameObject(GameObject* go, PointerEventData* eventData = nullptr);
    bool alreadySelecting() const { return selecting; }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct PointerState {
        PointerEventData data;
        bool down = false;
    };
    PointerState& State(int pointerId, bool& created);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void ProcessPress(PointerEventData& data, GameObject* over);
    void ProcessDrag(PointerEventData& data);
    void ProcessRelease(PointerEventData& data, GameObject* over);
    bool ShouldStartDrag(const PointerEventData& data) const;

    std::map<int, PointerState> pointers;
    Ref<GameObject> selected;
    bool selecting = false;

    static inline Ref<EventSystem> current;
};

} // namespace engine
