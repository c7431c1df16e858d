/*
 * Hands the parsed tutorial document to the shared catalogue loader, with the file name for its
 * error messages.
 */
#include "game/state/TutorialLibrary.h"

#include "game/state/CatalogueLoading.h"

namespace Vantorra::Data {

std::shared_ptr<TutorialLibrary> TutorialLibrary::FromJson(const nlohmann::ordered_json& document,
                                                           const std::string& fileName) {
    return CatalogueLoading::Load<TutorialLibrary>(document, fileName);
}

} // namespace Vantorra::Data
