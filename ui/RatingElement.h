#pragma once
// One star of a rating row: shown empty, or earned with a grow-and-shrink pulse. Animation events or
// button bindings call Load and ShowRating.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <memory>

namespace Vantorra::UI {

class RatingElement : public engine::Behaviour {
public:
    /// Seconds of each half of the pulse.
    static constexpr float Scale_Speed = 0.3f;

    engine::Ref<engine::Image> ratingFillImage;
    std::shared_ptr<engine::Sprite> ratingObtainedSprite;
    std::shared_ptr<engine::Sprite> ratingBlankSprite;
    /// The object scaled by the pulse.
    engine::Ref<engine::GameObject> ratingContainer;
    /// Local scale at the peak of the pulse.
    engine::Vector3 growSize = engine::Vector3::zero();
    /// Local scale the pulse returns to.
    engine::Vector3 originalStarSize = engine::Vector3::one();

    /// Throws MissingReferenceError for the first unset reference.
    void Awake() override;
    /// Shows the star empty: blank sprite, black.
    void Load();
    /// Shows the star earned: obtained sprite, white, and the container pulses to growSize and back.
    void ShowRating();
};

} // namespace Vantorra::UI
