#pragma once
// Tween shortcuts for UI and render components. Each is bound to its component (DOTween::Kill(c)
// reaches it, and it ends quietly once the component is destroyed); a null component gives an
// already-killed tween with a warning. Materials are bound by pointer and end quietly once the last
// owner drops the material.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tweener.h"

#include <memory>

namespace engine {

class CanvasGroup;
class Graphic;
class Material;
class RectTransform;
class ScrollRect;
class SpriteRenderer;

/// The group's alpha to `endValue` over `duration` seconds.
std::shared_ptr<Tweener<float>> DOFade(CanvasGroup* group, float endValue, float duration);
/// The graphic's colour alpha only.
std::shared_ptr<Tweener<float>> DOFade(Graphic* graphic, float endValue, float duration);
/// The graphic's whole colour (alpha included).
std::shared_ptr<Tweener<Color>> DOColor(Graphic* graphic, Color endValue, float duration);
/// The sprite renderer's colour alpha only.
std::shared_ptr<Tweener<float>> DOFade(SpriteRenderer* renderer, float endValue, float duration);
std::shared_ptr<Tweener<Color>> DOColor(SpriteRenderer* renderer, Color endValue, float duration);
/// The material's main colour ("_Color") / its alpha.
std::shared_ptr<Tweener<Color>> DOColor(const std::shared_ptr<Material>& material, Color endValue,
                                        float duration);
std::shared_ptr<Tweener<float>> DOFade(const std::shared_ptr<Material>& material, float endValue,
                                       float duration);
/// The rect's anchored position.
std::shared_ptr<Tweener<Vector2>> DOAnchorPos(RectTransform* rect, Vector2 endValue, float duration);
/// The rect's size beyond its anchors.
std::shared_ptr<Tweener<Vector2>> DOSizeDelta(RectTransform* rect, Vector2 endValue, float duration);
/// The scroll view's normalized position (0 = left / bottom, 1 = right / top).
std::shared_ptr<Tweener<Vector2>> DONormalizedPos(ScrollRect* scrollRect, Vector2 endValue, float duration);

} // namespace engine
