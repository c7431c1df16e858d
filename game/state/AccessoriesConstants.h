#pragma once
// Defaults of the accessories and of the brush's paint finish, held by the accessories library.

#include "game/state/CatalogueReader.h"

#include "engine/math/Vector3.h"

#include <string>

namespace Vantorra::Data {

struct AccessoriesConstants {
    /// The laces and shoe box unlocked and selected by default (and selected again at each lacing and
    /// boxing stage).
    std::string defaultUnlockedLacesId;
    std::string defaultUnlockedShoeBoxId;
    /// Texture paths and scale of the brush's metallic and normal tiling when no premium paint is chosen.
    std::string defaultBrushMetallicTexture;
    std::string defaultBrushNormalTexture;
    engine::Vector3 defaultBrushTextureScale = engine::Vector3::one();
    /// Which of a section's paint textures is albedo, metallic and normal.
    int albedoGroup = 0;
    int metallicGroup = 1;
    int normalGroup = 2;
    /// Prefix of the localisation keys of the accessory kinds' plural nouns.
    std::string localizationPrefix = "AccessoryTypes/";

    /// Fills the record from the library's "constants" member.
    void Read(const CatalogueReader& reader) {
        reader.Read("defaultUnlockedLacesId", defaultUnlockedLacesId);
        reader.Read("defaultUnlockedShoeBoxId", defaultUnlockedShoeBoxId);
        reader.Read("defaultBrushMetallicTexture", defaultBrushMetallicTexture);
        reader.Read("defaultBrushNormalTexture", defaultBrushNormalTexture);
        reader.Read("defaultBrushTextureScale", defaultBrushTextureScale);
        reader.Read("albedoGroup", albedoGroup);
        reader.Read("metallicGroup", metallicGroup);
        reader.Read("normalGroup", normalGroup);
        reader.Read("localizationPrefix", localizationPrefix);
    }
};

} // namespace Vantorra::Data
