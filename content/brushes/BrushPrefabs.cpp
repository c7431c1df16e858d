#include "content/brushes/BrushPrefabs.h"

#include "content/brushes/BrushMeshBuilder.h"
#include "game/play/BrushVisual.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Vantorra::Content {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Transform;
using engine::Vector3;
using Ring = BrushMeshBuilder::Ring;

namespace {

// Enough sides for a round look at a few hundred pixels on screen, few enough for dozens of frames.
constexpr int Sides = 20;
// How far the brush models lean from straight up toward the camera, degrees.
constexpr float BrushLean = 30.0f;
// The tip starts white; the brush colours it with the chosen paint at once.
const Color TipStartColour(1.0f, 1.0f, 1.0f, 1.0f);

std::string RootName(std::string_view prefab) {
    const std::size_t slash = prefab.rfind('/');
    return std::string(slash == std::string_view::npos ? prefab : prefab.substr(slash + 1));
}

std::shared_ptr<engine::Material> Surface(const Color& colour, float metallic, float glossiness) {
    auto material = std::make_shared<engine::Material>("Standard");
    material->SetColor(colour);
    material->SetFloat("_Metallic", metallic);
    material->SetFloat("_Glossiness", glossiness);
    return material;
}

engine::MeshRenderer* Part(const char* name, Transform* model, MeshData mesh,
                           std::shared_ptr<engine::Material> material) {
    mesh.name = name;
    GameObject* object = GameObject::Create(name, model);
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh.ToMesh());
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

MeshData Lathe(const std::vector<Ring>& profile, const BrushMeshBuilder::Frame& frame,
               float acrossScale = 1.0f, float upScale = 1.0f) {
    MeshData mesh;
    BrushMeshBuilder::AddLathe(mesh, profile, Sides, frame, acrossScale, upScale);
    return mesh;
}

MeshData Box(const Vector3& centre, const Vector3& size) {
    MeshData mesh;
    BrushMeshBuilder::AddBox(mesh, centre, size);
    return mesh;
}

// Settings shared by the paint effects: looping, simulated in the world so the drops stay where
// they left the moving brush, and silent until the brush starts painting.
ParticleSystem* Effect(const char* name, Transform* parent, const Vector3& localPosition,
                       const engine::Quaternion& localRotation) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(localPosition);
    object->transform()->SetLocalRotation(localRotation);
    auto* system = object->AddComponent<ParticleSystem>();
    system->main.looping = true;
    system->main.playOnAwake = true;
    system->main.duration = 1.0f;
    system->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    system->main.maxParticles = 200;
    system->main.startColor = TipStartColour;
    system->emission.enabled = false;
    system->sizeOverLifetime.enabled = true;
    system->sizeOverLifetime.size = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    system->renderer.material = "PaintDrop";
    return system;
}

void Tune(ParticleSystem* system, ParticleSystem::ShapeType shape, float radius, float rate, float minSpeed,
          float maxSpeed, float minLife, float maxLife, float minSize, float maxSize) {
    system->shape.shapeType = shape;
    system->shape.radius = radius;
    system->emission.rateOverTime = rate;
    system->main.startSpeed = ParticleSystem::MinMaxFloat::Between(minSpeed, maxSpeed);
    system->main.startLifetime = ParticleSystem::MinMaxFloat::Between(minLife, maxLife);
    system->main.startSize = ParticleSystem::MinMaxFloat::Between(minSize, maxSize);
}

// The hemisphere and cone shapes emit along local +z, which is into the shoe; turned around, the
// flecks fly back toward the camera instead of vanishing inside the surface.
const engine::Quaternion TowardCamera = engine::Quaternion::Euler(0.0f, 180.0f, 0.0f);

GameObject* Root(std::string_view prefab, Transform* parent, Transform*& model) {
    GameObject* root = GameObject::Create(RootName(prefab), parent);
    model = GameObject::Create(std::string(BrushPrefabs::ModelNode), root->transform())->transform();
    return root;
}

void Finish(GameObject* root, engine::MeshRenderer* tip, ParticleSystem* effects) {
    auto* visual = root->AddComponent<Game::BrushVisual>();
    visual->paintColourRenderer = tip;
    visual->paintColourMaterialIndex = 0;
    visual->paintFX = effects;
}

// Drops falling off a loaded tip and a few flecks thrown back as it drags.
ParticleSystem* TipDrops(Transform* root) {
    ParticleSystem* drops =
        Effect(BrushPrefabs::PaintFXNode.data(), root, Vector3::zero(), engine::Quaternion::identity());
    Tune(drops, ParticleSystem::ShapeType::Sphere, 0.003f, 35.0f, 0.01f, 0.04f, 0.2f, 0.4f, 0.002f, 0.004f);
    drops->main.gravityModifier = 0.02f;
    ParticleSystem* flecks = Effect("Flecks", drops->transform(), Vector3::zero(), TowardCamera);
    Tune(flecks, ParticleSystem::ShapeType::Hemisphere, 0.004f, 25.0f, 0.03f, 0.06f, 0.15f, 0.3f, 0.0015f,
         0.003f);
    return drops;
}

// A painter's handle: thin at the ferrule, a slight belly, tapering to a rounded end.
MeshData Handle(const BrushMeshBuilder::Frame& frame, float from) {
    return Lathe({{from, 0.0042f},
                  {from + 0.018f, 0.0056f},
                  {from + 0.068f, 0.0042f},
                  {from + 0.084f, 0.0032f},
                  {from + 0.087f, 0.0015f}},
                 frame);
}

GameObject* BuildPaintBrush(std::string_view prefab, Transform* parent, bool flat) {
    Transform* model = nullptr;
    GameObject* root = Root(prefab, parent, model);
    const BrushMeshBuilder::Frame frame = BrushMeshBuilder::LeaningFrame(Vector3::zero(), BrushLean);
    // A flat brush is a wide, thin tuft in a pinched ferrule; its broad side faces the camera.
    const float flatness = flat ? 0.35f : 1.0f;
    const std::vector<Ring> tuft =
        flat ? std::vector<Ring>{{0.0f, 0.0094f}, {0.004f, 0.0098f}, {0.020f, 0.0092f}, {0.026f, 0.0086f}}
             : std::vector<Ring>{{0.0f, 0.0008f},
                                 {0.004f, 0.0045f},
                                 {0.012f, 0.0068f},
                                 {0.022f, 0.0062f},
                                 {0.026f, 0.0056f}};
    const std::vector<Ring> ferrule =
        flat ? std::vector<Ring>{{0.024f, 0.0090f}, {0.027f, 0.0093f}, {0.040f, 0.0080f}, {0.044f, 0.0066f}}
             : std::vector<Ring>{{0.024f, 0.0062f}, {0.027f, 0.0065f}, {0.040f, 0.0058f}, {0.043f, 0.0048f}};
    engine::MeshRenderer* tip =
        Part("Tip", model, Lathe(tuft, frame, 1.0f, flatness), Surface(TipStartColour, 0.0f, 0.3f));
    Part("Ferrule", model, Lathe(ferrule, frame, 1.0f, flat ? 0.45f : 1.0f),
         Surface(Color(0.78f, 0.79f, 0.82f, 1), 1.0f, 0.8f));
    const Color handleColour = flat ? Color(0.13f, 0.32f, 0.62f, 1) : Color(0.72f, 0.16f, 0.14f, 1);
    Part("Handle", model, Handle(frame, flat ? 0.044f : 0.043f), Surface(handleColour, 0.0f, 0.7f));
    Finish(root, tip, TipDrops(root->transform()));
    return root;
}

} // namespace

GameObject* BrushPrefabs::BuildRound(Transform* parent) {
    return BuildPaintBrush(RoundPrefab, parent, false);
}

GameObject* BrushPrefabs::BuildFlat(Transform* parent) {
    return BuildPaintBrush(FlatPrefab, parent, true);
}

GameObject* BrushPrefabs::BuildSpray(Transform* parent) {
    Transform* model = nullptr;
    GameObject* root = Root(SprayPrefab, parent, model);
    // The can stands off the paint point and sprays onto it, nozzle first.
    constexpr float standOff = 0.03f;
    const BrushMeshBuilder::Frame frame = BrushMeshBuilder::LeaningFrame(Vector3::zero(), BrushLean);
    Part("Nozzle", model, Lathe({{standOff, 0.0022f}, {standOff + 0.007f, 0.0022f}}, frame),
         Surface(Color(0.92f, 0.92f, 0.9f, 1), 0.0f, 0.4f));
    // The cap shows the colour inside, as on a shop shelf.
    engine::MeshRenderer* cap = Part("Cap", model,
                                     Lathe({{standOff + 0.005f, 0.0045f},
                                            {standOff + 0.012f, 0.0125f},
                                            {standOff + 0.020f, 0.0160f},
                                            {standOff + 0.026f, 0.0165f}},
                                           frame),
                                     Surface(TipStartColour, 0.0f, 0.6f));
    Part("Body", model,
         Lathe({{standOff + 0.025f, 0.0170f},
                {standOff + 0.030f, 0.0195f},
                {standOff + 0.110f, 0.0195f},
                {standOff + 0.114f, 0.0180f}},
               frame),
         Surface(Color(0.82f, 0.84f, 0.87f, 1), 0.9f, 0.75f));

    // The jet leaves the nozzle toward the paint point; a mist hangs where it lands.
    const Vector3 nozzle = frame.origin + frame.axis * standOff;
    ParticleSystem* jet = Effect(PaintFXNode.data(), root->transform(), nozzle,
                                 engine::Quaternion::LookRotation(frame.axis * -1.0f, frame.up));
    Tune(jet, ParticleSystem::ShapeType::Cone, 0.001f, 200.0f, 0.25f, 0.4f, 0.08f, 0.12f, 0.003f, 0.007f);
    jet->shape.angle = 10.0f;
    ParticleSystem* mist = Effect("Mist", jet->transform(), Vector3(0.0f, 0.0f, standOff), TowardCamera);
    Tune(mist, ParticleSystem::ShapeType::Sphere, 0.006f, 60.0f, 0.01f, 0.03f, 0.2f, 0.4f, 0.002f, 0.005f);
    Finish(root, cap, jet);
    return root;
}

GameObject* BrushPrefabs::BuildStamp(Transform* parent) {
    Transform* model = nullptr;
    GameObject* root = Root(StampPrefab, parent, model);
    // The rubber pad faces the shoe (+z); it is a little wider than the block, so its inked rim shows
    // around the block from the camera.
    engine::MeshRenderer* pad =
        Part("Pad", model, Box(Vector3(0.0f, 0.0f, -0.003f), Vector3(0.054f, 0.054f, 0.006f)),
             Surface(TipStartColour, 0.0f, 0.2f));
    Part("Block", model, Box(Vector3(0.0f, 0.0f, -0.016f), Vector3(0.05f, 0.05f, 0.02f)),
         Surface(Color(0.66f, 0.47f, 0.3f, 1), 0.0f, 0.35f));
    // The knob rises from the block's back toward the camera, tipped a little up the screen.
    constexpr float knobTilt = 15.0f * engine::Mathf::Deg2Rad;
    BrushMeshBuilder::Frame knobFrame;
    knobFrame.origin = Vector3(0.0f, 0.0f, -0.026f);
    knobFrame.axis = Vector3(0.0f, std::sin(knobTilt), -std::cos(knobTilt));
    knobFrame.across = Vector3(1.0f, 0.0f, 0.0f);
    knobFrame.up = Vector3(0.0f, std::cos(knobTilt), std::sin(knobTilt));
    Part("Knob", model,
         Lathe({{0.0f, 0.0070f},
                {0.010f, 0.0050f},
                {0.030f, 0.0060f},
                {0.040f, 0.0110f},
                {0.050f, 0.0120f},
                {0.058f, 0.0080f},
                {0.062f, 0.0020f}},
               knobFrame),
         Surface(Color(0.2f, 0.2f, 0.22f, 1), 0.0f, 0.6f));

    // Ink specks squeezed out around the pad's edge as it presses.
    ParticleSystem* splats = Effect(PaintFXNode.data(), root->transform(), Vector3::zero(), TowardCamera);
    Tune(splats, ParticleSystem::ShapeType::Hemisphere, 0.02f, 30.0f, 0.02f, 0.05f, 0.2f, 0.35f, 0.002f,
         0.004f);
    ParticleSystem* specks =
        Effect("Specks", splats->transform(), Vector3::zero(), engine::Quaternion::identity());
    Tune(specks, ParticleSystem::ShapeType::Sphere, 0.024f, 15.0f, 0.005f, 0.015f, 0.3f, 0.5f, 0.0015f,
         0.0025f);
    Finish(root, pad, splats);
    return root;
}

void BrushPrefabs::Register() {
    engine::Prefabs::Register(std::string(RoundPrefab), BuildRound);
    engine::Prefabs::Register(std::string(FlatPrefab), BuildFlat);
    engine::Prefabs::Register(std::string(SprayPrefab), BuildSpray);
    engine::Prefabs::Register(std::string(StampPrefab), BuildStamp);
}

} // namespace Vantorra::Content
