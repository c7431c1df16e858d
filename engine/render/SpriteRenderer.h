#pragma once
// Draws a sprite in the object's x-y plane, tinted and optionally mirrored.

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

/// How a sprite fills its size: as is, 9-sliced, or tiled.
enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;

    const std::shared_ptr<Sprite>& sprite() const { return spriteData; }
    void SetSprite(std::shared_ptr<Sprite> value) { spriteData = std::move(value); }

    /// Multiplied with the texture's colour.
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    /// Size in local units for Sliced and Tiled; Simple uses the sprite's own size.
    Vector2 size{1.0f, 1.0f};

    /// The sprite's extent around its pivot (mirrored by flipX / flipY); zero bounds without a sprite.
    Bounds localBounds() const override;

private:
    std::shared_ptr<Sprite> spriteData;
};

} // namespace engine
