/*
 * Looks up translations through the catalogue hooks and builds the library from JSON by handing
 * the document to the shared catalogue loader.
 */
#include "game/state/GameLibrary.h"

#include "game/state/CatalogueHooks.h"
#include "game/state/CatalogueLoading.h"

#include <algorithm>
#include <cctype>

namespace Vantorra::Data {

std::string GameLibrary::GetLocalizedString(const std::string& localizationKey) {
    std::string text = CatalogueHooks::GetTranslation(localizationKey);
    // Also true for an empty text, since all_of holds on an empty range. The cast keeps isspace
    // defined for bytes above 127.
    const bool blank = std::all_of(text.begin(), text.end(),
                                   [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    return blank ? std::string{} : text;
}

std::shared_ptr<GameLibrary> GameLibrary::FromJson(const nlohmann::ordered_json& document,
                                                   const std::string& fileName) {
    return CatalogueLoading::Load<GameLibrary>(document, fileName);
}

} // namespace Vantorra::Data
