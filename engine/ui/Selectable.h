#pragma once
// Base of the controls: tracks hover, press and selection, and shows the resulting state on its
// target graphic through the chosen transition. A selectable is interactable only when its own flag
// and every CanvasGroup above it allow it; a non-interactable one still blocks raycasts but ignores
// presses. Subclasses (and game code) override DoStateTransition to show states their own way.
//
// The Animation transition does not reach an animator itself: it raises onAnimationTrigger with the
// trigger name, which whoever owns the animator subscribes to.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/AnimationTriggers.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/SpriteState.h"

#include <string>

namespace engine {

class Graphic;
class Image;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    ~Selectable() override;

    bool interactable() const { return interactableValue; }
    /// Changes the state shown at once (with a fade when enabled).
    void SetInteractable(bool value);
    Transition transition() const { return transitionValue; }
    void SetTransition(Transition value);
    const ColorBlock& colors() const { return colorBlock; }
    void SetColors(const ColorBlock& value);
    const SpriteState& spriteState() const { return spriteStateValue; }
    void SetSpriteState(const SpriteState& value);
    const AnimationTriggers& animationTriggers() const { return triggers; }
    void SetAnimationTriggers(const AnimationTriggers& value) { triggers = value; }
    /// The graphic tinted or sprite-swapped; found on the object itself when not set before Awake.
    Graphic* targetGraphic() const { return target.Get(); }
    void SetTargetGraphic(Graphic* value);
    /// targetGraphic as an Image (nullptr when it is not one).
    Image* image() const;

    /// Interactable by its own flag and every applicable CanvasGroup.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    SelectionState currentSelectionState() const;
    bool IsHighlighted() const { return pointerInside; }
    bool IsPressed() const { return IsActive() && pointerDown; }

    /// Makes this the EventSystem's selected object.
    void Select();
    /// Raised by the Animation transition with the state's trigger name.
    Event<const std::string&> onAnimationTrigger;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(PointerEventData* eventData) override;
    void OnDeselect(PointerEventData* eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    Selectable() = default;
    /// Shows `state`; `instant` skips fades. The engine calls it on every state change.
    virtual void DoStateTransition(SelectionState state, bool instant);
    /// Re-evaluates the state and transitions to it.
    void EvaluateAndTransitionToSelectionState();

private:
    void StartColorTween(const Color& color, bool instant);
    void DoSpriteSwap(const std::shared_ptr<Sprite>& sprite);

    bool interactableValue = true;
    Transition transitionValue = Transition::ColorTint;
    ColorBlock colorBlock;
    SpriteState spriteStateValue;
    AnimationTriggers triggers;
    Ref<Graphic> target;
    bool pointerInside = false;
    bool pointerDown = false;
    bool hasSelection = false;
    bool lastInteractable = true;
};

} // namespace engine
