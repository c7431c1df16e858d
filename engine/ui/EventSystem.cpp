/*
 * Turns samples of pointer position and button state into handler callbacks. Each pointer id has
 * its own stored state, and a sample runs hover, press, drag and release in that order. What the
 * press records (press object, drag target, position, click eligibility) decides what later drag
 * and release steps send. Callbacks can destroy or change objects, so targets are held as Ref and
 * read again after calls. Selection is separate from the pointers: one object per event system,
 * guarded against nested changes.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UIRaycaster.h"

#include <algorithm>

namespace engine {

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Current() {
    // The stored system can be gone or disabled, so it is checked before use. The fallback search
    // does not store what it finds and runs again on the next call.
    if (EventSystem* es = current.Get(); es && es->isActiveAndEnabled()) return es;
    for (EventSystem* es : FindObjectsOfType<EventSystem>())
        if (es->isActiveAndEnabled()) return es;
    return nullptr;
}

void EventSystem::SetCurrent(EventSystem* system) {
    current.Reset(system);
}

void EventSystem::OnEnable() {
    current.Reset(this);
}

void EventSystem::OnDisable() {
    // Pointers go first, so that held objects still get their up and hovered ones their exit. The
    // current reference is cleared only if it is this system, because another may have been
    // enabled since.
    RemoveAllPointers();
    if (current.Get() == this) current.Reset();
}

// Finds or adds the state of a pointer. The returned reference survives the insertion of other
// pointers, as std::map does not move its nodes; erasing this id ends it. `created` tells the
// caller that no earlier position exists.
EventSystem::PointerState& EventSystem::State(int pointerId, bool& created) {
    auto it = pointers.find(pointerId);
    created = it == pointers.end();
    if (created) {
        it = pointers.emplace(pointerId, PointerState{}).first;
        it->second.data.pointerId = pointerId;
    }
    return it->second;
}

PointerEventData* EventSystem::GetPointerData(int pointerId) {
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : &it->second.data;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    UIRaycaster::RaycastAll(eventData.position, results);
}

bool EventSystem::IsScreenPointOverGameObject(const Vector2& screenPosition) const {
    std::vector<RaycastResult> results;
    UIRaycaster::RaycastAll(screenPosition, results);
    return !results.empty();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it != pointers.end() && it->second.data.pointerEnter.Get() != nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    for (const auto& [id, state] : pointers)
        if (state.data.pointerEnter.Get() != nullptr) return true;
    return false;
}

void EventSystem::ProcessPointer(int pointerId, const Vector2& screenPosition, bool down) {
    bool created = false;
    PointerState& state = State(pointerId, created);
    PointerEventData& data = state.data;
    data.Reset();
    // Computed before the position is overwritten: from (100, 50) to (104, 50) gives (4, 0). A new
    // pointer has no previous position, so its first sample counts as no movement.
    data.delta = created ? Vector2::zero() : screenPosition - data.position;
    data.position = screenPosition;
    data.scrollDelta = Vector2::zero();
    data.button = PointerEventData::InputButton::Left;

    std::vector<RaycastResult> results;
    UIRaycaster::RaycastAll(screenPosition, results);
    if (results.empty())
        data.pointerCurrentRaycast.Clear();
    else
        data.pointerCurrentRaycast = results.front();
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();

    // Press and release are changes against the stored state, so repeated down samples give one
    // press. Both must be worked out before state.down is overwritten.
    const bool pressedNow = down && !state.down;
    const bool releasedNow = !down && state.down;
    state.down = down;

    // Hover comes first, so an object gets its enter before its down. A release sample has down
    // false and therefore skips the drag step: movement in that last sample sends no OnDrag,
    // though the drop uses its position.
    HandlePointerExitAndEnter(data, over);
    if (pressedNow) ProcessPress(data, over);
    if (down) ProcessDrag(data);
    if (releasedNow) ProcessRelease(data, over);
}

void EventSystem::ProcessScroll(int pointerId, const Vector2& screenPosition, const Vector2& scrollDelta) {
    bool created = false;
    PointerState& state = State(pointerId, created);
    PointerEventData& data = state.data;
    data.Reset();
    // This also moves the stored position, so the next ProcessPointer measures its delta from
    // here. Hover and button state stay as they were, and an unknown id is added and remains until
    // removed.
    data.position = screenPosition;
    data.scrollDelta = scrollDelta;
    std::vector<RaycastResult> results;
    UIRaycaster::RaycastAll(screenPosition, results);
    GameObject* over = results.empty() ? nullptr : results.front().gameObject.Get();
    if (over == nullptr || scrollDelta.sqrMagnitude() == 0) return;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, "OnScroll",
                                                    [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::RemovePointer(int pointerId) {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) return;
    // A held pointer is released through a normal up sample at its last position, so the usual up,
    // click, drop and end-drag rules apply. Those callbacks may remove the pointer themselves,
    // hence the second lookup.
    if (it->second.down) ProcessPointer(pointerId, it->second.data.position, false);
    it = pointers.find(pointerId);
    if (it == pointers.end()) return;
    HandlePointerExitAndEnter(it->second.data, nullptr);
    pointers.erase(pointerId);
}

void EventSystem::RemoveAllPointers() {
    // The ids are copied first because RemovePointer erases from the map, which would invalidate
    // the iterator of a loop over it.
    std::vector<int> ids;
    for (const auto& [id, state] : pointers)
        ids.push_back(id);
    for (int id : ids)
        RemovePointer(id);
}

namespace {

// Nearest object that is an ancestor of both, counting the objects themselves: for a parent and
// its child it returns the parent. Null when either is null or they share no ancestor.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (a == nullptr || b == nullptr) return nullptr;
    for (GameObject* x = a; x != nullptr; x = x->ParentObject())
        for (GameObject* y = b; y != nullptr; y = y->ParentObject())
            if (x == y) return x;
    return nullptr;
}

} // namespace

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    if (newEnter == nullptr || data.pointerEnter.Get() == nullptr) {
        // With no old or no new object there is no shared ancestor to spare, so everything
        // recorded as hovered gets exit. The list is copied and cleared beforehand, so callbacks
        // see it empty and cannot disturb the loop.
        const std::vector<Ref<GameObject>> old = data.hovered;
        data.hovered.clear();
        for (const Ref<GameObject>& h : old)
            ExecuteEvents::Execute<IPointerExitHandler>(
                h.Get(), "OnPointerExit", [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        if (newEnter == nullptr) {
            data.pointerEnter.Reset();
            return;
        }
    }
    GameObject* oldEnter = data.pointerEnter.Get();
    // A pointer resting on the same object sends nothing, so enter is not repeated on each sample.
    if (oldEnter == newEnter) return;
    GameObject* commonRoot = FindCommonRoot(oldEnter, newEnter);
    // Moving from button A to button B in one panel sends exit to A and enter to B; the panel is
    // the common root and gets neither. Moving from A to the panel itself sends exit to A and no
    // enter.
    for (GameObject* t = oldEnter; t != nullptr && t != commonRoot; t = t->ParentObject()) {
        ExecuteEvents::Execute<IPointerExitHandler>(t, "OnPointerExit",
                                                    [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        std::erase_if(data.hovered,
                      [&](const Ref<GameObject>& h) { return h.Get() == t || h.Get() == nullptr; });
    }
    // Set before the enter callbacks, so they already see the new object.
    data.pointerEnter.Reset(newEnter);
    // Objects entered: from the new object up to the common root, outermost receiving last.
    std::vector<Ref<GameObject>> chain;
    for (GameObject* t = newEnter; t != nullptr && t != commonRoot; t = t->ParentObject())
        chain.emplace_back(t);
    // The chain was collected beforehand because a callback may reparent or destroy objects while
    // it is walked. One that is gone afterwards is not recorded as hovered.
    for (const Ref<GameObject>& t : chain) {
        ExecuteEvents::Execute<IPointerEnterHandler>(
            t.Get(), "OnPointerEnter", [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
        if (t) data.hovered.push_back(t);
    }
}

// Starts a new press and records what drag and release will need. The selection is cleared when
// the nearest select handler is not the selected object, so pressing another selectable clears it
// too; selecting the new one is left to the handlers.
void EventSystem::ProcessPress(PointerEventData& data, GameObject* over) {
    data.eligibleForClick = true;
    data.delta = Vector2::zero();
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    // Pressing something that cannot be selected clears the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected.Get())
        SetSelectedGameObject(nullptr, &data);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object with a click handler but no down handler still becomes the press object; without
    // this it could not be clicked on release.
    if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    const float now = Time::unscaledTime();
    // Each press is compared with the one before: at the default 0.3 seconds, presses on one
    // object at 1.0, 1.2 and 1.4 count 1, 2, 3, and one at 1.8 starts again at 1. lastPress is set
    // on release, or when a drag takes the press away.
    if (pressed != nullptr && pressed == data.lastPress.Get() && now - data.clickTime < multiClickTime)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;

    data.pointerPress.Reset(pressed);
    data.rawPointerPress.Reset(over);
    data.pointerDrag.Reset(ExecuteEvents::GetEventHandler<IDragHandler>(over));
    if (GameObject* drag = data.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, "OnInitializePotentialDrag",
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

// Compares squared lengths to avoid a root: with threshold 10, a move of (6, 8) gives 100 and
// starts, (6, 7) gives 85 and does not. OnInitializePotentialDrag can clear useDragThreshold to
// start at the first movement, as the press sets it beforehand.
bool EventSystem::ShouldStartDrag(const PointerEventData& data) const {
    if (!data.useDragThreshold) return true;
    const float threshold = static_cast<float>(pixelDragThreshold);
    return (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (drag == nullptr || !data.IsPointerMoving()) return;
    if (!data.dragging && ShouldStartDrag(data)) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, "OnBeginDrag",
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Set after the callback, so OnBeginDrag still sees dragging as false.
        data.dragging = true;
    }
    if (!data.dragging) return;
    // A drag target other than the press object takes over, as when a list scrolls under a pressed
    // button: the button gets its up now and can no longer be clicked. When both are the same
    // object, it stays eligible for a click.
    if (GameObject* press = data.pointerPress.Get(); press != nullptr && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, "OnPointerUp",
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.lastPress.Reset(press);
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    // Read again, because the callbacks above may have destroyed or cleared the target.
    if (GameObject* target = data.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(target, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::ProcessRelease(PointerEventData& data, GameObject* over) {
    GameObject* press = data.pointerPress.Get();
    if (press != nullptr)
        ExecuteEvents::Execute<IPointerUpHandler>(press, "OnPointerUp",
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    press = data.pointerPress.Get(); // the up handler may have destroyed it
    // Click and drop exclude each other. An object that is both press and drag target gets a click
    // when released over itself, even after a drag, and then no drop is sent.
    if (press != nullptr && press == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            press, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    } else if (data.pointerDrag.Get() != nullptr && data.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, "OnDrop",
                                                      [&](IDropHandler& h) { h.OnDrop(data); });
    }
    data.eligibleForClick = false;
    data.lastPress.Reset(press);
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    // The press fields are already cleared here, but dragging and pointerDrag stay set until
    // OnEndDrag has run, so its handler can still read them.
    if (GameObject* drag = data.pointerDrag.Get(); drag != nullptr && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, "OnEndDrag",
                                                [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerDrag.Reset();
    // If the hovered object no longer matches the hit after the callbacks, hover is rebuilt from
    // nothing: exit to all still recorded, then enter from the hit up to the root.
    if (over != data.pointerEnter.Get()) {
        HandlePointerExitAndEnter(data, nullptr);
        HandlePointerExitAndEnter(data, over);
    }
}

void EventSystem::SetSelectedGameObject(GameObject* go, PointerEventData* eventData) {
    // A handler that changes the selection from inside OnSelect or OnDeselect is refused and
    // logged, which prevents endless recursion.
    if (selecting) {
        Log::Error("Attempting to select '" + (go ? go->GetName() : std::string("nothing")) +
                   "' while already selecting an object.");
        return;
    }
    if (go == selected.Get()) return;
    selecting = true;
    if (GameObject* old = selected.Get())
        ExecuteEvents::Execute<IDeselectHandler>(old, "OnDeselect",
                                                 [&](IDeselectHandler& h) { h.OnDeselect(eventData); });
    // Changed between the two callbacks: OnDeselect still sees the old object as selected,
    // OnSelect the new one.
    selected.Reset(go);
    if (go != nullptr)
        ExecuteEvents::Execute<ISelectHandler>(go, "OnSelect",
                                               [&](ISelectHandler& h) { h.OnSelect(eventData); });
    selecting = false;
}

} // namespace engine
