#pragma once
// The three file names of a design's textures (albedo, metallic, normal), relative to the persistent
// data folder.

#include <string>

namespace Vantorra::Game {

struct SavedShoeTexturePaths {
    std::string AlbedoFilePath;
    std::string MetallicFilePath;
    std::string NormalFilePath;
};

} // namespace Vantorra::Game
