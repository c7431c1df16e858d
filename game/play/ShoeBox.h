#pragma once
// The shoe box of the boxing stage: stands closed until the player holds it, swings its lid open,
// notes which shoes are inside its trigger volume, closes the lid once both shoes are boxed (stopping
// where a shoe blocks it), then completes the level and shows the boxed display pair.
//
// Lid angles are degrees of the hinge's local rotation about y: 90 closed, -37.81 open. Every lid
// movement takes shoeBoxMovementTime seconds for the whole swing unless a shoe hits the lid.

#include "game/play/SavedShoeTexturePaths.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider;
class Material;
class Renderer;
class Transform;
} // namespace engine

namespace Vantorra::Data {
struct LevelConstants;
}

namespace Vantorra::Game {

class LidCollisionMessenger;
class Shoe;
class ShoeBoxAccessoryData;
class ShoeBoxUI;

class ShoeBox : public engine::Behaviour {
public:
    static inline const std::string Trig_Respawn = "Trig_Respawn";
    static inline const std::string Bool_IsComplete = "Bool_IsComplete";
    static inline const std::string Bool_IsNarrow = "Bool_IsNarrow";
    /// Lid angles, degrees.
    static constexpr float OpenRotation = -37.81f;
    static constexpr float ClosedRotation = 90.0f;

    // Set by the scene builder before the box wakes.
    /// The lid's hinge; the lid angle is its local rotation about y.
    engine::Ref<engine::Transform> lidRotateTransform;
    /// On the lid's collider.
    engine::Ref<LidCollisionMessenger> lidCollisionMessenger;
    /// Wears the chosen box material.
    engine::Ref<engine::Renderer> boxMeshRenderer;
    engine::Ref<engine::Animator> animator;
    /// Parents of the display pair shown in the box at the end.
    engine::Ref<engine::Transform> leftShoeContainer;
    engine::Ref<engine::Transform> rightShoeContainer;
    engine::Ref<ShoeBoxUI> shoeBoxUI;

    /// Animation event at the end of the complete animation (also reachable by that name through
    /// SendMessage): the level manager shows the price.
    void Awake() override;
    /// Sets the narrow-screen bool while the catalogue exists.
    void OnEnable() override;

    /// Readies the box for a new boxing stage: closed, look changeable, nothing inside, display
    /// shoes gone, entrance animation. `onBoxOpened` runs when the lid has finished opening.
    void Load(std::function<void()> onBoxOpened);
    /// The player held the box: swings the lid open. Ignored unless the box is closed.
    void OpenBox();
    /// Both shoes are boxed: swings the lid shut, confetti, and 1 s after the lid stopped the level
    /// is finished. Ignored while the box is closed (not yet opened).
    void CloseBox();
    /// The box tray chose a look: the entrance animation again and the new material. Null is ignored.
    void OnBoxChanged(const ShoeBoxAccessoryData* newBoxSetup);
    /// One display shoe of `templateName` under each container, with the design's files and laces,
    /// on the "Shoe" layer.
    void SpawnLevelCompleteShoes(const std::string& templateName, const SavedShoeTexturePaths& designPaths,
                                 std::shared_ptr<engine::Material> laceMaterial);
    /// Destroys whatever stands in the two display containers.
    void ClearLevelCompleteShoes();
    /// Exactly two shoes inside, and the lid had passed perfectBoxCloseThreshold x 90 degrees, when its
    /// closing movement ended (a lid stopped early by a shoe does not count, even though the finish
    /// pushes it shut afterwards). Both are taken when the lid stops: the finish despawns the playable
    /// pair before the result screen asks, and their colliders leaving the trigger volume must not
    /// undo the bonus. False before the box has closed in this stage.
    bool IsPerfectBox() const;
    /// The end of the complete animation: LevelManager::OnBoxCompleteDisplayed.
    void OnCompleteAnimationFinished();

    /// A shoe hit the lid: a running lid movement stops at its current angle and goes on to its
    /// completion. Only once the box holds a lid movement (it has been opened).
    void InterruptLidMovement();
    /// Relayed by the trigger volume: a collider of a shoe came inside / left.
    void OnShoeColliderEntered(engine::Collider* other);
    void OnShoeColliderExited(engine::Collider* other);

    /// Stores the angle and turns the hinge to local Euler (0, angle, 0).
    void SetLidAngle(float angle);

    /// Frame-stepped lid movement from `startAngle` to `targetAngle` over the movement time (stopped
    /// early by an interruption); then `preDelayAction`, `onCompleteDelay` seconds, `onComplete`.
    engine::Routine CR_ControlBox(float startAngle, float targetAngle, float onCompleteDelay,
                                  std::function<void()> onComplete, std::function<void()> preDelayAction);

    // Properties.
    /// The box look may still change (until the box is opened).
    bool CanChangeMaterial() const { return canChangeMaterial; }
    ShoeBoxUI* UI() const;
    bool IsClosed() const { return isClosed; }
    float CurrentLidAngle() const { return currentLidAngle; }
    bool IsInterrupted() const { return isInterrupted; }
    /// True once the box was opened in this stage (a lid movement was started and stored).
    bool HasLidMovement() const { return hasLidMovement; }
    /// The lid angle at the end of the closing movement; empty until it ended.
    std::optional<float> ClosedLidAngle() const { return closedLidAngle; }
    /// The shoes with at least one collider inside the box.
    std::vector<Shoe*> ContainedShoes() const;
    /// The level library's constants, or the defaults without a catalogue.
    static const Data::LevelConstants& LevelConstants();

private:
    struct ContainedShoe {
        engine::Ref<Shoe> shoe;
        std::vector<engine::Ref<engine::Collider>> colliders;
    };

    void Spawn();
    void OnFinishBoxing();
    void PlaySound(const char* name) const;
    void Prune();

    std::function<void()> onBoxOpened;
    engine::RoutineHandle lidMovement;
    bool hasLidMovement = false;
    bool isClosed = false;
    bool isInterrupted = false;
    bool canChangeMaterial = false;
    bool isClosing = false;
    float currentLidAngle = 0.0f;
    std::optional<float> closedLidAngle;
    /// How many shoes were inside when the closing movement ended.
    std::size_t shoesInsideWhenClosed = 0;
    std::vector<ContainedShoe> containedShoes;
};

} // namespace Vantorra::Game
