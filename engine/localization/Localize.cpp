/*
 * Pushes the translation of one term key into a caller-supplied setter, and listens for language
 * changes only between OnEnable and OnDisable.
 */
#include "engine/localization/Localize.h"

#include "engine/localization/LocalizationManager.h"

namespace engine {

void Localize::SetTerm(std::string value) {
    termKey = std::move(value);
    if (isActiveAndEnabled()) OnLocalize();
}

void Localize::SetTextSetter(TextSetter setter) {
    textSetter = std::move(setter);
    if (isActiveAndEnabled()) OnLocalize();
}

void Localize::OnLocalize() {
    if (!textSetter || termKey.empty()) return;
    textSetter(LocalizationManager::GetTranslation(termKey));
}

void Localize::OnEnable() {
    languageChanged = Subscription(LocalizationManager::OnLanguageChanged, [this] { OnLocalize(); });
    // Catches up with language, term or setter changes made while the component was disabled.
    OnLocalize();
}

void Localize::OnDisable() {
    languageChanged.Reset();
}

} // namespace engine
