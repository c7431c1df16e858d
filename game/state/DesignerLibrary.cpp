/*
 * Builds the designer library by passing its JSON document and file name to the shared catalogue
 * loader.
 */
#include "game/state/DesignerLibrary.h"

#include "game/state/CatalogueLoading.h"

namespace Vantorra::Data {

std::shared_ptr<DesignerLibrary> DesignerLibrary::FromJson(const nlohmann::ordered_json& document,
                                                           const std::string& fileName) {
    return CatalogueLoading::Load<DesignerLibrary>(document, fileName);
}

} // namespace Vantorra::Data
