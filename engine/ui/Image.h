#pragma once
// Draws a sprite: stretched over the rect (Simple, optionally keeping the sprite's aspect), as a
// nine-slice (Sliced, using the sprite border) or partly (Filled: horizontally, vertically or as a
// radial wipe, `fillAmount` of it from `fillOrigin`). Without a sprite it draws its colour over the
// rect. The sprite is only held here; the renderer resolves its texture and metrics.

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UISpriteInfo.h"

#include <functional>
#include <memory>

namespace engine {

class Sprite;
class Texture2D;
class Camera;
class Material;

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// fillOrigin values per method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    using SpriteInfoResolver = std::function<bool(const Sprite& sprite, UISpriteInfo& info)>;

    const std::shared_ptr<Sprite>& sprite() const { return spriteValue; }
    void SetSprite(std::shared_ptr<Sprite> value);
    /// Drawn instead of `sprite` while set (sprite-swap transitions use it).
    const std::shared_ptr<Sprite>& overrideSprite() const { return overrideValue; }
    void SetOverrideSprite(std::shared_ptr<Sprite> value);
    /// overrideSprite when set, else sprite.
    const std::shared_ptr<Sprite>& activeSprite() const {
        return overrideValue ? overrideValue : spriteValue;
    }

    Type type() const { return typeValue; }
    void SetType(Type value);
    FillMethod fillMethod() const { return fillMethodValue; }
    void SetFillMethod(FillMethod value);
    int fillOrigin() const { return fillOriginValue; }
    void SetFillOrigin(int value);
    /// Portion shown by a Filled image, clamped to 0..1.
    float fillAmount() const { return fillAmountValue; }
    void SetFillAmount(float value);
    /// Radial fills sweep clockwise when true (default).
    bool fillClockwise() const { return fillClockwiseValue; }
    void SetFillClockwise(bool value);
    /// Sliced images draw their centre part when true (default).
    bool fillCenter() const { return fillCenterValue; }
    void SetFillCenter(bool value);
    /// Simple and Filled images keep the sprite's aspect inside the rect, placed by the pivot.
    bool preserveAspect() const { return preserveAspectValue; }
    void SetPreserveAspect(bool value);
    /// Scales the sprite border of Sliced images (default 1).
    float pixelsPerUnitMultiplier() const { return ppuMultiplier; }
    void SetPixelsPerUnitMultiplier(float value);

    /// The active sprite's metrics from the installed resolver (defaults when none or no sprite).
    UISpriteInfo ActiveSpriteInfo() const;
    /// Sprite pixels per canvas unit (sprite ppu over the canvas's reference ppu).
    float pixelsPerUnit() const;
    /// Sizes the rect to the sprite's size in canvas units (anchors collapsed to anchorMin).
    void SetNativeSize();

    /// Installed once by the renderer; replaces any earlier one.
    static void SetSpriteInfoResolver(SpriteInfoResolver resolver);

    void PopulateMesh(UIMesh& mesh) const override;

    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }

private:
    Rect DrawingRect(const UISpriteInfo& info) const;
    void PopulateSimple(UIMesh& mesh, const Rect& r, const Rect& uv) const;
    void PopulateSliced(UIMesh& mesh, const Rect& r, const UISpriteInfo& info) const;
    void PopulateFilled(UIMesh& mesh, const Rect& r, const Rect& uv) const;

    std::shared_ptr<Sprite> spriteValue;
    std::shared_ptr<Sprite> overrideValue;
    Type typeValue = Type::Simple;
    FillMethod fillMethodValue = FillMethod::Radial360;
    int fillOriginValue = 0;
    float fillAmountValue = 1.0f;
    bool fillClockwiseValue = true;
    bool fillCenterValue = true;
    bool preserveAspectValue = false;
    float ppuMultiplier = 1.0f;

    static inline SpriteInfoResolver resolver;
};

} // namespace engine
