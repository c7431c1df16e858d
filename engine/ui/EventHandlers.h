#pragma once
// The pointer and selection callbacks a component can implement (derive from the interface next to
// Behaviour). The EventSystem sends each one to the hit object or, for most, its nearest ancestor
// with a component implementing it; see EventSystem for who gets what. These tiny interfaces are
// kept together so a component includes one header for all of them.

namespace engine {

class PointerEventData;

/// Base of every handler interface, so an object's handlers can be found by one cast.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

/// The pointer went down over the object.
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
/// The pointer that went down over the object was released (anywhere).
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
/// Pressed and released over the same object, without a drag in between.
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
/// The pointer came over the object or one of its children.
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
/// The pointer left the object and its children.
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
/// A press found this object as its drag target (before any movement).
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
/// The pointer moved past the drag threshold while pressed.
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
/// The pointer moved during a drag.
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
/// The drag ended (pointer released); sent to the object where the drag began.
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
/// A drag was released over this object.
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
/// Wheel or trackpad scroll over the object.
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
/// The object became the EventSystem's selected object.
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(PointerEventData* eventData) = 0;
};
/// The object stopped being the selected object.
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(PointerEventData* eventData) = 0;
};

} // namespace engine
