/*
 * Fills one checklist line's text and drives its tick through an animator bool. The animator is
 * required at wake-up, while a missing label is passed over, so such a line can still be ticked.
 * The two static functions need no line object: one picks the wording, the other supplies the
 * level rules that the complete screen also reads.
 */
#include "ui/LevelCompleteChecklistItem.h"

#include "ui/ScriptLocalization.h"

#include "game/state/ContentManager.h"
#include "game/state/LevelConstants.h"
#include "game/state/LevelLibrary.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"

#include <stdexcept>

namespace Vantorra::UI {

void LevelCompleteChecklistItem::Awake() {
    if (!animator) throw std::runtime_error("No animator assigned to LevelCompleteChecklistItem object.");
}

// Returns a reference, so the fallback has to be a static that outlives the call. The library is
// looked up on every call, so one that appears later replaces the defaults.
const Data::LevelConstants& LevelCompleteChecklistItem::LevelConstants() {
    static const Data::LevelConstants defaults;
    auto* manager = Data::ContentManager::Instance();
    Data::LevelLibrary* library = manager ? manager->LevelLibrary() : nullptr;
    return library ? library->GetConstants() : defaults;
}

std::string LevelCompleteChecklistItem::LabelFor(Data::RatingBonusType bonusType, Data::DesignType designType) {
    using Terms = ScriptLocalization::LevelCompleteScreen;
    switch (bonusType) {
    case Data::RatingBonusType::PerfectMatch:
        return designType == Data::DesignType::FreeStyle ? Terms::ChecklistFreestyleMatch()
                                                         : Terms::ChecklistGuidedMatch();
    case Data::RatingBonusType::PerfectLace: return Terms::ChecklistLaceUp();
    case Data::RatingBonusType::UsedUnlockedLaces: return Terms::ChecklistUnlockedLaces();
    case Data::RatingBonusType::UsedUnlockedShoeBox: return Terms::ChecklistUnlockedBox();
    case Data::RatingBonusType::PerfectBoxing: return Terms::ChecklistPerfectBox();
    case Data::RatingBonusType::UsedPremiumPaint: return Terms::ChecklistPremiumPaint();
    }
    // Reached only by a value without a case above; Load then writes an empty label.
    return {};
}

void LevelCompleteChecklistItem::Load(Data::DesignType designType) {
    if (engine::Text* text = label.Get()) text->SetText(LabelFor(bonusType, designType));
}

void LevelCompleteChecklistItem::SetChecked(bool isChecked) {
    if (engine::Animator* lineAnimator = animator.Get()) lineAnimator->SetBool(Bool_IsOn, isChecked);
}

} // namespace Vantorra::UI
