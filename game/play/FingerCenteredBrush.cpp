/*
 * Moves a brush between rest and the painted surface, driven by the pointer. Each Update turns the
 * pointer into a viewport point for the safe-area test and into a world point whose depth comes
 * from a raycast, then picks a step by button and state. MoveToPaintPosition eases the brush
 * toward that point until SetState switches to the move's target state, normally ReadyToPaint,
 * after which the brush follows the pointer directly. The start pose and elapsed time persist
 * between frames and are cleared on entering ReadyToPaint, ready for the next ease.
 */
#include "game/play/FingerCenteredBrush.h"

#include "game/state/BrushAccessoryData.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/paint/HitScreen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace Vantorra::Game {

namespace {
constexpr float DefaultDepth = 10.0f;
constexpr float PointerRayLength = 100.0f;
} // namespace

// The fixed target wins over the transform; MoveToPaintPosition sets it every frame, so the
// transform's position is not used during a pointer-driven move.
engine::Vector3 FingerCenteredBrush::BrushMoveSetup::TargetPosition() const {
    if (FixedTarget) return *FixedTarget;
    return targetTransform ? targetTransform->position() : engine::Vector3::zero();
}

engine::Quaternion FingerCenteredBrush::BrushMoveSetup::TargetRotation() const {
    if (FixedTargetRotation) return *FixedTargetRotation;
    return targetTransform ? targetTransform->rotation() : engine::Quaternion::identity();
}

engine::Vector3 FingerCenteredBrush::VisualOffset() const {
    return isDevice ? deviceVisualOffset : engine::Vector3::zero();
}

void FingerCenteredBrush::Init() {
    BrushBase::Init();
    activateMove.FixedTargetRotation = transform()->rotation();
    if (visualContainer) visualContainer->SetLocalPosition(VisualOffset());
}

void FingerCenteredBrush::ApplyConfig(const BrushAccessoryData& newBrush) {
    BrushBase::ApplyConfig(newBrush);
    // Set from the base offset each time rather than added to the current position, so repeated
    // brush changes do not accumulate offsets.
    if (visualContainer) visualContainer->SetLocalPosition(VisualOffset() + newBrush.visualOffset);
}

void FingerCenteredBrush::Update() {
    const engine::Input& input = engine::Input::Current();
    const engine::TouchPoint raw = input.MousePosition();
    engine::Vector3 pointer(raw.x, raw.y, 0.0f);
    // On a device the paint lands above the finger, so the brush follows the same raised point.
    if (isDevice && hitScreen) pointer.y += hitScreen->touchOffset;

    engine::Camera* camera = MainCamera();
    if (!camera) return;
    engine::Vector3 viewport = camera->ScreenToViewportPoint(pointer);
    // The safe area is tested in viewport space, and z is flattened so that camera distance
    // affects neither that test nor the pointer delta.
    viewport.z = 0.0f;
    const bool inside = safeArea.Contains(viewport);
    const bool held = inside && input.GetMouseButton(0);
    const bool pressed = inside && input.GetMouseButtonDown(0);
    const bool released = inside && input.GetMouseButtonUp(0);

    // ScreenToWorldPoint needs a depth, so the last surface depth seen is used, or the default
    // before any hit.
    const float depthGuess = lastKnownDepth > 0.0f ? lastKnownDepth : DefaultDepth;
    const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Vector3(pointer.x, pointer.y, depthGuess));
    float depth = world.z;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(camera->ScreenPointToRay(pointer), hit, PointerRayLength, paintMask,
                                 engine::QueryTriggerInteraction::Ignore)) {
        // Only a hit updates the remembered depth; a miss leaves it for the next frame's guess.
        depth = hit.point.z;
        lastKnownDepth = hit.point.z;
    }

    // The first frame has no earlier point, so its delta is zero instead of a jump from the
    // origin.
    const engine::Vector3 pointerDelta = hasPreviousPointer ? viewport - previousPointer : engine::Vector3::zero();
    previousPointer = viewport;
    hasPreviousPointer = true;

    // Tested before the hold state, so a release inside the safe area passes through MovingToRest
    // before a later frame settles it to Resting.
    if (released) {
        SetState(BrushState::MovingToRest);
    } else if (inside || state == BrushState::MovingToRest) {
        if (!held) {
            // Straight to rest, without the entry actions: nothing moves while resting.
            if (state != BrushState::Resting) state = BrushState::Resting;
        } else if (pressed) {
            // The press frame only records the start pose; the ease itself begins on the next held
            // frame.
            SetState(BrushState::MovingToPaint);
        } else if (state == BrushState::ReadyToPaint) {
            SetPosition(engine::Vector3(world.x, world.y, depth), CalculateTargetRotation(pointerDelta));
        } else {
            // Also reached when a held pointer slides into the safe area without a new press
            // there, while the state is still a resting one.
            MoveToPaintPosition(engine::Vector3(world.x, world.y, depth));
        }
    } else {
        SetState(BrushState::MovingToRest);
    }
}

void FingerCenteredBrush::SetState(BrushState newState) {
    if (newState == state) return;
    state = newState;
    switch (newState) {
    case BrushState::MovingToRest:
    case BrushState::MovingToPaint:
        // Both moving states record the pose at entry, so an ease starts from where the brush is
        // now.
        moveInitialPosition = transform()->position();
        moveInitialRotation = transform()->rotation();
        break;
    case BrushState::Resting:
    case BrushState::ReadyToPaint:
        moveInitialPosition.reset();
        moveInitialRotation.reset();
        smoothedDelta = engine::Vector3::zero();
        smoothedRotationTarget = engine::Vector3::zero();
        elapsedChangeTime = 0.0f;
        break;
    }
}

void FingerCenteredBrush::MoveToPaintPosition(const engine::Vector3& target) {
    // The target is refreshed each frame while the start stays fixed, so the ease ends under a
    // pointer that keeps moving.
    activateMove.FixedTarget = target;
    // Covers an ease that begins without passing through MovingToPaint, where no start pose was
    // recorded.
    if (!moveInitialPosition) moveInitialPosition = transform()->position();
    if (!moveInitialRotation) moveInitialRotation = transform()->rotation();
    elapsedChangeTime += engine::Time::deltaTime();
    // With a duration of 0.2 s, 0.05 s elapsed gives progress 0.25, which the default linear curve
    // turns into a quarter of the way. A duration of 0 or less completes at once.
    const float progress =
        activateMove.duration > 0.0f ? engine::Mathf::Clamp01(elapsedChangeTime / activateMove.duration) : 1.0f;
    const float a = activateMove.curve.Evaluate(progress);
    const engine::Vector3 start = *moveInitialPosition;
    transform()->SetPosition(start + (activateMove.TargetPosition() - start) * engine::Mathf::Clamp01(a));
    transform()->SetRotation(engine::Quaternion::Slerp(*moveInitialRotation, activateMove.TargetRotation(), a));
    // Completion depends on the curve's value, not on time, so a custom curve has to reach 1 for
    // the brush to start following the pointer.
    if (a >= 1.0f) SetState(activateMove.targetState);
}

} // namespace Vantorra::Game
