/*
 * Stores a material's shader name and its properties in maps keyed by property name, one map per
 * value type. A built-in table gives known shaders their starting properties and render queue; the
 * constructor, SetShader and CopyPropertiesFromMaterial use it to fill gaps without replacing
 * values already set. Setters raise a version counter, so a holder of an earlier count can tell
 * that something changed. Getters do not insert: an absent property yields a neutral value.
 */
#include "engine/render/Material.h"

#include <vector>

namespace engine {

namespace {

// Texture entries are names only; they are registered with a null texture so that HasProperty
// reports them.
struct ShaderDefaults {
    std::vector<std::pair<const char*, Color>> colors;
    std::vector<std::pair<const char*, float>> floats;
    std::vector<const char*> textures;
    int queue;
};

// Returns a pointer to a static table, valid for the rest of the program, or null for an unknown
// shader name. Matching is exact and case-sensitive.
const ShaderDefaults* DefaultsFor(const std::string& shader) {
    static const ShaderDefaults standard{
        {{"_Color", Color::white()}, {"_EmissionColor", Color::black()}},
        {{"_Metallic", 0.0f},
         {"_Glossiness", 0.5f},
         {"_BumpScale", 1.0f},
         {"_Cutoff", 0.5f},
         {"_OcclusionStrength", 1.0f}},
        {"_MainTex", "_MetallicGlossMap", "_BumpMap", "_Normal", "_EmissionMap", "_OcclusionMap"},
        static_cast<int>(RenderQueue::Geometry)};
    static const ShaderDefaults unlit{
        {{"_Color", Color::white()}}, {}, {"_MainTex"}, static_cast<int>(RenderQueue::Geometry)};
    static const ShaderDefaults sprite{
        {{"_Color", Color::white()}}, {}, {"_MainTex"}, static_cast<int>(RenderQueue::Transparent)};
    static const ShaderDefaults skyGradient{{{"_Color1", Color::white()}, {"_Color2", Color::white()}},
                                            {{"_Exponent", 1.0f}},
                                            {},
                                            static_cast<int>(RenderQueue::Background)};
    if (shader == "Standard") return &standard;
    if (shader == "Unlit") return &unlit;
    if (shader == "Sprite" || shader == "UI/Default") return &sprite;
    if (shader == "Skybox/Gradient") return &skyGradient;
    return nullptr;
}

} // namespace

Material::Material(std::string shader) : shaderName(std::move(shader)) {
    AddShaderDefaults();
}

// The version is not among the copied members, so a copy does not carry on the source's count.
Material::Material(const Material& other)
    : name(other.name), shaderName(other.shaderName), colors(other.colors), floats(other.floats),
      vectors(other.vectors), textures(other.textures), textureScales(other.textureScales),
      textureOffsets(other.textureOffsets), keywords(other.keywords), queue(other.queue) {}

// emplace leaves existing keys alone, so a _Color already set to red stays red and only missing
// properties are added. Unknown shaders add nothing.
void Material::AddShaderDefaults() {
    const ShaderDefaults* defaults = DefaultsFor(shaderName);
    if (defaults == nullptr) return;
    for (const auto& [key, value] : defaults->colors)
        colors.emplace(key, value);
    for (const auto& [key, value] : defaults->floats)
        floats.emplace(key, value);
    for (const char* key : defaults->textures)
        textures.emplace(key, nullptr);
}

// Properties of the previous shader are kept, even those the new one does not list. A queue set
// explicitly also stays.
void Material::SetShader(const std::string& value) {
    shaderName = value;
    AddShaderDefaults();
    ++version;
}

void Material::SetColor(const std::string& property, const Color& value) {
    // The version rises even if the value is equal to the old one.
    colors[property] = value;
    ++version;
}

Color Material::GetColor(const std::string& property) const {
    auto it = colors.find(property);
    return it != colors.end() ? it->second : Color::clear();
}

void Material::SetFloat(const std::string& property, float value) {
    floats[property] = value;
    ++version;
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats.find(property);
    return it != floats.end() ? it->second : 0.0f;
}

void Material::SetVector(const std::string& property, const Vector4& value) {
    vectors[property] = value;
    ++version;
}

Vector4 Material::GetVector(const std::string& property) const {
    auto it = vectors.find(property);
    return it != vectors.end() ? it->second : Vector4::zero();
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> value) {
    textures[property] = std::move(value);
    ++version;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
    auto it = textures.find(property);
    return it != textures.end() ? it->second : nullptr;
}

void Material::SetTextureScale(const std::string& property, const Vector2& value) {
    textureScales[property] = value;
    // Registers the texture name so HasProperty finds it, without disturbing a texture already
    // assigned.
    textures.emplace(property, nullptr);
    ++version;
}

Vector2 Material::GetTextureScale(const std::string& property) const {
    auto it = textureScales.find(property);
    return it != textureScales.end() ? it->second : Vector2::one();
}

void Material::SetTextureOffset(const std::string& property, const Vector2& value) {
    textureOffsets[property] = value;
    textures.emplace(property, nullptr);
    ++version;
}

Vector2 Material::GetTextureOffset(const std::string& property) const {
    auto it = textureOffsets.find(property);
    return it != textureOffsets.end() ? it->second : Vector2::zero();
}

// Tests for the key, not the value, so a texture slot holding null counts as present.
bool Material::HasProperty(const std::string& property) const {
    return colors.count(property) || floats.count(property) || vectors.count(property) ||
           textures.count(property);
}

void Material::EnableKeyword(const std::string& keyword) {
    // Only a real change counts: enabling a keyword twice raises the version once.
    if (keywords.insert(keyword).second) ++version;
}

void Material::DisableKeyword(const std::string& keyword) {
    if (keywords.erase(keyword)) ++version;
}

int Material::renderQueue() const {
    // A negative queue means none was set, so the shader's default applies, or Geometry for an
    // unknown shader.
    if (queue >= 0) return queue;
    const ShaderDefaults* defaults = DefaultsFor(shaderName);
    return defaults ? defaults->queue : static_cast<int>(RenderQueue::Geometry);
}

void Material::SetRenderQueue(int value) {
    // Any negative value, such as -5, is stored as -1 and returns the material to its shader's
    // queue.
    queue = value < 0 ? -1 : value;
    ++version;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    // Copying onto itself would change nothing, so the version is left alone too.
    if (&other == this) return;
    colors = other.colors;
    floats = other.floats;
    vectors = other.vectors;
    textures = other.textures;
    textureScales = other.textureScales;
    textureOffsets = other.textureOffsets;
    keywords = other.keywords;
    // The shader, name and queue stay this material's own. The assignments above replaced whole
    // maps, so properties this shader expects but the source lacked are put back at their
    // defaults.
    AddShaderDefaults();
    ++version;
}

} // namespace engine
