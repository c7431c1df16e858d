/*
 * Hands the parsed document to the shared catalogue loader, passing `fileName` along so errors can
 * name their source.
 */
#include "game/state/ColorLibrary.h"

#include "game/state/CatalogueLoading.h"

namespace Vantorra::Data {

std::shared_ptr<ColorLibrary> ColorLibrary::FromJson(const nlohmann::ordered_json& document,
                                                     const std::string& fileName) {
    return CatalogueLoading::Load<ColorLibrary>(document, fileName);
}

} // namespace Vantorra::Data
