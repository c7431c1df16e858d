/*
 * Materials are built from JSON files and shared through a cache keyed by asset path. Load checks
 * the cache, resolves the path to a file, reads it and hands the text to FromJson, which starts
 * from a shader and applies the colour, float and texture sections in turn. Only a fully built
 * material reaches the cache, so a missing or malformed file is tried again on the next call.
 */
#include "engine/assets/MaterialAssets.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAssets.h"
#include "engine/core/Log.h"
#include "engine/math/ColorUtility.h"

#include <map>

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<Material>>& Cache() {
    static std::map<std::string, std::shared_ptr<Material>> cache;
    return cache;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

std::optional<std::string> MaterialAssets::ResolveFile(const std::string& materialPath) {
    // The prefix is tested first, so a path outside the materials folder yields none without the
    // warning Resolve gives for a refused path.
    if (!Resources::IsSafeRelativePath(materialPath) || !StartsWith(materialPath, "materials/")) return std::nullopt;
    return Resources::Resolve(materialPath, {".json"});
}

bool MaterialAssets::Exists(const std::string& materialPath) { return ResolveFile(materialPath).has_value(); }

std::shared_ptr<Material> MaterialAssets::FromJson(const std::string& text, const std::string& fileName) {
    const auto json = Resources::ParseJson(text, fileName);
    // Throws on every call, and the code below depends on that: after a failed check nothing stops
    // the conversion that follows.
    auto fail = [&](const std::string& where, const std::string& problem) -> void {
        throw AssetError(fileName + ": " + where + ": " + problem);
    };
    if (!json.is_object()) fail("(document)", "expected an object");
    // Stays in force when the document has no "shader" key; a key of the wrong type is an error
    // instead.
    std::string shader = "Standard";
    if (auto it = json.find("shader"); it != json.end()) {
        if (!it->is_string()) fail("shader", "expected text");
        shader = it->get<std::string>();
    }
    auto material = std::make_shared<Material>(shader);
    // Returns a pointer into the parsed document, valid while `json` lives, or null for an absent
    // section, which then sets nothing.
    auto section = [&](const char* key) -> const nlohmann::ordered_json* {
        auto it = json.find(key);
        if (it == json.end()) return nullptr;
        if (!it->is_object()) fail(key, "expected an object of properties");
        return &*it;
    };
    if (const auto* colors = section("colors"))
        for (const auto& [property, value] : colors->items()) {
            Color colour;
            // The type test must come first: get<std::string>() on a number would throw the JSON
            // library's own exception instead of an AssetError naming the property.
            if (!value.is_string() || !ColorUtility::TryParseHtmlString(value.get<std::string>(), colour))
                fail(std::string("colors.") + property, "expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\"");
            material->SetColor(property, colour);
        }
    if (const auto* floats = section("floats"))
        for (const auto& [property, value] : floats->items()) {
            if (!value.is_number()) fail(std::string("floats.") + property, "expected a number");
            material->SetFloat(property, value.get<float>());
        }
    if (const auto* textures = section("textures"))
        for (const auto& [property, value] : textures->items()) {
            if (!value.is_string()) fail(std::string("textures.") + property, "expected a sprite path");
            auto sprite = SpriteAssets::Load(value.get<std::string>());
            if (!sprite) fail(std::string("textures.") + property, "sprite '" + value.get<std::string>() + "' not found");
            // The material takes only the sprite's texture; the sprite's rectangle is not passed
            // on.
            material->SetTexture(property, sprite->texture());
        }
    material->name = fileName;
    return material;
}

std::shared_ptr<Material> MaterialAssets::Load(const std::string& materialPath) {
    if (auto it = Cache().find(materialPath); it != Cache().end()) return it->second;
    auto file = ResolveFile(materialPath);
    if (!file) {
        Log::Warning("MaterialAssets: material '" + materialPath + "' not found");
        return nullptr;
    }
    auto text = Resources::LoadText(materialPath + ".json");
    // The file was found just above, so failing here means it could not be read, which is reported
    // as an error rather than as a missing material.
    if (!text) throw AssetError(*file + ": cannot read material file");
    auto material = FromJson(*text, *file);
    // Replaces the file name set by FromJson with the path callers asked for.
    material->name = materialPath;
    Cache()[materialPath] = material;
    return material;
}

// Drops only the cache's own references: a material still held elsewhere lives on, and the next
// Load builds a separate one.
void MaterialAssets::ClearCache() { Cache().clear(); }

} // namespace engine
