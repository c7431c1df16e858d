/*
 * Keeps two colours apart on each graphic: the vertex colour, whose changes raise the mesh
 * version, and the renderer tint, which changes without touching the mesh. A cross-fade only
 * records its endpoints; Update then moves the tint along them, and RendererTint reads the result
 * with the group alpha applied. Mesh building and hit testing both work from the RectTransform and
 * yield nothing without one.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Graphic::~Graphic() = default;

void Graphic::SetColor(const Color& value) {
    // Setting an equal colour leaves the version alone, so a mesh cached by version stays valid.
    if (colorValue.r == value.r && colorValue.g == value.g && colorValue.b == value.b &&
        colorValue.a == value.a)
        return;
    colorValue = value;
    SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> value) {
    materialValue = std::move(value);
    SetVerticesDirty();
}
void Graphic::SetMaterialName(std::string value) {
    materialNameValue = std::move(value);
    SetVerticesDirty();
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t != nullptr; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    Color goal = target;
    if (!useAlpha) goal.a = tint.a;
    // Only positive durations get past this point, which keeps the division in Update well
    // defined.
    if (duration <= 0 || !gameObject()->activeInHierarchy()) {
        fading = false;
        tint = goal;
        return;
    }
    // Starting from the current tint lets a new fade take over a running one without a jump.
    fadeFrom = tint;
    fadeTo = goal;
    fadeDuration = duration;
    fadeElapsed = 0;
    fadeUnscaled = ignoreTimeScale;
    fading = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color goal = tint;
    goal.a = alpha;
    CrossFadeColor(goal, duration, ignoreTimeScale, true);
}

void Graphic::SetRendererColor(const Color& value) {
    // A fade left running would overwrite this tint in the next Update.
    fading = false;
    tint = value;
}

Color Graphic::RendererTint() const {
    Color c = tint;
    c.a *= CanvasGroup::EffectiveAlpha(transform());
    return c;
}

void Graphic::Update() {
    if (!fading) return;
    fadeElapsed += fadeUnscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Clamping absorbs overshoot: 0.25 s into a 0.2 s fade gives 1.25, cut to 1, so the fade ends
    // on its target.
    const float t = Mathf::Clamp01(fadeElapsed / fadeDuration);
    tint = Color::Lerp(fadeFrom, fadeTo, t);
    if (t >= 1.0f) fading = false;
}

void Graphic::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    const Rect r = rt->rect();
    auto v = [&](float x, float y, float u, float w) {
        return UIVertex{Vector3(x, y, 0), colorValue, Vector2(u, w)};
    };
    mesh.AddQuad(v(r.xMin(), r.yMin(), 0, 0), v(r.xMin(), r.yMax(), 0, 1), v(r.xMax(), r.yMax(), 1, 1),
                 v(r.xMax(), r.yMin(), 1, 0));
}

bool Graphic::Raycast(const Vector2& screenPoint, const IUICameraProjector* camera) const {
    const RectTransform* rt = rectTransform();
    return rt != nullptr && RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, camera);
}

} // namespace engine
