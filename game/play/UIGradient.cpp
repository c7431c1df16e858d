/*
 * Builds a one-quad mesh whose corner colours blend from bottom to top; changing the colours only
 * marks the mesh dirty, and PopulateMesh reads them when it is rebuilt.
 */
#include "game/play/UIGradient.h"

#include "engine/ui/RectTransform.h"

namespace Vantorra::Game {

void UIGradient::SetColours(const engine::Color& top, const engine::Color& bottom) {
    color1 = top;
    color2 = bottom;
    Refresh();
}

void UIGradient::PopulateMesh(engine::UIMesh& mesh) const {
    // Cleared before the rectangle check, so a missing rectangle leaves an empty mesh, not the
    // previous quad.
    mesh.Clear();
    const engine::RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    const engine::Rect r = rt->rect();
    const engine::Color top = color1 * color();
    const engine::Color bottom = color2 * color();
    auto v = [](float x, float y, const engine::Color& c, float u, float w) {
        return engine::UIVertex{engine::Vector3(x, y, 0.0f), c, engine::Vector2(u, w)};
    };
    mesh.AddQuad(v(r.xMin(), r.yMin(), bottom, 0, 0), v(r.xMin(), r.yMax(), top, 0, 1),
                 v(r.xMax(), r.yMax(), top, 1, 1), v(r.xMax(), r.yMin(), bottom, 1, 0));
}

} // namespace Vantorra::Game
