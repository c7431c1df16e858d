/*
 * Supplies the out-of-line translation lookup: an installed hook answers first, and otherwise a
 * missing key becomes empty text.
 */
#include "game/state/CatalogueHooks.h"

#include "engine/localization/LocalizationManager.h"

namespace Vantorra::Data {

std::string CatalogueHooks::GetTranslation(const std::string& key) {
    if (Translate) return Translate(key);
    return engine::LocalizationManager::TryGetTranslation(key).value_or(std::string{});
}

} // namespace Vantorra::Data
