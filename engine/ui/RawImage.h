#pragma once
// Draws a texture (not a sprite) over the rect, showing the part of it given by uvRect.

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

class Texture2D;

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture2D>& texture() const { return textureValue; }
    void SetTexture(std::shared_ptr<Texture2D> value);
    /// Normalized texture area drawn (default the whole texture).
    const Rect& uvRect() const { return uvRectValue; }
    void SetUvRect(const Rect& value);

    void PopulateMesh(UIMesh& mesh) const override;

private:
    std::shared_ptr<Texture2D> textureValue;
    Rect uvRectValue{0, 0, 1, 1};
};

} // namespace engine
