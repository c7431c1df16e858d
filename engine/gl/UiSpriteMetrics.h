#pragma once
// Tells interface images what they need of a sprite (size, texture area, border, density), since
// the interface layer does not know the renderer's Sprite class.

namespace engine {

class Sprite;
struct UISpriteInfo;

class UiSpriteMetrics {
public:
    /// Fills `info` from `sprite`; false when the sprite has no texture.
    static bool Describe(const Sprite& sprite, UISpriteInfo& info);
    /// Installs Describe as the Image sprite resolver (every render backend calls it when made).
    static void Install();
};

} // namespace engine
