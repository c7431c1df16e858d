#pragma once
// Shader name plus named properties (colours, floats, vectors, textures with scale and offset),
// keywords and a render queue. Materials are shared resources held by std::shared_ptr; the copy
// constructor makes an independent instance (what Renderer::material() hands out).
//
// Known shaders ("Standard", "Unlit", "Sprite", "Skybox/Gradient", "UI/Default") declare their
// properties with defaults, so HasProperty and the getters answer as the game expects before anything
// is set; any property set explicitly is declared from then on, whatever the shader.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

/// Render queue values: lower queues draw first.
enum class RenderQueue : int {
    Background = 1000,
    Geometry = 2000,
    AlphaTest = 2450,
    Transparent = 3000,
    Overlay = 4000
};

class Material {
public:
    /// A material using the named shader, with that shader's declared defaults.
    explicit Material(std::string shaderName = "Standard");
    /// An instance: same shader, properties and keywords; its own version history.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    std::string name;

    const std::string& shader() const { return shaderName; }
    /// Switches shader; properties already held are kept, the new shader's missing defaults added.
    void SetShader(const std::string& value);

    /// "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }
    /// "_MainTex".
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> value) { SetTexture("_MainTex", std::move(value)); }

    void SetColor(const std::string& property, const Color& value);
    /// The colour, or transparent black when the material has no such property.
    Color GetColor(const std::string& property) const;
    void SetFloat(const std::string& property, float value);
    /// The float, or 0 when the material has no such property.
    float GetFloat(const std::string& property) const;
    void SetInt(const std::string& property, int value) { SetFloat(property, static_cast<float>(value)); }
    int GetInt(const std::string& property) const { return static_cast<int>(GetFloat(property)); }
    void SetVector(const std::string& property, const Vector4& value);
    /// The vector, or zero when the material has no such property.
    Vector4 GetVector(const std::string& property) const;
    /// Null clears the slot (the property stays declared).
    void SetTexture(const std::string& property, std::shared_ptr<Texture> value);
    /// The texture, or null when unset or unknown.
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    void SetTextureScale(const std::string& property, const Vector2& value);
    /// (1, 1) unless set.
    Vector2 GetTextureScale(const std::string& property) const;
    void SetTextureOffset(const std::string& property, const Vector2& value);
    /// (0, 0) unless set.
    Vector2 GetTextureOffset(const std::string& property) const;

    /// True when the shader declares the property or it was set on this material.
    bool HasProperty(const std::string& property) const;

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords.count(keyword) != 0; }
    const std::set<std::string>& shaderKeywords() const { return keywords; }

    /// The queue this material draws in: the explicit value when set, else the shader's default.
    int renderQueue() const;
    /// -1 goes back to the shader's default.
    void SetRenderQueue(int value);

    /// Takes every property and keyword of `other` (the shader stays).
    void CopyPropertiesFromMaterial(const Material& other);

    // Read-only views for a backend binding uniforms.
    const std::map<std::string, Color>& Colors() const { return colors; }
    const std::map<std::string, float>& Floats() const { return floats; }
    const std::map<std::string, Vector4>& Vectors() const { return vectors; }
    const std::map<std::string, std::shared_ptr<Texture>>& Textures() const { return textures; }

    /// Bumped on every change.
    std::uint64_t Version() const { return version; }

private:
    void AddShaderDefaults();

    std::string shaderName;
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
    std::map<std::string, Vector4> vectors;
    std::map<std::string, std::shared_ptr<Texture>> textures;
    std::map<std::string, Vector2> textureScales;
    std::map<std::string, Vector2> textureOffsets;
    std::set<std::string> keywords;
    int queue = -1;
    std::uint64_t version = 1;
};

} // namespace engine
