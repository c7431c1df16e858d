/*
 * Swaps one icon between two sprites: Awake throws while any of the three references is unset, so
 * Load can pick a sprite without testing it.
 */
#include "ui/LevelDetailsCompletedDesignElement.h"

#include "ui/MissingReferenceError.h"

namespace Vantorra::UI {

void LevelDetailsCompletedDesignElement::Awake() {
    MissingReferenceError::Require(static_cast<bool>(shoeIcon), "shoeIcon",
                                   "LevelDetailsCompletedDesignElement");
    MissingReferenceError::Require(completedSprite != nullptr, "completedSprite",
                                   "LevelDetailsCompletedDesignElement");
    MissingReferenceError::Require(uncompletedSprite != nullptr, "uncompletedSprite",
                                   "LevelDetailsCompletedDesignElement");
}

void LevelDetailsCompletedDesignElement::Load(bool isCompleted) {
    // The icon's handle is looked up on every call, and an empty one makes the call do nothing.
    if (auto* icon = shoeIcon.Get()) icon->SetSprite(isCompleted ? completedSprite : uncompletedSprite);
}

} // namespace Vantorra::UI
