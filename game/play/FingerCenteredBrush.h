#pragma once
// Alternative brush that sits under the finger: it rests until pressed, eases onto the surface under
// the pointer along a curve, follows the pointer while held and goes back to rest on release. It is
// driven only by its own per-frame update (the game does not place it).

#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/play/BrushBase.h"

#include <optional>

namespace engine {
class HitScreen;
}

namespace Vantorra::Game {

class FingerCenteredBrush : public BrushBase {
public:
    enum class BrushState { Resting = 0, MovingToRest = 1, MovingToPaint = 2, ReadyToPaint = 3 };

    /// How the brush eases onto the surface.
    struct BrushMoveSetup {
        /// Seconds of the move.
        float duration = 0.2f;
        /// Progress 0..1 over normalised time 0..1.
        engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        /// State entered when the move completes.
        BrushState targetState = BrushState::ReadyToPaint;
        /// End of the move when no fixed target is set.
        engine::Ref<engine::Transform> targetTransform;
        std::optional<engine::Vector3> FixedTarget;
        std::optional<engine::Quaternion> FixedTargetRotation;

        /// FixedTarget if set, else the target transform's position (zero without one).
        engine::Vector3 TargetPosition() const;
        /// FixedTargetRotation if set, else the target transform's rotation (identity without one).
        engine::Quaternion TargetRotation() const;
    };

    /// The screen hit component whose touch offset (pixels) raises the pointer.
    engine::Ref<engine::HitScreen> hitScreen;
    BrushMoveSetup activateMove;
    /// Model offset on a device; the desktop build keeps the model at the brush.
    engine::Vector3 deviceVisualOffset{0.0f, -1.0f, 0.0f};
    /// Whether the device offsets (model offset, touch offset) apply.
    bool isDevice = false;

    /// Base set-up; the move keeps the wake rotation; the model takes the visual offset.
    void Init() override;
    /// Base steps, then the model offset plus the record's own offset.
    void ApplyConfig(const BrushAccessoryData& newBrush) override;
    /// Reads the pointer and runs the rest/paint machine.
    void Update() override;

    /// Enters `state` with its entry actions; the same state does nothing.
    void SetState(BrushState newState);
    /// Advances the ease toward `target` by one frame; enters the move's target state at its end.
    void MoveToPaintPosition(const engine::Vector3& target);

    BrushState State() const { return state; }
    /// Depth (world z) of the surface under the pointer last seen; 0 before.
    float LastKnownDepth() const { return lastKnownDepth; }
    /// The model offset in use: deviceVisualOffset on a device, else zero.
    engine::Vector3 VisualOffset() const;

private:
    float lastKnownDepth = 0.0f;
    BrushState state = BrushState::Resting;
    float elapsedChangeTime = 0.0f;
    std::optional<engine::Vector3> moveInitialPosition;
    std::optional<engine::Quaternion> moveInitialRotation;
    engine::Vector3 previousPointer;
    bool hasPreviousPointer = false;
};

} // namespace Vantorra::Game
