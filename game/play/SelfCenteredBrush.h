#pragma once
// The brush in use: it moves by the finger's relative drag (times a multiplier), not under the
// finger, so the player can see the tip. It hovers just above the shoe surface, paints only while a
// section is selected and the brush is moving (or always, for brushes that paint while held), and
// drives the painting haptic and the loop sound.

#include "engine/audio/SoundHandle.h"
#include "engine/math/Vector3.h"
#include "game/play/BrushBase.h"
#include "game/play/HapticIntervalTimer.h"
#include "game/play/SectionSelector.h"

#include <cstddef>
#include <deque>

namespace Vantorra::Game {

class SelfCenteredBrush : public BrushBase {
public:
    /// Positions kept for the stillness test and the speed-based loop volume.
    static constexpr std::size_t StillPositionCount = 5;

    /// World z added to the surface hit under the tip. The camera looks along +z, so a negative
    /// value keeps the tip on the camera's side of the surface and a positive one sinks it in.
    float tipOffset = 0.2f;
    /// Distance from the camera (world units) at which the finger's screen position becomes a world
    /// point; the brush moves by that point's travel, so it should match the depth of the surface
    /// painted for the tip to follow the finger one to one on screen.
    float fingerDepth = 10.0f;
    /// Largest step between two kept positions that still counts as standing still (world units).
    float stillDistance = 0.05f;
    /// Travel over the kept positions (world units) that gives a speed-based loop sound full volume.
    float fullVolumeDistance = 1.0f;
    /// Largest pitch change per frame, degrees.
    float verticalRotationSpeed = 5.0f;

    /// Remembers the wake position as the default one.
    void Awake() override;
    /// Drops the selection handler and the loop sound with the brush.
    void OnDestroy() override;
    /// Glide, tilt, haptic and loop volume; moves with the pointer while controlled and the in-game
    /// screen is the active view.
    void Update() override;

    /// Base steps, then restarts the record's loop sound at volume 0.
    void ApplyConfig(const BrushAccessoryData& newBrush) override;
    /// Base tilt, with the pitch turned toward the half of the screen the brush is in.
    engine::Vector3 CalculateTargetRotation(const engine::Vector3& delta) override;

    /// Start of painting (the palette's Load): back to the default position, scaled in, listening to
    /// the section selector. Safe to call again without HideBrush: the handler is never added twice.
    void LoadBrush();
    /// Submission: scaled out, selection handler removed, loop sound stopped.
    void HideBrush();
    /// The level is left while painting: selection handler removed, loop sound stopped, effects off,
    /// control released. The brush keeps its place and scale; the next LoadBrush resets them.
    void UnloadBrush();
    /// The painting input takes (true) or releases (false) the brush; taking it moves at once.
    void ToggleControl(bool isControlled);
    /// Handler of SectionSelector::OnSectionSelectionChanged.
    void OnSectionSelectionChanged(SectionSelector::SelectionState state, ShoeSection* section);
    /// One controlled step toward the pointer's relative drag; logs and stays put without a camera.
    void MoveBrush();
    /// Back to the default position, with the finger's reference point at fingerDepth.
    void ResetToDefaultPosition();
    /// Keeps the brush position for the stillness test and updates IsBrushPainting.
    void StoreCurrentPosition();
    /// True with StillPositionCount positions kept and no step between them above stillDistance.
    bool HasBrushStayedStill() const;
    /// Sets the loop sound's volume from the painting state (and the speed, for speed-based sounds).
    void UpdatePaintSoundVolume();
    /// Forces the painting flag (kept for tools; the brush sets it itself while moving).
    void SetIsPainting(bool value) { isPainting = value; }

    /// Seconds between painting haptics, read once from the level constants (0.01 without them).
    float HapticFrequency();
    /// Whether the brush counts as painting when it touches a selected section.
    bool IsBrushPainting() const { return isBrushPainting; }
    /// Whether the brush paints this frame.
    bool IsPainting() const { return isPainting; }
    bool IsControlled() const { return isControlled; }
    bool HasSectionSelected() const { return hasSectionSelected; }
    /// Whether the selection handler is currently added.
    bool IsListeningToSelection() const { return selectionToken != 0; }
    const engine::Vector3& TargetPosition() const { return targetPosition; }
    const engine::Vector3& DefaultPosition() const { return defaultPosition; }
    const engine::Vector3& LastFingerPosition() const { return lastFingerPosition; }
    /// Relative-drag factor in use (the brush constants' brushDeltaMultiplier once loaded).
    float DeltaMultiplier() const { return deltaMultiplier; }
    /// Whether a new touch far from the brush may move the target under the finger.
    bool CanTeleport() const { return canTeleport; }
    void SetCanTeleport(bool value) { canTeleport = value; }
    /// Volume last given to the loop sound (0..1).
    float LastVolume() const { return lastVolume; }
    /// Seconds painted in total since the brush was loaded (drives the haptic).
    float LastHapticTime() const { return hapticTimer.Elapsed(); }

private:
    void StopLoopSound();
    void RemoveSelectionHandler();

    engine::Vector3 lastFingerPosition;
    engine::Vector3 defaultPosition;
    std::deque<engine::Vector3> prevBrushPositions;
    bool hasSectionSelected = false;
    bool isControlled = false;
    bool justControlled = false;
    bool isPainting = false;
    bool isBrushPainting = false;
    Managers::HapticIntervalTimer hapticTimer;
    float deltaMultiplier = 1.0f;
    engine::Vector3 targetPosition;
    engine::Vector3 targetRotation;
    engine::SoundHandle paintLoopSound;
    float lastVolume = 0.0f;
    bool canTeleport = true;
    float _hapticFrequency = -1.0f;
    engine::EventToken selectionToken = 0;
};

} // namespace Vantorra::Game
