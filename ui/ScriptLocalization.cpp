/*
 * Fetches localised strings by fixed keys, with every accessor going through Translate to the
 * engine's LocalizationManager. The nested classes group accessors by key category and hold no
 * state. A caller that stores a returned string keeps the old language until it asks again.
 */
#include "ui/ScriptLocalization.h"

#include "engine/localization/LocalizationManager.h"

std::string ScriptLocalization::Translate(std::string_view key) {
    return engine::LocalizationManager::GetTranslation(std::string(key));
}

// Comes back as stored in the table; no values are filled in here, so that is left to the caller.
std::string ScriptLocalization::AccessoriesScreen::GetButtonFormat() {
    return Translate(GetButtonFormatKey);
}
std::string ScriptLocalization::AccessoryLabels::LabelShoeDesignProgress() {
    return Translate(LabelShoeDesignProgressKey);
}
// The free-style and guided lines are separate terms, and the caller chooses between them.
std::string ScriptLocalization::LevelCompleteScreen::ChecklistFreestyleMatch() {
    return Translate(ChecklistFreestyleMatchKey);
}
std::string ScriptLocalization::LevelCompleteScreen::ChecklistGuidedMatch() {
    return Translate(ChecklistGuidedMatchKey);
}
std::string ScriptLocalization::LevelCompleteScreen::ChecklistLaceUp() {
    return Translate(ChecklistLaceUpKey);
}
std::string ScriptLocalization::LevelCompleteScreen::ChecklistUnlockedLaces() {
    return Translate(ChecklistUnlockedLacesKey);
}
std::string ScriptLocalization::LevelCompleteScreen::ChecklistUnlockedBox() {
    return Translate(ChecklistUnlockedBoxKey);
}
std::string ScriptLocalization::LevelCompleteScreen::ChecklistPerfectBox() {
    return Translate(ChecklistPerfectBoxKey);
}
std::string ScriptLocalization::LevelCompleteScreen::ChecklistPremiumPaint() {
    return Translate(ChecklistPremiumPaintKey);
}
std::string ScriptLocalization::LevelDetailsScreen::LabelShopDesign() {
    return Translate(LabelShopDesignKey);
}
std::string ScriptLocalization::LevelDetailsScreen::LabelYourDesign() {
    return Translate(LabelYourDesignKey);
}
std::string ScriptLocalization::MainMenuScreen::DesignToUnlockFormat() {
    return Translate(DesignToUnlockFormatKey);
}
std::string ScriptLocalization::MainMenuScreen::FakeDataString() {
    return Translate(FakeDataStringKey);
}
// No count is looked at here: the caller picks this for 0 or 3 and SingularDesign for 1.
std::string ScriptLocalization::MainMenuScreen::PluralDesign() {
    return Translate(PluralDesignKey);
}
std::string ScriptLocalization::MainMenuScreen::SingularDesign() {
    return Translate(SingularDesignKey);
}
std::string ScriptLocalization::PremiumPaintTypes::Gloss() {
    return Translate(GlossKey);
}
std::string ScriptLocalization::PremiumPaintTypes::Leather() {
    return Translate(LeatherKey);
}
std::string ScriptLocalization::PremiumPaintTypes::Metallic() {
    return Translate(MetallicKey);
}
// A new accessor also needs its key in AllTermKeys, whose size of 19 is written by hand. One entry
// too many fails to compile; one too few leaves an empty key at the end.
std::string ScriptLocalization::Tutorial::BoxingTutorial() {
    return Translate(BoxingTutorialKey);
}
