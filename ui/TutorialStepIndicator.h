#pragma once
// One dot of the painting tutorial's step row: the active sprite for the step on show, the inactive
// sprite otherwise.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class Image;
class Sprite;
} // namespace engine

namespace Vantorra::UI {

class TutorialStepIndicator : public engine::Behaviour {
public:
    engine::Ref<engine::Image> indicatorImage;
    std::shared_ptr<engine::Sprite> activeSprite;
    std::shared_ptr<engine::Sprite> inactiveSprite;
    /// The step this dot stands for, 1-based.
    int step = 1;

    /// Throws MissingReferenceError for a missing image ("indicatorImage") or a missing active or
    /// inactive sprite (both reported as "activeSprite").
    void Awake() override;
    /// `currentStep` is 1-based.
    void ToggleIndicator(int currentStep);
};

} // namespace Vantorra::UI
