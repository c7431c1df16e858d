#pragma once
// One completed-design pip of a shoe model (sprite renderer on a store shelf): filled for a completed design,
// hollow otherwise.

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>

namespace Vantorra::UI {

class ShoeShelfCompletedDesignElement : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> shoeIcon;
    std::shared_ptr<engine::Sprite> completedSprite;
    std::shared_ptr<engine::Sprite> uncompletedSprite;

    /// Throws MissingReferenceError for the first unset reference.
    void Awake() override;
    /// Shows completedSprite when `isCompleted`, else uncompletedSprite.
    void Load(bool isCompleted);
};

} // namespace Vantorra::UI
