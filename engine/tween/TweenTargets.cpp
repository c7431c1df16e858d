/*
 * Builds the tweens that fade, colour, move and resize interface and render objects. Each public
 * function hands a getter and a setter lambda to Bind, or to BindMaterial for materials, which
 * wraps them in a check that the target still exists, records the target and registers the tween
 * with DOTween. From then on the tween reads its start through the getter and writes each blended
 * value through the setter.
 */
#include "engine/tween/TweenTargets.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <string>

namespace engine {

namespace {

// The tween is built before the null check so that callers get a pointer they can chain on even
// without a component; that tween is killed and never registered.
template <typename T, typename C, typename Get, typename Set>
std::shared_ptr<Tweener<T>> Bind(const char* name, C* component, Get get, Set set, T end, float duration) {
    // Both lambdas capture this Ref instead of the raw pointer. Once the component is destroyed it
    // reads as empty, so the getter yields T{} and the setter writes nothing.
    Ref<C> ref(component);
    auto tween = std::make_shared<Tweener<T>>([ref, get]() -> T { return ref ? get(*ref.Get()) : T{}; },
                                              [ref, set](const T& value) {
                                                  if (ref) set(*ref.Get(), value);
                                              },
                                              end, duration);
    if (component == nullptr) {
        Log::Warning(std::string(name) + " called with no target");
        tween->Kill();
        return tween;
    }
    // The cast picks the Object base as the target's identity. With multiple inheritance a derived
    // pointer can hold a different address, so lookups by target must convert the same way.
    tween->SetTarget(static_cast<const Object*>(component));
    DOTween::Register(tween);
    return tween;
}

template <typename T, typename Get, typename Set>
std::shared_ptr<Tweener<T>> BindMaterial(const char* name, const std::shared_ptr<Material>& material, Get get,
                                         Set set, T end, float duration) {
    // Capturing the shared_ptr would keep the material alive as long as the tween. The weak_ptr
    // lets the last owner release it, and the lock inside each lambda holds it for the length of
    // that one call.
    std::weak_ptr<Material> weak = material;
    auto tween = std::make_shared<Tweener<T>>(
        [weak, get]() -> T {
            auto m = weak.lock();
            return m ? get(*m) : T{};
        },
        [weak, set](const T& value) {
            if (auto m = weak.lock()) set(*m, value);
        },
        end, duration);
    if (!material) {
        Log::Warning(std::string(name) + " called with no material");
        tween->Kill();
        return tween;
    }
    tween->SetTarget(static_cast<const void*>(material.get()));
    DOTween::Register(tween);
    return tween;
}

} // namespace

// SetAlpha clamps to 0..1, so an ease that overshoots to 1.1 shows as 1.
std::shared_ptr<Tweener<float>> DOFade(CanvasGroup* group, float endValue, float duration) {
    return Bind<float>(
        "DOFade", group, [](CanvasGroup& g) { return g.alpha(); },
        [](CanvasGroup& g, const float& v) { g.SetAlpha(v); }, endValue, duration);
}

std::shared_ptr<Tweener<float>> DOFade(Graphic* graphic, float endValue, float duration) {
    return Bind<float>(
        "DOFade", graphic, [](Graphic& g) { return g.color().a; },
        [](Graphic& g, const float& v) {
            // The colour is read again on each write, so red, green and blue changed by other code
            // during the fade survive. With v = 0.25, (1, 0, 0, 1) becomes (1, 0, 0, 0.25).
            Color c = g.color();
            c.a = v;
            g.SetColor(c);
        },
        endValue, duration);
}

std::shared_ptr<Tweener<Color>> DOColor(Graphic* graphic, Color endValue, float duration) {
    return Bind<Color>(
        "DOColor", graphic, [](Graphic& g) { return g.color(); },
        [](Graphic& g, const Color& v) { g.SetColor(v); }, endValue, duration);
}

std::shared_ptr<Tweener<float>> DOFade(SpriteRenderer* renderer, float endValue, float duration) {
    return Bind<float>(
        "DOFade", renderer, [](SpriteRenderer& r) { return r.color.a; },
        [](SpriteRenderer& r, const float& v) { r.color.a = v; }, endValue, duration);
}

std::shared_ptr<Tweener<Color>> DOColor(SpriteRenderer* renderer, Color endValue, float duration) {
    return Bind<Color>(
        "DOColor", renderer, [](SpriteRenderer& r) { return r.color; },
        [](SpriteRenderer& r, const Color& v) { r.color = v; }, endValue, duration);
}

std::shared_ptr<Tweener<Color>> DOColor(const std::shared_ptr<Material>& material, Color endValue,
                                        float duration) {
    return BindMaterial<Color>(
        "DOColor", material, [](Material& m) { return m.color(); },
        [](Material& m, const Color& v) { m.SetColor(v); }, endValue, duration);
}

std::shared_ptr<Tweener<float>> DOFade(const std::shared_ptr<Material>& material, float endValue,
                                       float duration) {
    return BindMaterial<float>(
        "DOFade", material, [](Material& m) { return m.color().a; },
        [](Material& m, const float& v) {
            // As with a Graphic, only alpha is replaced in the material's current colour.
            Color c = m.color();
            c.a = v;
            m.SetColor(c);
        },
        endValue, duration);
}

std::shared_ptr<Tweener<Vector2>> DOAnchorPos(RectTransform* rect, Vector2 endValue, float duration) {
    return Bind<Vector2>(
        "DOAnchorPos", rect, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, const Vector2& v) { r.SetAnchoredPosition(v); }, endValue, duration);
}

std::shared_ptr<Tweener<Vector2>> DOSizeDelta(RectTransform* rect, Vector2 endValue, float duration) {
    return Bind<Vector2>(
        "DOSizeDelta", rect, [](RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, const Vector2& v) { r.SetSizeDelta(v); }, endValue, duration);
}

// Both axes are written together, so an axis that should stay put needs its current value in
// endValue: from (0.3, 0) to the top is (0.3, 1).
std::shared_ptr<Tweener<Vector2>> DONormalizedPos(ScrollRect* scrollRect, Vector2 endValue, float duration) {
    return Bind<Vector2>(
        "DONormalizedPos", scrollRect, [](ScrollRect& s) { return s.normalizedPosition(); },
        [](ScrollRect& s, const Vector2& v) { s.SetNormalizedPosition(v); }, endValue, duration);
}

} // namespace engine
