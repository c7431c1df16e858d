/*
 * Switches one star between blank and earned by changing its sprite and tint, and pulses its
 * container with two chained scale tweens. Awake demands the references, yet Load and ShowRating
 * still skip an image or container that is null by then.
 */
#include "ui/RatingElement.h"

#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "ui/MissingReferenceError.h"

namespace Vantorra::UI {

void RatingElement::Awake() {
    MissingReferenceError::Require(static_cast<bool>(ratingFillImage), "ratingFillImage", "RatingElement");
    MissingReferenceError::Require(ratingObtainedSprite != nullptr, "ratingObtainedSprite", "RatingElement");
    MissingReferenceError::Require(ratingBlankSprite != nullptr, "ratingBlankSprite", "RatingElement");
    MissingReferenceError::Require(static_cast<bool>(ratingContainer), "ratingContainer", "RatingElement");
}

void RatingElement::Load() {
    if (engine::Image* image = ratingFillImage.Get()) {
        image->SetSprite(ratingBlankSprite);
        image->SetColor(engine::Color(0, 0, 0, 1));
    }
}

void RatingElement::ShowRating() {
    if (engine::Image* image = ratingFillImage.Get()) {
        image->SetSprite(ratingObtainedSprite);
        image->SetColor(engine::Color(1, 1, 1, 1));
    }
    engine::GameObject* container = ratingContainer.Get();
    if (container == nullptr) return;
    engine::Transform* target = container->transform();
    // Ends a pulse still running on this transform, so a repeated ShowRating does not leave two
    // tweens setting the scale.
    engine::DOTween::Kill(target);
    engine::Ref<engine::Transform> held = target;
    const engine::Vector3 restSize = originalStarSize;
    // The shrink starts when the grow completes, so the pulse lasts 0.3 + 0.3 = 0.6 seconds. The
    // callback captures a Ref and a copy of the rest size, not `this`.
    engine::DOScale(target, growSize, Scale_Speed)->OnComplete([held, restSize] {
        if (engine::Transform* transform = held.Get()) engine::DOScale(transform, restSize, Scale_Speed);
    });
}

} // namespace Vantorra::UI
