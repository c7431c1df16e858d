/*
 * Runs one boxing stage of the box as a chain of lid movements and callbacks. Load resets the
 * per-stage state, OpenBox swings the lid and fires the stored callback, and CloseBox swings it
 * back, freezes the result and reports to the level manager. A second later OnFinishBoxing
 * completes the level, starts the complete animation and pushes the lid fully shut. All three
 * movements share CR_ControlBox, currentLidAngle and the isInterrupted flag. Meanwhile collider
 * enter and exit calls keep containedShoes current, so that the closing movement can count the
 * shoes at the moment it stops.
 */
#include "game/play/ShoeBox.h"

#include "game/play/LevelManager.h"
#include "game/play/LidCollisionMessenger.h"
#include "game/play/Shoe.h"
#include "game/play/ShoeBoxUI.h"
#include "game/play/ShoeColliderMessenger.h"
#include "game/play/SoundManager.h"
#include "game/state/ContentManager.h"
#include "game/state/GameLibrary.h"
#include "game/state/GameManager.h"
#include "game/state/LevelConstants.h"
#include "game/state/LevelLibrary.h"
#include "game/state/ShoeBoxAccessoryData.h"
#include "ui/InGameScreen.h"
#include "ui/UIManager.h"

#include "framework/Generated/SoundClipNames.h"
#include "framework/Utils/EngineUtils.h"

#include "engine/animation/Animator.h"
#include "engine/assets/MaterialAssets.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace Vantorra::Game {

using SFX = Kestrion::Generated::SoundClipNames::SFX;

// Binds the animation event by its message name, so the string must match the event exactly or the
// box never reports its finished animation.
void ShoeBox::Awake() {
    RegisterMessage("OnCompleteAnimationFinished", [this](const engine::MessageArg&) { OnCompleteAnimationFinished(); });
}

// Compares width over height with the configured minimum and hands the result to the animator.
// This is evaluated on enabling, so a later change of screen size has no effect until the box is
// enabled again.
void ShoeBox::OnEnable() {
    if (Data::ContentManager::Instance() == nullptr) return;
    engine::Animator* boxAnimator = animator.Get();
    if (boxAnimator == nullptr) return;
    float aspectMin = Data::GameConstants{}.normalAspectRatioMin;
    if (Data::GameLibrary* game = Data::ContentManager::Instance()->GameLibrary())
        aspectMin = game->GetConstants().normalAspectRatioMin;
    const int height = engine::Screen::height();
    // The height test prevents a division by zero, and the casts keep the fraction: 1080 by 2400
    // gives 0.45, where integer division would give 0.
    const bool narrow =
        height > 0 && static_cast<float>(engine::Screen::width()) / static_cast<float>(height) < aspectMin;
    boxAnimator->SetBool(Bool_IsNarrow, narrow);
}

const Data::LevelConstants& ShoeBox::LevelConstants() {
    // Static because the method returns a reference, which must outlive the call when no library
    // is there to own the constants.
    static const Data::LevelConstants defaults;
    auto* manager = Data::ContentManager::Instance();
    Data::LevelLibrary* library = manager ? manager->LevelLibrary() : nullptr;
    return library ? library->GetConstants() : defaults;
}

ShoeBoxUI* ShoeBox::UI() const { return shoeBoxUI.Get(); }

void ShoeBox::Load(std::function<void()> onOpened) {
    // A movement left over from the previous level (the final push) must not fight the fresh lid.
    StopAllCoroutines();
    onBoxOpened = std::move(onOpened);
    ClearLevelCompleteShoes();
    if (ShoeBoxUI* print = UI()) print->ShowPriceTag(false);
    if (LidCollisionMessenger* messenger = lidCollisionMessenger.Get()) messenger->shoeBox = this;
    containedShoes.clear();
    // These flags decide which calls are accepted next: closed and not closing lets OpenBox
    // through and turns CloseBox away. Clearing closedLidAngle is what allows the box to be closed
    // again in the new stage.
    isClosed = true;
    isClosing = false;
    isInterrupted = false;
    hasLidMovement = false;
    closedLidAngle.reset();
    shoesInsideWhenClosed = 0;
    canChangeMaterial = true;
    SetLidAngle(ClosedRotation);
    Spawn();
    PlaySound(SFX::Box_Spawn.data());
}

void ShoeBox::Spawn() {
    if (engine::Animator* boxAnimator = animator.Get()) {
        // The complete flag from the previous stage is cleared before the respawn trigger is set,
        // so the animator does not see both at once.
        boxAnimator->SetBool(Bool_IsComplete, false);
        boxAnimator->SetTrigger(Trig_Respawn);
    }
}

// The entrance animation plays even when the material cannot be applied. A null material and a
// thrown AssetError both end in a log entry, and the renderer then keeps the material it had.
void ShoeBox::OnBoxChanged(const ShoeBoxAccessoryData* newBoxSetup) {
    if (newBoxSetup == nullptr) return;
    Spawn();
    engine::Renderer* renderer = boxMeshRenderer.Get();
    if (renderer == nullptr) return;
    try {
        if (auto material = engine::MaterialAssets::Load(newBoxSetup->boxMaterial)) {
            renderer->SetSharedMaterial(std::move(material));
        } else {
            engine::Log::Error("ShoeBox :: box material '" + newBoxSetup->boxMaterial + "' of " +
                               newBoxSetup->Id() + " is missing");
        }
    } catch (const engine::AssetError& error) {
        engine::Log::Error(std::string("ShoeBox :: ") + error.what());
    }
}

// Every lid change goes through here, so currentLidAngle and the hinge stay in step. The angle is
// recorded even without a hinge, which keeps the perfect-box test working.
void ShoeBox::SetLidAngle(float angle) {
    currentLidAngle = angle;
    if (engine::Transform* hinge = lidRotateTransform.Get()) hinge->SetLocalEulerAngles({0.0f, angle, 0.0f});
}

// Interpolates linearly from the start angle by elapsed time, one step per frame. Closing from
// -37.81 to 90 covers 127.81 degrees, so at half the movement time the lid stands at -37.81 +
// 63.905 = 26.095. An interruption merely ends the loop: the lid keeps its last angle, and both
// callbacks still run, so the stage cannot get stuck on a blocked lid.
engine::Routine ShoeBox::CR_ControlBox(float startAngle, float targetAngle, float onCompleteDelay,
                                       std::function<void()> onComplete, std::function<void()> preDelayAction) {
    // Drops a hit that was flagged while no movement was running; otherwise it would stop this one
    // before its first step.
    isInterrupted = false;
    float angle = startAngle;
    float elapsed = 0.0f;
    const float movementTime = LevelConstants().shoeBoxMovementTime;
    // The tolerance absorbs rounding at the end of the swing. A movement that starts at its target
    // skips the loop and goes straight to the callbacks.
    while (std::fabs(targetAngle - angle) > 0.01f && !isInterrupted) {
        elapsed += engine::Time::deltaTime();
        // A movement time of zero or less jumps to the target in one step instead of dividing by
        // zero. The clamp stops a long frame from carrying the lid past its target.
        const float t = movementTime > 0.0f ? engine::Mathf::Clamp01(elapsed / movementTime) : 1.0f;
        angle = startAngle + (targetAngle - startAngle) * t;
        SetLidAngle(angle);
        co_yield engine::Wait::EndOfFrame();
    }
    if (preDelayAction) preDelayAction();
    co_yield engine::Wait::Seconds(onCompleteDelay);
    if (onComplete) onComplete();
}

void ShoeBox::OpenBox() {
    if (!isClosed) return;
    canChangeMaterial = false;
    if (UI::UIManager* ui = UI::UIManager::Instance())
        if (UI::InGameScreen* screen = ui->InGameScreen()) screen->ToggleTray(false);
    // Cleared before the movement starts, so a repeated call during the swing is turned away by
    // the test above. It stays false until the next Load, even after the lid has shut.
    isClosed = false;
    lidMovement = StartCoroutine(CR_ControlBox(ClosedRotation, OpenRotation, 0.0f, onBoxOpened, nullptr));
    hasLidMovement = true;
    PlaySound(SFX::Box_Open.data());
}

void ShoeBox::CloseBox() {
    // Closed means "waiting to be opened"; a second close of the same stage would start a second
    // finish.
    if (isClosed || isClosing || closedLidAngle.has_value()) return;
    isClosing = true;
    // The callbacks run frames later, so they hold a checked reference instead of a bare this
    // pointer, which could outlive the box.
    engine::Ref<ShoeBox> self(this);
    auto onLidStopped = [self] {
        if (!self) return;
        // The finish pushes the lid shut afterwards, so the perfect-box test must remember where
        // this movement really ended.
        self->closedLidAngle = self->currentLidAngle;
        // The angle and the count are both stored before the level manager is told, so
        // IsPerfectBox already gives its final answer inside OnBoxClosed.
        self->shoesInsideWhenClosed = self->ContainedShoes().size();
        self->isClosing = false;
        if (LevelManager* level = LevelManager::Instance()) level->OnBoxClosed();
    };
    auto onFinished = [self] {
        if (self) self->OnFinishBoxing();
    };
    // The lid-stopped callback runs as soon as the movement ends; the finish callback follows
    // after the delay of 1 second.
    lidMovement = StartCoroutine(CR_ControlBox(OpenRotation, ClosedRotation, 1.0f, onFinished, onLidStopped));
    hasLidMovement = true;
    PlaySound(SFX::Box_Close.data());
}

void ShoeBox::OnFinishBoxing() {
    if (LevelManager* level = LevelManager::Instance()) {
        level->FinishBoxing();
    } else {
        engine::Log::Error("ShoeBox :: no level manager to finish boxing with");
    }
    if (engine::Animator* boxAnimator = animator.Get()) boxAnimator->SetBool(Bool_IsComplete, true);
    // Starts from wherever the closing movement stopped, so a blocked lid continues from there
    // without a jump. If it is already at 90 degrees, nothing moves.
    StartCoroutine(CR_ControlBox(currentLidAngle, ClosedRotation, 0.0f, nullptr, nullptr));
    PlaySound(SFX::Fireworks.data());
}

void ShoeBox::InterruptLidMovement() {
    // Just raises a flag, which the running movement reads when it next tests its loop condition.
    // hasLidMovement stays true between movements, so a hit on a resting lid raises it too, and
    // the next movement clears it.
    if (hasLidMovement) isInterrupted = true;
}

// Dead colliders are removed first, so a shoe that loses its last one here is dropped in the same
// pass.
void ShoeBox::Prune() {
    for (ContainedShoe& entry : containedShoes)
        std::erase_if(entry.colliders, [](const engine::Ref<engine::Collider>& c) { return !c; });
    std::erase_if(containedShoes, [](const ContainedShoe& entry) { return !entry.shoe || entry.colliders.empty(); });
}

void ShoeBox::OnShoeColliderEntered(engine::Collider* other) {
    if (other == nullptr) return;
    auto* messenger = other->gameObject()->GetComponent<ShoeColliderMessenger>();
    Shoe* shoe = messenger ? messenger->Shoe() : nullptr;
    if (shoe == nullptr) return;
    // Pruning must come before the search: it can erase entries and would invalidate the iterator.
    // It also makes a shoe whose colliders are all gone count as a new arrival.
    Prune();
    auto entry = std::find_if(containedShoes.begin(), containedShoes.end(),
                              [shoe](const ContainedShoe& e) { return e.shoe.Get() == shoe; });
    if (entry == containedShoes.end()) {
        // The drop sound belongs to a shoe's first collider; the shoe's further colliders join the
        // entry silently.
        containedShoes.push_back({engine::Ref<Shoe>(shoe), {engine::Ref<engine::Collider>(other)}});
        PlaySound(SFX::Shoes_Drop.data());
        return;
    }
    const bool listed = std::any_of(entry->colliders.begin(), entry->colliders.end(),
                                    [other](const engine::Ref<engine::Collider>& c) { return c.Get() == other; });
    if (!listed) entry->colliders.emplace_back(other);
}

// Matches the collider itself rather than asking its messenger for the shoe, so the entry is found
// without that link.
void ShoeBox::OnShoeColliderExited(engine::Collider* other) {
    if (other == nullptr) return;
    for (ContainedShoe& entry : containedShoes)
        std::erase_if(entry.colliders, [other](const engine::Ref<engine::Collider>& c) { return c.Get() == other; });
    // A shoe stays inside while any of its colliders still is.
    Prune();
}

// Being const, it cannot prune, so it filters out dead shoes and dead colliders itself.
std::vector<Shoe*> ShoeBox::ContainedShoes() const {
    std::vector<Shoe*> shoes;
    for (const ContainedShoe& entry : containedShoes) {
        if (!entry.shoe) continue;
        const bool anyInside = std::any_of(entry.colliders.begin(), entry.colliders.end(),
                                           [](const engine::Ref<engine::Collider>& c) { return bool(c); });
        if (anyInside) shoes.push_back(entry.shoe.Get());
    }
    return shoes;
}

bool ShoeBox::IsPerfectBox() const {
    if (!closedLidAngle.has_value()) return false;
    // The ratio is 1 for a fully shut lid and 0.5 for one stopped at 45 degrees. The comparison is
    // strict, so a lid exactly at the threshold does not qualify.
    return *closedLidAngle / ClosedRotation > LevelConstants().perfectBoxCloseThreshold && shoesInsideWhenClosed == 2;
}

void ShoeBox::OnCompleteAnimationFinished() {
    if (LevelManager* level = LevelManager::Instance()) level->OnBoxCompleteDisplayed();
}

void ShoeBox::ClearLevelCompleteShoes() {
    for (engine::Transform* container : {leftShoeContainer.Get(), rightShoeContainer.Get()}) {
        if (container == nullptr) continue;
        for (engine::Transform* child : container->Children())
            if (child != nullptr) engine::Object::Destroy(child->gameObject());
    }
}

// A container that is missing or whose spawn fails is skipped, and the other one is still filled.
void ShoeBox::SpawnLevelCompleteShoes(const std::string& templateName, const SavedShoeTexturePaths& designPaths,
                                      std::shared_ptr<engine::Material> laceMaterial) {
    const int shoeLayer = engine::LayerMask::NameToLayer(Shoe::ShoeLayerName);
    for (engine::Transform* container : {rightShoeContainer.Get(), leftShoeContainer.Get()}) {
        if (container == nullptr) continue;
        engine::GameObject* shoe = nullptr;
        if (GameManager* game = GameManager::Instance()) {
            shoe = game->SpawnShoeWithDesign(templateName, container, designPaths, laceMaterial, false);
        } else {
            engine::Log::Warning("ShoeBox :: no game manager; the boxed pair is spawned without its design");
            shoe = engine::Prefabs::Instantiate(templateName, container);
        }
        if (shoe == nullptr) {
            engine::Log::Error("ShoeBox :: could not spawn the boxed shoe '" + templateName + "'");
            continue;
        }
        engine::Transform* t = shoe->transform();
        // The local transform is reset before measuring, because the lift below is computed for a
        // shoe standing at the container's origin.
        t->SetLocalPosition({0.0f, 0.0f, 0.0f});
        t->SetLocalScale({1.0f, 1.0f, 1.0f});
        t->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        if (shoeLayer >= 0) Kestrion::Utils::EngineUtils::SetLayerRecursively(shoe, shoeLayer);
        // The display shoe's origin is not its sole: stood at the container's origin it would reach
        // through the floor and show under the box. It is lifted to stand on the floor instead.
        bool measured = false;
        float lowest = 0.0f;
        for (engine::Renderer* renderer : shoe->GetComponentsInChildren<engine::Renderer>(true)) {
            const float bottom = renderer->bounds().min().y;
            lowest = measured ? std::min(lowest, bottom) : bottom;
            measured = true;
        }
        const float scale = container->lossyScale().y;
        // Bounds and positions are in world units while the offset is local, hence the division by
        // scale. With the container at height 1.0, the lowest point at 0.8 and a scale of 2, the
        // local lift is 0.1. A shoe already above the floor is not lowered.
        if (measured && scale > 0.0f && lowest < container->position().y)
            t->SetLocalPosition({0.0f, (container->position().y - lowest) / scale, 0.0f});
    }
    PlaySound(SFX::Shoes_DropPair.data());
}

void ShoeBox::PlaySound(const char* name) const {
    if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySound(name);
}

} // namespace Vantorra::Game
