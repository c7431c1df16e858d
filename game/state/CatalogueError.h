#pragma once
// A catalogue file that cannot be read as the records it should hold. The message names the file and
// the member at fault ("LevelLibrary.json: normalLevelData[2].designs[0].designType: ...").

#include "engine/assets/Resources.h"

#include <string>

namespace Vantorra::Data {

class CatalogueError : public engine::AssetError {
public:
    explicit CatalogueError(const std::string& message) : engine::AssetError(message) {}
};

} // namespace Vantorra::Data
