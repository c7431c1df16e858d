#include "content/scene/LevelSceneBuilder.h"

#include "content/scene/BoxingSceneBuilder.h"

#include "content/brushes/BrushPrefabs.h"
#include "content/shoes/ShoePrefabs.h"
#include "game/play/BoxingController.h"
#include "game/play/BoxingStateController.h"
#include "game/play/LacingStateController.h"
#include "game/play/LevelManager.h"
#include "game/play/PaintBrushController.h"
#include "game/play/PaintManager.h"
#include "game/play/PaintingStateController.h"
#include "game/play/SectionSelector.h"
#include "game/play/SelfCenteredBrush.h"
#include "game/play/Shoe.h"
#include "game/play/ShoeGestureManager.h"
#include "game/state/AccessoriesConstants.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/paint/HitBetween.h"
#include "engine/paint/PaintDecal.h"
#include "engine/paint/PaintSphere.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

#include <cmath>
#include <memory>
#include <vector>

namespace Vantorra::Content {

using namespace engine;

namespace {

// The brush tip marker: a small UV sphere, so the player sees where paint lands.
std::shared_ptr<Mesh> TipMesh(float radius) {
    constexpr int rings = 8;
    constexpr int segments = 12;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<int> triangles;
    for (int r = 0; r <= rings; ++r) {
        const float theta = Mathf::PI * static_cast<float>(r) / rings;
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(s) / segments;
            const Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            normals.push_back(n);
            vertices.push_back(n * radius);
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const int a = r * (segments + 1) + s;
            const int b = a + segments + 1;
            triangles.insert(triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

GameObject* Child(const char* name, Transform* parent, const Vector3& localPosition = Vector3(0, 0, 0)) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(localPosition);
    return object;
}

Transform* Edge(const char* name, Transform* parent, const Vector3& localPosition) {
    return Child(name, parent, localPosition)->transform();
}

template <typename TEmitter>
TEmitter* Emitter(const char* name, Transform* parent, int group, const Color& colour) {
    auto* emitter = Child(name, parent)->AddComponent<TEmitter>();
    emitter->group = group;
    emitter->color = colour;
    return emitter;
}

// Metallic and normal emitters lay down "no metal" and a flat surface unless a premium paint sets
// their tiles; only the albedo emitters take the chosen colour.
const Color NoMetal(0, 0, 0, 1);
const Color FlatNormal(0.5f, 0.5f, 1, 1);

// The light rays behind the shoe when it is shown off (the design's scan, the finished box): a soft
// sunburst of warm light, drawn once into a texture. Starts hidden; the level fades it in and out.
SpriteRenderer* BuildRays(Transform* parent) {
    constexpr int size = 256;
    constexpr int beams = 14;
    auto texture = std::make_shared<Texture2D>(size, size);
    std::vector<Color32> pixels(static_cast<std::size_t>(size * size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            const float radius = std::sqrt(dx * dx + dy * dy);
            const float angle = std::atan2(dy, dx);
            const float beam = std::pow(0.5f + 0.5f * std::cos(angle * beams), 4.0f);
            const float falloff = Mathf::Clamp01(1.0f - radius) * Mathf::Clamp01(radius * 4.0f);
            const float glow = Mathf::Clamp01(1.0f - radius * 1.6f) * 0.35f;
            const float alpha = Mathf::Clamp01(beam * falloff * 0.8f + glow);
            pixels[static_cast<std::size_t>(y * size + x)] = Color32(255, 246, 214, Color32::ToByte(alpha));
        }
    }
    texture->SetPixels32(pixels);
    texture->Apply();
    texture->wrapMode = TextureWrapMode::Clamp;
    // Two metres across, a metre behind the shoe's stage: behind the finished box too, which is
    // presented further back than the shoe stands.
    constexpr float across = 2.1f;
    auto sprite = Sprite::Create(texture, Rect(0, 0, size, size), Vector2(0.5f, 0.5f), size / across);
    GameObject* object = Child("Rays", parent, LevelSceneBuilder::ShoeCentre + Vector3(0.0f, 0.02f, 1.0f));
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->color = Color(1, 1, 1, 0);
    object->SetActive(false);
    return renderer;
}

Game::SelfCenteredBrush* BuildBrush(Transform* parent) {
    const Data::AccessoriesConstants groups{};
    GameObject* root = Child(LevelSceneBuilder::BrushName, parent,
                             LevelSceneBuilder::ShoeCentre + Vector3(0, LevelSceneBuilder::BrushHalfHeight, -0.15f));
    auto* brush = root->AddComponent<Game::SelfCenteredBrush>();
    // The geometry is at real-world scale (a shoe is 0.3 long, about a metre from the camera), so
    // every length the brush works with is a fraction of a shoe, not of a room.
    // The finger's world point lies at the depth of the shoe's near side: a drag of N pixels then moves
    // the tip N pixels on screen (times the catalogue's drag factor).
    brush->fingerDepth = LevelSceneBuilder::BrushFingerDepth;
    // The camera looks along +z: a negative offset keeps the tip a few millimetres in front of the
    // surface, where the player sees it; the paint segment below reaches through to the surface.
    brush->tipOffset = -0.004f;
    // The hover rays look for the shoe only: the boxing stage's box stands in the same scene, and its
    // lid would otherwise catch the tip in front of the shoe.
    const int shoeLayer = LayerMask::NameToLayer(Game::Shoe::ShoeLayerName);
    if (shoeLayer >= 0) brush->paintMask = LayerMask::GetMask(Game::Shoe::ShoeLayerName);
    // A new touch counts as far from the brush at about a third of a shoe's length.
    brush->minDistanceToTeleport = 0.12f;
    // About a pixel and a half of tip travel per frame in the default window: a slow, careful stroke
    // still counts as moving, a resting finger does not.
    brush->stillDistance = 0.001f;
    // A brisk stroke (a shoe's length in about a second) plays the loop sound at full volume.
    brush->fullVolumeDistance = 0.02f;

    GameObject* tilt = Child("Tilt", root->transform());
    brush->rotationTarget = tilt->transform();
    brush->visualContainer = Child("Visual", tilt->transform())->transform();
    brush->textureScalingReference = Child("TextureScale", tilt->transform())->transform();

    // The reach of the brush shows as a faint glass bubble: the paint under it stays in sight.
    auto tipMaterial = std::make_shared<Material>("Standard");
    tipMaterial->SetColor(Color(0.85f, 0.92f, 1.0f, 0.16f));
    tipMaterial->SetFloat("_Glossiness", 0.9f);
    tipMaterial->SetRenderQueue(static_cast<int>(RenderQueue::Transparent));
    GameObject* ring = Child("RadiusIndicator", tilt->transform());
    ring->AddComponent<MeshFilter>()->SetSharedMesh(TipMesh(0.5f));
    ring->AddComponent<MeshRenderer>()->SetSharedMaterial(tipMaterial);
    brush->radiusIndicator = ring->transform();
    GameObject* dot = Child("SelectionDot", tilt->transform());
    dot->AddComponent<MeshFilter>()->SetSharedMesh(TipMesh(0.006f));
    auto dotMaterial = std::make_shared<Material>("Standard");
    dotMaterial->SetColor(Color(1.0f, 0.8f, 0.2f, 1));
    dot->AddComponent<MeshRenderer>()->SetSharedMaterial(dotMaterial);
    dot->SetActive(false);
    brush->selectionDot = dot;

    GameObject* spheres = Child("DefaultBrush", root->transform());
    brush->defaultBrush = spheres;
    brush->albedoPaintSphere = Emitter<PaintSphere>("AlbedoSphere", spheres->transform(), groups.albedoGroup, Color::white());
    brush->metallicPaintSphere = Emitter<PaintSphere>("MetallicSphere", spheres->transform(), groups.metallicGroup, NoMetal);
    brush->normalPaintSphere = Emitter<PaintSphere>("NormalSphere", spheres->transform(), groups.normalGroup, FlatNormal);
    GameObject* decals = Child("DecalBrush", root->transform());
    brush->decalBrush = decals;
    brush->albedoPaintDecal = Emitter<PaintDecal>("AlbedoDecal", decals->transform(), groups.albedoGroup, Color::white());
    brush->metallicPaintDecal = Emitter<PaintDecal>("MetallicDecal", decals->transform(), groups.metallicGroup, NoMetal);
    brush->normalPaintDecal = Emitter<PaintDecal>("NormalDecal", decals->transform(), groups.normalGroup, FlatNormal);
    decals->SetActive(false);

    // Paint lands where the segment through the tip first meets the shoe; the tip sits just past the
    // surface, so the segment starts well in front of it.
    auto* hit = root->AddComponent<HitBetween>();
    hit->pointA = Edge("TipStart", root->transform(), Vector3(0, 0, -0.3f));
    hit->pointB = Edge("TipEnd", root->transform(), Vector3(0, 0, 0.1f));
    hit->spacing = 0.01f;
    return brush;
}

} // namespace

LevelSceneBuilder::Rig LevelSceneBuilder::Build() {
    Rig rig;
    Scene* scene = Scene::Current();
    if (scene == nullptr) {
        Log::Error("LevelSceneBuilder :: no current scene to build into");
        return rig;
    }
    Scene::BuildScope scope(*scene);

    // The level spawns its shoes from the painting templates, so they must be known before the first
    // level loads.
    const std::vector<std::string>& models = ShoePrefabs::ModelIds();
    if (!models.empty() && !Prefabs::Has(ShoePrefabs::PaintingPrefabName(models.front()))) ShoePrefabs::RegisterAll();
    // Likewise the brush models, which the palette swaps in from the first brush choice on.
    if (!Prefabs::Has(std::string(BrushPrefabs::RoundPrefab))) BrushPrefabs::Register();

    if (scene->FindObjectOfType<Managers::ShoeGestureManager>(true) == nullptr)
        GameObject::Create(GestureHubName)->AddComponent<Managers::ShoeGestureManager>();

    GameObject* level = GameObject::Create(LevelName);
    rig.level = level;
    Transform* root = level->transform();

    // The level puts a spawned shoe at the container's origin, and the geometry is built around its own.
    GameObject* container = Child(ShoeContainerName, root, ShoeCentre);

    GameObject* brushBounds = Child("BrushBounds", root, ShoeCentre);
    Game::XYBounds xy;
    xy.left = Edge("Left", brushBounds->transform(), Vector3(-BrushHalfWidth, 0, 0));
    xy.right = Edge("Right", brushBounds->transform(), Vector3(BrushHalfWidth, 0, 0));
    xy.top = Edge("Top", brushBounds->transform(), Vector3(0, BrushHalfHeight, 0));
    xy.bottom = Edge("Bottom", brushBounds->transform(), Vector3(0, -BrushHalfHeight, 0));

    // The boxing table lies below the shoe's stage; a carried shoe stays over it.
    GameObject* boxingBounds = Child("BoxingBounds", root, ShoeCentre + Vector3(0, -0.1f, 0));
    Game::XZBounds xz;
    xz.left = Edge("Left", boxingBounds->transform(), Vector3(-0.25f, 0, 0));
    xz.right = Edge("Right", boxingBounds->transform(), Vector3(0.25f, 0, 0));
    xz.back = Edge("Back", boxingBounds->transform(), Vector3(0, 0, 0.2f));
    // Down to the playable shoes' spawn points in front of the box (BoxingSceneBuilder::SpawnPosition).
    xz.front = Edge("Front", boxingBounds->transform(), Vector3(0, 0, -0.25f));

    GameObject* palette = Child("PaintManager", root);
    GameObject* colours = Child("Colours", palette->transform());
    auto* selector = Child("SectionSelector", root)->AddComponent<Game::SectionSelector>();
    auto* brushController = Child("PaintBrushController", root)->AddComponent<Game::PaintBrushController>();
    Game::SelfCenteredBrush* brush = BuildBrush(root);
    brushController->brushControl = brush;
    auto* paintManager = palette->AddComponent<Game::PaintManager>();
    paintManager->sectionSelector = selector;
    paintManager->paintBrushController = brushController;
    paintManager->colourParent = colours->transform();

    GameObject* paintingObject = Child("PaintingStateController", root);
    auto* painting = paintingObject->AddComponent<Game::PaintingStateController>();
    painting->paintManager = paintManager;
    GameObject* lacingObject = Child("LacingStateController", root);
    auto* lacing = lacingObject->AddComponent<Game::LacingStateController>();
    GameObject* boxingObject = Child("BoxingStateController", root);
    auto* boxing = boxingObject->AddComponent<Game::BoxingStateController>();
    // No stage runs until a level is loaded.
    paintingObject->SetActive(false);
    lacingObject->SetActive(false);
    boxingObject->SetActive(false);

    auto* manager = level->AddComponent<Game::LevelManager>();
    manager->paintableShoeContainer = container->transform();
    manager->paintManager = paintManager;
    manager->sectionSelector = selector;
    manager->brushBounds = xy;
    manager->boxingBounds = xz;
    manager->paintingStateController = painting;
    manager->lacingStateController = lacing;
    manager->boxingStateController = boxing;
    boxing->levelManager = manager;
    manager->boxingController = BoxingSceneBuilder::Build(root).controller;
    manager->rays = BuildRays(root);

    rig.levelManager = manager;
    rig.paintManager = paintManager;
    rig.sectionSelector = selector;
    rig.brush = brush;
    return rig;
}

} // namespace Vantorra::Content
