#pragma once
// The lacing hint: a hand that slides from the current eyelet marker to the next one, pauses and
// starts over, until the first drag moves the lace. Shown once; recorded as seen when it starts.
// Positions are the markers' anchored positions, so the hand anchors to the same top-left corner.
// Closing the lacing screen kills the hand's endless sequence.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <string>

namespace engine {
class CanvasGroup;
class RectTransform;
class Sequence;
} // namespace engine

namespace Vantorra::UI {

class LacingTutorialController : public engine::Behaviour {
public:
    static inline const std::string LacingTutorialId = "LacingTutorial";
    /// Seconds of the fade in, of one slide, of the pause after it, and of the fade out.
    static constexpr float FadeInTime = 0.5f;
    static constexpr float SlideTime = 1.5f;
    static constexpr float PauseTime = 1.0f;
    static constexpr float FadeOutTime = 1.0f;

    engine::Ref<engine::CanvasGroup> lacingGroup;
    engine::Ref<engine::RectTransform> lacingHandImage;

    /// Throws MissingReferenceError ("No <field> assigned to LacingTutorialController object.") for
    /// the first missing reference; a hint that failed here never shows.
    void Awake() override;
    /// Hidden (alpha 0).
    void OnEnable() override;
    void OnDisable() override;

    /// `eyeletA` and `eyeletB` are the current and next markers' anchored positions.
    void StartLacing(engine::Vector2 eyeletA, engine::Vector2 eyeletB);
    /// A drag moved the lace: fades out and stops the hand. Ignored unless active.
    void LacesTouched();

    bool IsActive() const { return isActive; }

private:
    void KillHand();

    bool awake = false;
    bool isActive = false;
    std::shared_ptr<engine::Sequence> handSequence;
};

} // namespace Vantorra::UI
