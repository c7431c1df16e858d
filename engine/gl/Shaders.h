#pragma once
// Sources of the built-in programs, in the GLES 3.0 dialect (ShaderDialect adapts them for desktop).

namespace engine::shaders {

/// Lit meshes: albedo map x colour over the base colour, metallic/smoothness map, normal map, one
/// key and one fill directional light plus ambient.
extern const char* const StandardVertex;
extern const char* const StandardFragment;
/// Texture x colour x vertex colour, no lighting (Unlit, Sprite, particles).
extern const char* const UnlitVertex;
extern const char* const UnlitFragment;
/// Vertical two-colour gradient over the viewport (sky).
extern const char* const GradientVertex;
extern const char* const GradientFragment;
/// Interface quads in pixel space: texture x vertex colour (coverage-only glyph atlases in the red channel
/// through uAlphaOnly).
extern const char* const UiVertex;
extern const char* const UiFragment;

} // namespace engine::shaders
