#pragma once
// One marker of the lacing screen over an eyelet of the shoe. The current marker starts the drag;
// the next one counts the finger arriving over it. Its animator plays spawn, despawn and "current"
// (triggers below); after a despawn the marker stays spawned, and so not reusable, until the
// animator has reached its inactive state.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

#include <string>

namespace engine {
class Animator;
class RectTransform;
} // namespace engine

namespace Vantorra {

class LaceUpScreen;

class EyeletIndicator : public engine::Behaviour,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IPointerEnterHandler {
public:
    static inline const std::string Trig_Spawn = "Trig_Spawn";
    static inline const std::string Trig_Despawn = "Trig_Despawn";
    /// Base-layer state the despawn animation ends in.
    static inline const std::string Inactive_State = "EyeletIndicator_Inactive";

    // Set by the marker template; taken from the object when left empty.
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Animator> animator;

    /// Position of the marked eyelet in the screen rectangle's space (canvas units).
    engine::Vector2 TargetPos;
    /// Shown, or still playing its despawn animation.
    bool IsSpawned = false;
    /// Marks the eyelet where the lace ends now.
    bool IsCurrent = false;

    void Awake() override;

    engine::RectTransform* RectTransform() const { return rectTransform.Get(); }
    engine::Animator* Animator() const { return animator.Get(); }
    /// Whether a despawn animation is running (the marker is spawned but on its way out).
    bool IsDespawning() const;

    /// Stops a running despawn, activates the marker and plays its spawn animation.
    void Spawn();
    /// Plays the despawn animation; once the animator is in Inactive_State the marker is no longer
    /// spawned and deactivates itself. Without an animator controller that happens at once.
    void Despawn();

    /// The current marker began to be dragged: forwarded to the lacing screen.
    void OnBeginDrag();
    /// A drag begun on this marker ended: forwarded to the lacing screen whether or not the marker is
    /// still current, so lifting the finger always ends the drag.
    void OnEndDrag();
    /// The finger came over this marker: forwarded to the lacing screen while it is spawned and not
    /// current (the screen decides whether it is the next eyelet).
    void OnPointerEnterTarget();

    /// Pointer callbacks of the event system; they call the three handlers above.
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;

    /// Sets a trigger on the marker's animator (nothing without one).
    void SetTrigger(const std::string& trigger);

private:
    static LaceUpScreen* Screen();
    engine::Routine CR_Despawn();

    engine::RoutineHandle despawnCR;
};

} // namespace Vantorra
