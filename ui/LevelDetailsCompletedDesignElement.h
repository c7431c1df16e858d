#pragma once
// One completed-design pip of a shoe model (image on the level-details screen): filled for a completed
// design, hollow otherwise.

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <memory>

namespace Vantorra::UI {

class LevelDetailsCompletedDesignElement : public engine::Behaviour {
public:
    engine::Ref<engine::Image> shoeIcon;
    std::shared_ptr<engine::Sprite> completedSprite;
    std::shared_ptr<engine::Sprite> uncompletedSprite;

    /// Throws MissingReferenceError for the first unset reference.
    void Awake() override;
    /// Shows completedSprite when `isCompleted`, else uncompletedSprite.
    void Load(bool isCompleted);
};

} // namespace Vantorra::UI
