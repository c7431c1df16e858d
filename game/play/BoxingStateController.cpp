/*
 * Turns gesture events into carrying a shoe: a long press raycasts for the box or a shoe, pans
 * slide the picked shoe across the XZ plane, and the end of the gesture drops it. The handlers
 * share three fields: the carried shoe, the last touch point, from which each pan measures its
 * step, and isPanning, which decides whether the press end or the pan end does the drop. Events
 * are heard only between OnEnable and OnDisable.
 */
#include "game/play/BoxingStateController.h"

#include "game/play/CameraManager.h"
#include "game/play/HapticManager.h"
#include "game/play/LevelManager.h"
#include "game/play/Shoe.h"
#include "game/play/ShoeBox.h"
#include "game/play/ShoeColliderMessenger.h"
#include "game/play/ShoeGestureManager.h"
#include "game/state/LevelLibrary.h"
#include "ui/InGameScreen.h"
#include "ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/PanGestureRecognizer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

namespace Vantorra::Game {

using Managers::ShoeGestureManager;

namespace {

// Unlike std::clamp, this has a defined result when the limits are reversed, because the lower one
// is tested first: value 1 with limits 3 and 0 gives 3.
float ClampBetween(float value, float lower, float upper) {
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

} // namespace

LevelManager* BoxingStateController::Level() const {
    if (LevelManager* level = levelManager.Get()) return level;
    return LevelManager::Instance();
}

const Data::LevelConstants& BoxingStateController::LevelConstants() const {
    if (LevelManager* level = Level())
        if (Data::LevelLibrary* library = level->LevelLibrary()) return library->GetConstants();
    // Static because the method returns a reference, which must stay valid after the call.
    static const Data::LevelConstants defaults{};
    return defaults;
}

void BoxingStateController::OnEnable() {
    // Keeps a repeated enable from subscribing twice, which would run each handler twice per
    // event.
    subscriptions.clear();
    subscriptions.emplace_back(ShoeGestureManager::OnLongPress,
                               [this](engine::Vector2 location) { HandleLongPress(location); });
    subscriptions.emplace_back(ShoeGestureManager::OnPressComplete, [this] { HandlePressComplete(); });
    subscriptions.emplace_back(ShoeGestureManager::OnPan, [this](engine::PanGestureRecognizer& pan) {
        HandlePan(engine::Vector2(pan.FocusX(), pan.FocusY()));
    });
    subscriptions.emplace_back(ShoeGestureManager::OnPanComplete,
                               [this](engine::PanGestureRecognizer&) { HandlePanComplete(); });
}

void BoxingStateController::OnDisable() {
    subscriptions.clear();
    isPanning = false;
    // With the subscriptions gone, no release event would reach this component, so a carried shoe
    // is let go here.
    DropCarriedShoe();
}

void BoxingStateController::HandleLongPress(engine::Vector2 longPressLocation) {
    // The level renders through the rig's game camera, which is not the tagged main camera, so the
    // press is cast through the camera in use.
    const Managers::CameraManager* rig = Managers::CameraManager::Instance();
    engine::Camera* camera = rig != nullptr && rig->CurrentMainCamera() != nullptr ? rig->CurrentMainCamera()
                                                                                   : engine::Camera::main();
    if (camera == nullptr) return;
    engine::RaycastHit hit;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(longPressLocation.x, longPressLocation.y, 0));
    if (!engine::Physics::Raycast(ray, hit) || hit.collider == nullptr) return;
    engine::GameObject* hitObject = hit.collider->gameObject();
    // The box's colliders sit on its children (walls, lid, inside), so the box is looked up above them.
    if (auto* box = hitObject->GetComponentInParent<ShoeBox>()) {
        // A hit on the box ends the press here, so it never also picks up a shoe.
        box->OpenBox();
        if (auto* haptics = Managers::HapticManager::Instance())
            haptics->TriggerFeedback(Managers::HapticTypes::MediumImpact);
        return;
    }
    auto* messenger = hitObject->GetComponent<ShoeColliderMessenger>();
    if (messenger == nullptr) messenger = hitObject->GetComponentInChildren<ShoeColliderMessenger>();
    // Tested before the tutorial advances, so pressing a shoe that cannot be controlled changes
    // nothing.
    if (messenger == nullptr || messenger->Shoe() == nullptr || !messenger->Shoe()->CanControl()) return;
    if (UI::UIManager* ui = UI::UIManager::Instance(); ui != nullptr && ui->InGameScreen() != nullptr)
        ui->InGameScreen()->NextBoxingTutorialStep();
    ControlShoe(messenger->Shoe(), longPressLocation);
}

void BoxingStateController::ControlShoe(Shoe* shoe, engine::Vector2 touchPosition) {
    if (shoe == nullptr) return;
    currentControlledShoe = shoe;
    shoe->ControlShoe();
    // The press point is the origin of the first pan step, so the shoe moves relative to the
    // finger instead of jumping to it.
    prevTouchPos = touchPosition;
}

engine::Vector3 BoxingStateController::GetCarriedShoeTarget(engine::Vector3 shoePosition, engine::Vector2 fromTouch,
                                                            engine::Vector2 toTouch) const {
    const float sensitivity = LevelConstants().shoeBoxingSensitivity;
    engine::Vector3 target = shoePosition;
    // Screen y drives world z, and the shoe's height is kept. With a sensitivity of 0.01, a touch
    // going from (100, 200) to (150, 180) shifts x by 0.5 and z by -0.2. The result is clamped
    // only when the level's bounds are complete.
    target.x = shoePosition.x + (toTouch.x - fromTouch.x) * sensitivity;
    target.z = shoePosition.z + (toTouch.y - fromTouch.y) * sensitivity;
    if (LevelManager* level = Level()) {
        const XZBounds& bounds = level->BoxingBounds();
        if (bounds.IsComplete()) {
            target.x = ClampBetween(target.x, bounds.Left(), bounds.Right());
            target.z = ClampBetween(target.z, bounds.Front(), bounds.Back());
        }
    }
    return target;
}

void BoxingStateController::HandlePan(engine::Vector2 currentTouchPosition) {
    // Set before the shoe check, so the flag follows the gesture even when nothing is carried.
    isPanning = true;
    Shoe* shoe = currentControlledShoe.Get();
    if (shoe == nullptr) return;
    shoe->transform()->SetPosition(GetCarriedShoeTarget(shoe->transform()->position(), prevTouchPos, currentTouchPosition));
    // Stores the raw touch even when the target was clamped, so after overshooting a limit the
    // shoe moves back as soon as the finger reverses.
    prevTouchPos = currentTouchPosition;
}

void BoxingStateController::HandlePressComplete() {
    // If the press ends during a pan, the drop is left to HandlePanComplete.
    if (!isPanning) DropCarriedShoe();
}

void BoxingStateController::HandlePanComplete() {
    isPanning = false;
    DropCarriedShoe();
}

void BoxingStateController::DropCarriedShoe() {
    Shoe* shoe = currentControlledShoe.Get();
    // Cleared before DropShoe, so a call back into this method during the drop finds nothing to
    // drop. Calling it with no carried shoe does nothing.
    currentControlledShoe = nullptr;
    if (shoe != nullptr) shoe->DropShoe();
}

} // namespace Vantorra::Game
