#pragma once
// Materials by asset path ("materials/boxes/Box_Classic" reads assets/materials/boxes/Box_Classic.json).
//
// A material file names its shader and sets properties:
//   {"shader": "Standard", "colors": {"_Color": "#C8102E"}, "floats": {"_Glossiness": 0.3},
//    "textures": {"_MainTex": "sprites/icons/box"}}
// Texture entries are sprite paths (their sprite's texture is used). Each path is loaded once and
// shared: renderers that must change a material take their own instance (Renderer::material()).
// A missing file reads as none (warned); a malformed one throws AssetError naming the file.
// Main thread only.

#include "engine/render/Material.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

class MaterialAssets {
public:
    MaterialAssets() = delete;

    /// The file a material path reads from, or none (missing, unsafe, not under "materials/").
    static std::optional<std::string> ResolveFile(const std::string& materialPath);
    static bool Exists(const std::string& materialPath);
    /// The shared material; none when the file is missing; throws AssetError when it is malformed.
    static std::shared_ptr<Material> Load(const std::string& materialPath);
    /// Builds a material from a parsed document; throws AssetError naming `fileName`.
    static std::shared_ptr<Material> FromJson(const std::string& text, const std::string& fileName);
    static void ClearCache();
};

} // namespace engine
