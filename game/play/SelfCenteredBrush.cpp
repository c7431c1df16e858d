/*
 * Turns relative finger travel into brush movement and decides from it whether paint effects,
 * haptics and the loop sound are active. LoadBrush prepares a session and registers with the
 * section selector; ToggleControl then gives the brush to the pointer, and Update calls MoveBrush
 * while control lasts and the in-game view is active. MoveBrush records the position first, so the
 * stillness result is ready when it sets isPainting, which the haptic timer and volume update read
 * later in that Update. Selection events supply hasSectionSelected, the other input to that
 * decision. HideBrush, UnloadBrush and OnDestroy remove the handler, because its lambda captures
 * this.
 */
#include "game/play/SelfCenteredBrush.h"
#include "ui/DebugMenuScreen.h"

#include "game/play/BrushVisual.h"
#include "game/play/HapticManager.h"
#include "game/play/Shoe.h"
#include "game/play/SoundManager.h"
#include "game/state/BrushAccessoryData.h"
#include "game/state/ContentManager.h"
#include "game/state/LevelConstants.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/DOTween.h"

namespace Vantorra::Game {

namespace {

constexpr float ScaleTweenSeconds = 0.25f;
constexpr float HoverRayLength = 100.0f;

// The start is flattened to z = 0 and the ray runs along +z, so only x and y of the given point
// matter: (2, 3, 7) casts from (2, 3, 0).
bool HoverRay(const engine::Vector3& from, std::uint32_t mask, engine::RaycastHit& hit) {
    return engine::Physics::Raycast(engine::Vector3(from.x, from.y, 0.0f), engine::Vector3::forward(), hit,
                                    HoverRayLength, mask, engine::QueryTriggerInteraction::Ignore);
}

void PlayLightHaptic() {
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance())
        haptics->TriggerFeedback(Managers::HapticTypes::LightImpact);
}

} // namespace

void SelfCenteredBrush::Awake() {
    defaultPosition = transform()->position();
    targetPosition = defaultPosition;
}

void SelfCenteredBrush::OnDestroy() {
    RemoveSelectionHandler();
    StopLoopSound();
}

void SelfCenteredBrush::Update() {
    if (!isControlled) {
        // A released brush keeps its last target, and the zero drag still lets the pitch turn
        // toward its screen half.
        targetRotation = CalculateTargetRotation(engine::Vector3::zero());
        SetPosition(targetPosition, targetRotation);
    } else if (SectionSelector::IsInGameScreenActiveView()) {
        MoveBrush();
    }

    // The buzz restarts its interval each time it fires, so it paces itself instead of firing on
    // every frame once the first interval has passed.
    if (isPainting && hapticTimer.Advance(engine::Time::deltaTime(), HapticFrequency())) PlayLightHaptic();
    UpdatePaintSoundVolume();
}

void SelfCenteredBrush::ApplyConfig(const BrushAccessoryData& newBrush) {
    BrushBase::ApplyConfig(newBrush);
    // The old loop has to stop before its handle is overwritten, or nothing would be left to stop
    // it with. The new one starts at volume 0 to agree with lastVolume, since SetVolume is called
    // only when the two values differ.
    StopLoopSound();
    if (Managers::SoundManager* sound = Managers::SoundManager::Instance())
        paintLoopSound = sound->PlaySoundAtVolume(newBrush.paintingSFX, 0.0f);
    lastVolume = 0.0f;
}

engine::Vector3 SelfCenteredBrush::CalculateTargetRotation(const engine::Vector3& delta) {
    engine::Camera* camera = MainCamera();
    if (!camera) return engine::Vector3::zero();
    const engine::Vector3 r = BrushBase::CalculateTargetRotation(delta);
    const engine::Vector3 screen = camera->WorldToScreenPoint(transform()->position());
    // The exact middle belongs to the lower half: at a pixel height of 2000, a screen y of 1000
    // takes x and 1001 takes y.
    const float pitchTarget = screen.y <= static_cast<float>(camera->pixelHeight()) * 0.5f
                                  ? verticalRotationTargets.x
                                  : verticalRotationTargets.y;
    const engine::Transform* tilted = rotationTarget ? rotationTarget.Get() : transform();
    float current = tilted->localEulerAngles().x;
    // Maps the angle to a signed one so the pitch takes the short way through zero. With a speed
    // of 5 and a target of 15, 350 becomes -10 and steps to -5; left at 350 it would step down to
    // 345.
    if (current > 180.0f) current -= 360.0f;
    const float pitch = engine::Mathf::MoveTowards(current, pitchTarget, verticalRotationSpeed);
    return {pitch, r.y, r.z};
}

void SelfCenteredBrush::LoadBrush() {
    ResetToDefaultPosition();
    if (selectionToken == 0)
        selectionToken = SectionSelector::OnSectionSelectionChanged.Add(
            [this](SectionSelector::SelectionState state, ShoeSection* section) {
                OnSectionSelectionChanged(state, section);
            });
    isControlled = false;
    isPainting = false;
    hasSectionSelected = false;
    ShowPaintFX(false);

    // A shrink begun by HideBrush may still be running and would compete with the scale-in for the
    // same transform.
    engine::DOTween::Kill(transform());
    transform()->SetLocalScale(engine::Vector3::zero());
    engine::DOScale(transform(), 1.0f, ScaleTweenSeconds)->SetEase(engine::Ease::OutBack);
    lastVolume = 0.0f;

    // The default constants apply first, so the multiplier is defined even without a content
    // manager or brush library.
    deltaMultiplier = Data::BrushConstants{}.brushDeltaMultiplier;
    if (Data::ContentManager* content = Data::ContentManager::Instance())
        if (Data::BrushLibrary* brushes = content->BrushLibrary())
            deltaMultiplier = brushes->GetConstants().brushDeltaMultiplier;

    // Read at load time only, so a value given to SetCanTeleport lasts until the next LoadBrush.
    canTeleport = UI::DebugMenuScreen::TeleportBrush();
}

void SelfCenteredBrush::HideBrush() {
    RemoveSelectionHandler();
    engine::DOTween::Kill(transform());
    engine::DOScale(transform(), 0.0f, ScaleTweenSeconds)->SetEase(engine::Ease::InBack);
    StopLoopSound();
}

void SelfCenteredBrush::UnloadBrush() {
    RemoveSelectionHandler();
    StopLoopSound();
    isControlled = false;
    // May still be set if MoveBrush found no camera and returned before using it up.
    justControlled = false;
    isPainting = false;
    hasSectionSelected = false;
    ShowPaintFX(false);
}

void SelfCenteredBrush::ToggleControl(bool controlled) {
    isControlled = controlled;
    if (controlled) {
        // Must be set before MoveBrush, which takes the finger as its new reference on this first
        // step. The travel is then zero, and the brush does not jump by the gap since the last
        // touch.
        justControlled = true;
        MoveBrush();
    } else {
        isPainting = false;
        ShowPaintFX(false);
    }
}

void SelfCenteredBrush::OnSectionSelectionChanged(SectionSelector::SelectionState state, ShoeSection* section) {
    const bool selecting = state == SectionSelector::SelectionState::Selecting;
    // A null section outside the Selecting state still shows the radius indicator, but counts as
    // no selection and gives no haptic.
    hasSectionSelected = !selecting && section != nullptr;
    if (selectionDot) selectionDot->SetActive(selecting);
    if (radiusIndicator) radiusIndicator->gameObject()->SetActive(!selecting);
    if (hasSectionSelected) PlayLightHaptic();
}

void SelfCenteredBrush::MoveBrush() {
    StoreCurrentPosition();
    engine::Camera* camera = MainCamera();
    if (!camera) {
        engine::Log::Error("SelfCentredBrush :: Cannot move brush when there is no main camera");
        return;
    }
    const engine::TouchPoint pointer = engine::Input::Current().MousePosition();
    const engine::Vector3 screenPoint(pointer.x, pointer.y, 0.0f);
    engine::Vector3 viewport = camera->ScreenToViewportPoint(screenPoint);
    viewport.z = 0.0f;
    const bool inside = safeArea.Contains(viewport);

    const engine::Vector3 delta = inside ? viewport - lastInputPosition : engine::Vector3::zero();
    // Updated outside the safe area too, so coming back in tilts the brush by the last step and
    // not by the whole detour.
    lastInputPosition = viewport;
    targetRotation = CalculateTargetRotation(delta);

    const engine::Vector3 finger = camera->ScreenToWorldPoint(engine::Vector3(pointer.x, pointer.y, fingerDepth));
    const engine::Vector3 brushPosition = transform()->position();
    // Each step starts from where the brush is, so distance left over from the previous target is
    // dropped.
    targetPosition = brushPosition;

    if (justControlled) {
        engine::RaycastHit hit;
        // Teleporting needs permission, enough distance and a paintable surface under the finger;
        // otherwise the brush stays where it is.
        if (canTeleport && engine::Vector3::Distance(finger, brushPosition) > minDistanceToTeleport &&
            HoverRay(finger, paintMask, hit))
            targetPosition = finger;
        lastFingerPosition = finger;
        justControlled = false;
    }

    const engine::Vector3 previous = lastFingerPosition;
    // Stored even when the pointer is outside, for the same reason as lastInputPosition: re-entry
    // must not add the whole detour as travel.
    lastFingerPosition = finger;

    if (inside) {
        // With a multiplier of 2, a finger moving from x = 1 to x = 1.5 shifts the target by 1.
        targetPosition += (finger - previous) * deltaMultiplier;
        engine::RaycastHit hit;
        if (HoverRay(targetPosition, paintMask, hit)) {
            // Only a hit changes the depth: a surface at z = 3 with an offset of 0.2 gives 3.2.
            // Off the surface the brush keeps the z it had.
            targetPosition.z = hit.point.z + tipOffset;
            isPainting = hasSectionSelected && isBrushPainting;
        } else {
            isPainting = currentHapticAndFXType == Data::BrushSettingType::OnWhileControlled;
        }
    } else {
        isPainting = false;
    }

    ShowPaintFX(isPainting);
    SetPosition(targetPosition, targetRotation);
}

void SelfCenteredBrush::ResetToDefaultPosition() {
    transform()->SetPosition(defaultPosition);
    targetPosition = defaultPosition;
    lastFingerPosition = engine::Vector3(defaultPosition.x, defaultPosition.y, fingerDepth);
    // Without this, the jump back would count as travel in the speed-based volume.
    prevBrushPositions.clear();
}

void SelfCenteredBrush::StoreCurrentPosition() {
    prevBrushPositions.push_back(transform()->position());
    while (prevBrushPositions.size() > StillPositionCount) prevBrushPositions.pop_front();
    isBrushPainting = currentHapticAndFXType == Data::BrushSettingType::OnWhileControlled || !HasBrushStayedStill();
}

bool SelfCenteredBrush::HasBrushStayedStill() const {
    if (prevBrushPositions.size() < StillPositionCount) return false;
    // Compares neighbours, not the ends, so a slow drift counts as still: four steps of 0.04 cover
    // 0.16 but each stays under a stillDistance of 0.05.
    for (std::size_t i = 1; i < prevBrushPositions.size(); ++i)
        if (engine::Vector3::Distance(prevBrushPositions[i - 1], prevBrushPositions[i]) > stillDistance) return false;
    return true;
}

void SelfCenteredBrush::UpdatePaintSoundVolume() {
    float volume = 0.0f;
    switch (currentSFXType) {
    case Data::PaintingSFXType::Default:
        volume = isPainting ? 1.0f : 0.0f;
        break;
    case Data::PaintingSFXType::VolumeBasedOnSpeed: {
        const float distance = prevBrushPositions.empty()
                                   ? 0.0f
                                   : engine::Vector3::Distance(prevBrushPositions.front(), prevBrushPositions.back());
        // Travel of 0.5 over a full distance of 1 gives half volume. A distance of zero or less
        // means full volume and avoids the division.
        const float loudness = fullVolumeDistance > 0.0f ? distance / fullVolumeDistance : 1.0f;
        const float target = isPainting ? std::min(loudness, 1.0f) : 0.0f;
        // Limits the change to 2 per second, so going from silent to full takes about half a
        // second.
        volume = engine::Mathf::MoveTowards(lastVolume, target, 2.0f * engine::Time::smoothDeltaTime());
        break;
    }
    default:
        volume = 0.0f;
        break;
    }
    if (volume != lastVolume) paintLoopSound.SetVolume(volume);
    lastVolume = volume;
}

float SelfCenteredBrush::HapticFrequency() {
    // Minus one marks a value not read yet; once cached, later changes to the constants do not
    // reach this brush.
    if (_hapticFrequency == -1.0f) _hapticFrequency = Shoe::LevelConstants().paintingHapticFrequency;
    return _hapticFrequency;
}

void SelfCenteredBrush::StopLoopSound() {
    if (paintLoopSound) paintLoopSound.Stop();
    // An empty handle makes a repeated stop do nothing.
    paintLoopSound = engine::SoundHandle();
}

void SelfCenteredBrush::RemoveSelectionHandler() {
    if (selectionToken != 0) SectionSelector::OnSectionSelectionChanged.Remove(selectionToken);
    // Zero marks the handler as gone, so removing twice is harmless and the next LoadBrush
    // registers again.
    selectionToken = 0;
}

} // namespace Vantorra::Game
