#pragma once
// Small builders for paint tests: flat quads with a chosen UV rectangle, sections that paint into a
// shared texture, a palette.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/paint/ColourCounter.h"
#include "engine/paint/PaletteColour.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

#include <memory>
#include <string>

namespace painttest {

/// A 1 × 1 quad in the XY plane from (0, 0) to (1, 1), facing -Z, its UVs filling `uv`.
inline std::shared_ptr<engine::Mesh> MakeQuad(const engine::Rect& uv = engine::Rect(0, 0, 1, 1)) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetUVs({{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height},
                  {uv.x, uv.y + uv.height}});
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    return mesh;
}

struct Section {
    engine::GameObject* object = nullptr;
    engine::Paintable* paintable = nullptr;
    engine::PaintableTexture* albedo = nullptr;
    engine::ColourCounter* counter = nullptr;
};

/// A section at `position` whose albedo channel (group 0) is `size`² texels, counted by a counter.
inline Section MakeSection(const std::string& name, const engine::Vector3& position,
                           const std::shared_ptr<engine::Mesh>& mesh, int size = 64) {
    Section s;
    // Deferred wake-up, so the channel creates its texture at the size set below.
    engine::Scene::BuildScope scope(*engine::Scene::Current());
    s.object = engine::GameObject::Create(name);
    s.object->transform()->SetPosition(position);
    s.paintable = s.object->AddComponent<engine::Paintable>();
    s.paintable->SetMesh(mesh);
    s.albedo = s.object->AddComponent<engine::PaintableTexture>(0, "_MainTex");
    s.albedo->width = size;
    s.albedo->height = size;
    s.counter = s.object->AddComponent<engine::ColourCounter>();
    s.counter->SetPaintableTexture(s.albedo);
    s.counter->SetMesh(mesh);
    return s;
}

inline engine::PaletteColour* MakeColour(const std::string& name, const engine::Color& colour) {
    return engine::GameObject::Create(name)->AddComponent<engine::PaletteColour>(colour);
}

} // namespace painttest
