#pragma once
// Base of everything the interface draws. A graphic has a colour, takes part in raycasts when
// raycastTarget is set, and fills a mesh in its RectTransform's local space. Its canvas draws
// graphics in hierarchy order (parents first, then children in sibling order), so later siblings
// are drawn on top and are hit first.
//
// The renderer tint (the state colour a Selectable cross-fades to) is kept apart from `color`, as
// the game code sets both independently. The colour the renderer multiplies the mesh with is
// RendererTint(): that tint with its alpha times the effective CanvasGroup alpha.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIMesh.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Canvas;
class Material;
class RectTransform;
class IUICameraProjector;

class Graphic : public Behaviour {
public:
    ~Graphic() override;

    const Color& color() const { return colorValue; }
    void SetColor(const Color& value);
    /// Whether raycasts (pointer events) can hit this graphic.
    bool raycastTarget() const { return raycastTargetValue; }
    void SetRaycastTarget(bool value) { raycastTargetValue = value; }
    /// Optional material; the renderer's default UI material is used when neither is set.
    const std::shared_ptr<Material>& material() const { return materialValue; }
    void SetMaterial(std::shared_ptr<Material> value);
    const std::string& materialName() const { return materialNameValue; }
    void SetMaterialName(std::string value);

    RectTransform* rectTransform() const;
    /// The nearest enabled canvas on this object or above; nullptr when there is none.
    Canvas* canvas() const;

    /// Cross-fades the renderer tint to `target` over `duration` seconds (unscaled time when
    /// ignoreTimeScale); with useAlpha false the alpha is kept. Duration 0 sets it at once.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    /// Cross-fades only the alpha of the renderer tint.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    const Color& rendererColor() const { return tint; }
    void SetRendererColor(const Color& value);
    /// What the renderer multiplies vertex colours with (tint and CanvasGroup alpha).
    Color RendererTint() const;

    /// Fills `mesh` (cleared first) in local space; the base draws the rect in `color`.
    virtual void PopulateMesh(UIMesh& mesh) const;
    /// Whether a screen point inside this graphic's rect counts as a hit (subclasses may refine).
    virtual bool Raycast(const Vector2& screenPoint, const IUICameraProjector* camera) const;
    /// Bumped whenever the mesh may have changed; renderers compare it to cache meshes.
    std::uint64_t meshVersion() const { return version; }
    void SetVerticesDirty() { ++version; }

    void Update() override;

protected:
    Graphic() = default;

private:
    Color colorValue = Color::white();
    bool raycastTargetValue = true;
    std::shared_ptr<Material> materialValue;
    std::string materialNameValue;
    std::uint64_t version = 1;

    Color tint = Color::white();
    Color fadeFrom;
    Color fadeTo;
    float fadeDuration = 0;
    float fadeElapsed = 0;
    bool fading = false;
    bool fadeUnscaled = true;
};

} // namespace engine
