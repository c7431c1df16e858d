/*
 * Checks the pip's three references on waking, then switches one renderer between two sprites on
 * each load.
 */
#include "ui/ShoeShelfCompletedDesignElement.h"

#include "ui/MissingReferenceError.h"

namespace Vantorra::UI {

void ShoeShelfCompletedDesignElement::Awake() {
    MissingReferenceError::Require(static_cast<bool>(shoeIcon), "shoeIcon",
                                   "ShoeShelfCompletedDesignElement");
    MissingReferenceError::Require(completedSprite != nullptr, "completedSprite",
                                   "ShoeShelfCompletedDesignElement");
    MissingReferenceError::Require(uncompletedSprite != nullptr, "uncompletedSprite",
                                   "ShoeShelfCompletedDesignElement");
}

void ShoeShelfCompletedDesignElement::Load(bool isCompleted) {
    // The icon is looked up again on each call, so a renderer destroyed after Awake makes this do
    // nothing.
    if (auto* icon = shoeIcon.Get()) icon->SetSprite(isCompleted ? completedSprite : uncompletedSprite);
}

} // namespace Vantorra::UI
