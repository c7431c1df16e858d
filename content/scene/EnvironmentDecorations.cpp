/*
 * Builds the decorations as meshes in code and registers each builder under a prefab name, so that
 * a decoration can be spawned by name. A builder calls Root for the object, its anchored model and
 * the upgrade component, then calls Part once for every look, which fills a mesh and hangs it
 * under the model as a child. The anchor table is shared: Root reads it to place models, and Build
 * reads it to create the anchor objects. Build registers the prefabs before it creates the
 * manager. Prefab and anchor names are repeated as plain strings in the builders, Templates and
 * Register, so a rename must reach all of them.
 */
#include "content/scene/EnvironmentDecorations.h"

#include "content/brushes/BrushMeshBuilder.h"
#include "content/shoes/MeshData.h"
#include "content/shoes/TubeMeshBuilder.h"
#include "game/state/EnvironmentManager.h"
#include "game/state/EnvironmentUpgrade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <functional>
#include <memory>

namespace Vantorra::Content {

using namespace engine;

namespace {

using Ring = BrushMeshBuilder::Ring;
using Frame = BrushMeshBuilder::Frame;

// Surface looks: base colour, smoothness, metalness and glow.
struct Look {
    // Looks are filled by position, so the member order matters: in kBrass 0.75 is the glossiness
    // and 0.9 the metalness. Swapping those two floats here would still compile and change the
    // surfaces.
    Color colour;
    float glossiness = 0.3f;
    float metallic = 0.0f;
    // Black adds no light, so a look glows only if it sets this.
    Color emission = Color(0, 0, 0, 1);
};

// Makes a new material on each call, so changing one part's material later leaves the others
// alone.
std::shared_ptr<Material> MakeMaterial(const Look& look) {
    auto material = std::make_shared<Material>("Standard");
    material->SetColor(look.colour);
    material->SetFloat("_Glossiness", look.glossiness);
    material->SetFloat("_Metallic", look.metallic);
    material->SetColor("_EmissionColor", look.emission);
    return material;
}

// One renderer part of a model: the mesh built by `fill` with one look.
void Part(const std::string& name, Transform* model, const Look& look, const std::function<void(MeshData&)>& fill) {
    MeshData data;
    data.name = name;
    // The filler runs right here, before the mesh is converted, so the data can be a local and
    // nothing needs to outlive the call.
    fill(data);
    GameObject* object = GameObject::Create(name, model);
    object->AddComponent<MeshFilter>()->SetSharedMesh(data.ToMesh());
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(MakeMaterial(look));
}

Frame Upright(const Vector3& origin) {
    Frame frame;
    frame.origin = origin;
    return frame;
}

// A flat disc (a lathe of two rings) lying on the floor.
void AddDisc(MeshData& mesh, const Vector3& centre, float radius, float thickness, int sides) {
    // A ring is given as distance along the axis, then radius. The first ring lies at the given
    // centre, so the disc rises from that point by its thickness instead of being centred on it.
    BrushMeshBuilder::AddLathe(mesh, {{0.0f, radius}, {thickness, radius}}, sides, Upright(centre));
}

// The decoration's root (reset to the manager's origin when spawned), its model at the anchor and
// the component that plays the appear effect over the model.
Transform* Root(const std::string& name, Transform* parent, const std::string& anchor, GameObject*& root,
               float scale = 1.0f) {
    // The caller needs both objects: parts hang from the returned model, while the prefab builder
    // must return the root, handed back through the reference.
    root = GameObject::Create(name, parent);
    Transform* model = GameObject::Create(EnvironmentDecorations::ModelName, root->transform())->transform();
    // A misspelt anchor name raises no error; the model then stands at the manager's origin.
    model->SetLocalPosition(EnvironmentDecorations::AnchorPosition(anchor));
    // Scales the model about its anchor without moving the anchor: at 0.65 the neon sign's 0.3
    // wide backboard becomes 0.195 wide.
    model->SetLocalScale(Vector3(scale, scale, scale));
    auto* upgrade = root->AddComponent<Game::EnvironmentUpgrade>();
    upgrade->spawnVFXPrefab = EnvironmentDecorations::AppearEffectPrefab;
    // The effect gets the model as its parent, since the root stays at the manager's origin and
    // not where the decoration is seen.
    upgrade->particleParent = model;
    return model;
}

const Look kBrass{Color(0.85f, 0.68f, 0.3f, 1), 0.75f, 0.9f};
const Look kCrystal{Color(0.92f, 0.96f, 1.0f, 1), 0.95f, 0.1f, Color(0.25f, 0.28f, 0.32f, 1)};
const Look kBulb{Color(1.0f, 0.95f, 0.8f, 1), 0.5f, 0.0f, Color(1.0f, 0.85f, 0.55f, 1)};

GameObject* BuildChandelier(Transform* parent) {
    GameObject* root = nullptr;
    Transform* model = Root("Env_Chandelier", parent, "Ceiling", root);
    Part("Frame", model, kBrass, [](MeshData& mesh) {
        // Chain from the ceiling, a central stem and a ring of arms.
        TubeMeshBuilder::AddTube(mesh, {{0, 0.5f, 0}, {0, 0.06f, 0}}, 0.006f, 8);
        // The stem's top ring at 0.06 meets the lower end of the chain, and the zero radius at
        // -0.05 closes its tip.
        BrushMeshBuilder::AddLathe(mesh, {{-0.05f, 0.0f}, {-0.03f, 0.03f}, {0.0f, 0.02f}, {0.06f, 0.012f}}, 16,
                                   Upright({0, 0, 0}));
        constexpr int arms = 6;
        for (int i = 0; i < arms; ++i) {
            const float angle = 2.0f * Mathf::PI * static_cast<float>(i) / arms;
            const Vector3 out(std::cos(angle) * 0.13f, 0.0f, std::sin(angle) * 0.13f);
            // Each arm starts at -0.02, dips to -0.04 halfway out and rises to -0.01 at the end,
            // which gives it a curve.
            TubeMeshBuilder::AddTube(mesh, {{0, -0.02f, 0}, out * 0.5f + Vector3(0, -0.04f, 0), out + Vector3(0, -0.01f, 0)},
                                     0.005f, 6);
            BrushMeshBuilder::AddLathe(mesh, {{0.0f, 0.0f}, {0.005f, 0.018f}, {0.012f, 0.016f}}, 12,
                                       Upright(out + Vector3(0, -0.02f, 0)));
        }
    });
    Part("Candles", model, kBulb, [](MeshData& mesh) {
        // Must equal the arm count in the frame, as must the 0.13 reach, or the candles leave
        // their cups.
        constexpr int arms = 6;
        for (int i = 0; i < arms; ++i) {
            const float angle = 2.0f * Mathf::PI * static_cast<float>(i) / arms;
            // The cup starts at -0.02 and is 0.012 high, so its top is at -0.008, exactly where
            // the candle begins.
            const Vector3 top(std::cos(angle) * 0.13f, -0.008f, std::sin(angle) * 0.13f);
            BrushMeshBuilder::AddLathe(mesh, {{0.0f, 0.008f}, {0.012f, 0.012f}, {0.03f, 0.0f}}, 10, Upright(top));
        }
    });
    Part("Crystals", model, kCrystal, [](MeshData& mesh) {
        constexpr int drops = 12;
        for (int i = 0; i < drops; ++i) {
            // The half step puts the drops at 15, 45, 75 degrees and so on, so none hangs at the
            // angle of an arm, which are at multiples of 60.
            const float angle = 2.0f * Mathf::PI * (static_cast<float>(i) + 0.5f) / drops;
            // Drops alternate between two rings: even ones at reach 0.09 and height -0.075, odd
            // ones at 0.065 and -0.095.
            const float reach = i % 2 == 0 ? 0.09f : 0.065f;
            const Vector3 hang(std::cos(angle) * reach, -0.075f - (i % 2) * 0.02f, std::sin(angle) * reach);
            BrushMeshBuilder::AddLathe(mesh, {{0.0f, 0.0f}, {0.012f, 0.008f}, {0.03f, 0.0f}}, 6, Upright(hang));
        }
        // The large centre drop ends at -0.05, where the stem's lower tip begins.
        BrushMeshBuilder::AddLathe(mesh, {{-0.12f, 0.0f}, {-0.09f, 0.02f}, {-0.05f, 0.0f}}, 8, Upright({0, 0, 0}));
    });
    return root;
}

GameObject* BuildNeonSign(Transform* parent) {
    GameObject* root = nullptr;
    Transform* model = Root("Env_NeonSign", parent, "WallLeft", root, 0.65f);
    // The camera looks along +z, so the board's positive z puts it behind the tubes drawn at z 0.
    // Its front face is at 0.014, clear of the tube's 0.0045 radius.
    Part("Backboard", model, Look{Color(0.1f, 0.08f, 0.16f, 1), 0.4f},
         [](MeshData& mesh) { BrushMeshBuilder::AddBox(mesh, {0, 0, 0.02f}, {0.3f, 0.17f, 0.012f}); });
    // A sneaker drawn in one glowing line: sole, toe, laces, heel.
    Part("Tube", model, Look{Color(1.0f, 0.3f, 0.7f, 1), 0.6f, 0.0f, Color(1.0f, 0.25f, 0.65f, 1)}, [](MeshData& mesh) {
        // The last point repeats the first to close the outline.
        const std::vector<Vector3> shoe = {
            {-0.11f, -0.045f, 0}, {0.1f, -0.045f, 0}, {0.12f, -0.025f, 0}, {0.1f, -0.005f, 0}, {0.03f, 0.01f, 0},
            {-0.02f, 0.045f, 0},  {-0.07f, 0.05f, 0}, {-0.1f, 0.03f, 0},  {-0.115f, -0.01f, 0}, {-0.11f, -0.045f, 0}};
        TubeMeshBuilder::AddTube(mesh, shoe, 0.0045f, 8);
    });
    Part("Laces", model, Look{Color(0.3f, 0.9f, 1.0f, 1), 0.6f, 0.0f, Color(0.25f, 0.85f, 1.0f, 1)}, [](MeshData& mesh) {
        // The strokes step down towards the toe: they start at heights 0.029, 0.017 and 0.005 as x
        // goes from -0.03 to 0.02, and each rises by 0.015.
        for (int i = 0; i < 3; ++i) {
            const float x = -0.03f + 0.025f * static_cast<float>(i);
            TubeMeshBuilder::AddTube(mesh, {{x - 0.012f, 0.005f + 0.012f * (2 - i), 0}, {x + 0.012f, 0.02f + 0.012f * (2 - i), 0}},
                                     0.0035f, 6);
        }
    });
    return root;
}

GameObject* BuildPlant(Transform* parent) {
    GameObject* root = nullptr;
    Transform* model = Root("Env_Plant", parent, "FloorRight", root, 0.5f);
    Part("Pot", model, Look{Color(0.8f, 0.42f, 0.28f, 1), 0.25f}, [](MeshData& mesh) {
        BrushMeshBuilder::AddLathe(mesh, {{0.0f, 0.045f}, {0.1f, 0.06f}, {0.115f, 0.066f}}, 20, Upright({0, 0, 0}));
    });
    // The soil's top is at 0.112, just below the pot's rim at 0.115, and its radius of 0.058 stays
    // inside the wall, which is 0.06 at the soil's base.
    Part("Soil", model, Look{Color(0.25f, 0.16f, 0.1f, 1), 0.05f},
         [](MeshData& mesh) { AddDisc(mesh, {0, 0.1f, 0}, 0.058f, 0.012f, 16); });
    Part("Leaves", model, Look{Color(0.2f, 0.6f, 0.28f, 1), 0.45f}, [](MeshData& mesh) {
        // Stems curving out of the pot, each ending in a long flattened leaf.
        constexpr int leaves = 9;
        for (int i = 0; i < leaves; ++i) {
            const float angle = 2.0f * Mathf::PI * static_cast<float>(i) / leaves + 0.3f;
            // The variety comes from the index, not from chance, so every build gives the same
            // plant. Lean repeats after 3 leaves and height after 4, so no two of the 9 leaves
            // share both values.
            const float lean = 0.04f + 0.02f * static_cast<float>(i % 3);
            const float height = 0.2f + 0.05f * static_cast<float>((i * 5) % 4);
            const Vector3 dir(std::cos(angle), 0.0f, std::sin(angle));
            const Vector3 base(0, 0.1f, 0);
            // The stem covers 55% of the height for one lean, and the leaf the other 45% for 1.4
            // more, so the leaf bends outwards. The base lies at the bottom of the soil disc,
            // which hides the stem's end.
            const Vector3 mid = base + dir * lean + Vector3(0, height * 0.55f, 0);
            const Vector3 tip = base + dir * (lean * 2.4f) + Vector3(0, height, 0);
            TubeMeshBuilder::AddTube(mesh, {base, mid}, 0.0035f, 5);
            Frame frame;
            frame.origin = mid;
            frame.axis = (tip - mid).normalized();
            // The second vector is level and at right angles to dir, while the axis lies in the
            // upright plane through dir. The two are never parallel, so neither cross product is
            // zero and the frame's directions stay perpendicular.
            frame.across = Vector3::Cross(frame.axis, Vector3(-dir.z, 0, dir.x)).normalized();
            frame.up = Vector3::Cross(frame.axis, frame.across).normalized();
            const float length = (tip - mid).magnitude();
            // The profile runs over the measured length, so the leaf ends exactly at tip. It is
            // widest, 0.022, at 35% of the way, and the unequal last two factors flatten it.
            BrushMeshBuilder::AddLathe(mesh, {{0.0f, 0.0f}, {length * 0.35f, 0.022f}, {length, 0.0f}}, 8, frame, 1.0f,
                                       0.2f);
        }
    });
    return root;
}

GameObject* BuildRug(Transform* parent) {
    GameObject* root = nullptr;
    Transform* model = Root("Env_Rug", parent, "FloorCentre", root);
    // Concentric bands, each a little higher than the one around it so none flickers through.
    const Look bands[] = {Look{Color(0.62f, 0.16f, 0.22f, 1), 0.1f}, Look{Color(0.95f, 0.83f, 0.55f, 1), 0.1f},
                          Look{Color(0.2f, 0.32f, 0.55f, 1), 0.1f}, Look{Color(0.95f, 0.83f, 0.55f, 1), 0.1f}};
    // Matched by index with the looks above and listed from large to small, since each later band
    // lies on top of the earlier ones.
    const float radii[] = {0.42f, 0.37f, 0.3f, 0.14f};
    for (int i = 0; i < 4; ++i) {
        const float radius = radii[i];
        // With a thickness of 0.003 the tops come to 0.003, 0.0038, 0.0046 and 0.0054. The discs
        // are whole, not rings, so this step is what lets the smaller ones show.
        const float lift = 0.0008f * static_cast<float>(i);
        Part("Band" + std::to_string(i), model, bands[i],
             [radius, lift](MeshData& mesh) { AddDisc(mesh, {0, lift, 0}, radius, 0.003f, 40); });
    }
    return root;
}

// Two wall planks on brackets with a few shoe boxes on them; marble and wood differ only in looks.
GameObject* BuildShelves(const std::string& name, Transform* parent, const Look& plank, const Look& bracket) {
    GameObject* root = nullptr;
    Transform* model = Root(name, parent, "WallRight", root);
    Part("Planks", model, plank, [](MeshData& mesh) {
        BrushMeshBuilder::AddBox(mesh, {0, 0, 0}, {0.34f, 0.014f, 0.09f});
        BrushMeshBuilder::AddBox(mesh, {0, 0.11f, 0}, {0.34f, 0.014f, 0.09f});
    });
    Part("Brackets", model, bracket, [](MeshData& mesh) {
        // Bracket tops are at -0.005 and 0.105, each 0.002 inside the plank above, so no gap
        // shows. Their backs are flush with the planks' at z 0.045.
        for (float x : {-0.13f, 0.13f})
            for (float y : {-0.02f, 0.09f}) BrushMeshBuilder::AddBox(mesh, {x, y, 0.03f}, {0.012f, 0.03f, 0.03f});
    });
    const Look boxes[] = {Look{Color(0.95f, 0.45f, 0.2f, 1), 0.3f}, Look{Color(0.25f, 0.55f, 0.9f, 1), 0.3f},
                          Look{Color(0.96f, 0.96f, 0.94f, 1), 0.3f}};
    // Heights rest the boxes on the planks: half a plank, 0.007, plus half a box, 0.024, gives
    // 0.031, and the upper plank adds 0.11 for 0.141.
    const Vector3 places[] = {{-0.09f, 0.031f, 0}, {0.06f, 0.031f, 0}, {-0.02f, 0.141f, 0}};
    for (int i = 0; i < 3; ++i) {
        const Vector3 at = places[i];
        Part("Box" + std::to_string(i), model, boxes[i],
             [at](MeshData& mesh) { BrushMeshBuilder::AddBox(mesh, at, {0.1f, 0.048f, 0.065f}); });
    }
    return root;
}

GameObject* BuildAppearEffect(Transform* parent) {
    GameObject* object = GameObject::Create("EnvironmentAppear", parent);
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->main.looping = false;
    // Nothing shows until the effect is played, and it then runs once because looping is off.
    particles->main.playOnAwake = false;
    // Particles live up to 0.9, longer than this duration, so the object has to stay alive past
    // 0.6 for the last ones to fade out.
    particles->main.duration = 0.6f;
    // Particles stay where they were born even if the object moves afterwards.
    particles->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    particles->main.startLifetime = ParticleSystem::MinMaxFloat::Between(0.5f, 0.9f);
    particles->main.startSpeed = ParticleSystem::MinMaxFloat::Between(0.08f, 0.25f);
    particles->main.startSize = ParticleSystem::MinMaxFloat::Between(0.008f, 0.02f);
    particles->main.startColor =
        ParticleSystem::MinMaxColor::Between(Color(1.0f, 0.85f, 0.35f, 1), Color(1, 1, 1, 1));
    particles->main.maxParticles = 60;
    particles->shape.shapeType = ParticleSystem::ShapeType::Sphere;
    particles->shape.radius = 0.08f;
    particles->emission.rateOverTime = 0.0f;
    // With the rate at zero this burst of 40 at the start is the sole source, and it fits under
    // the limit of 60.
    particles->emission.bursts = {ParticleSystem::Burst{0.0f, 40, 1, 0.0f}};
    particles->sizeOverLifetime.enabled = true;
    // Each particle shrinks to nothing over its life, so none pops out of view at full size.
    particles->sizeOverLifetime.size = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    return object;
}

} // namespace

const std::vector<EnvironmentDecorations::Anchor>& EnvironmentDecorations::Anchors() {
    // Built on the first call and kept, so the returned reference stays valid. Entries are found
    // by name, so their order is free.
    static const std::vector<Anchor> anchors = {
        // Above the shoe, between the reference picture and the level's top-right buttons.
        {"Ceiling", {0.0f, 0.36f, 2.0f}},
        // Left, under the reference picture's label and over the heel.
        {"WallLeft", {-0.225f, 0.2f, 2.25f}},
        {"WallRight", {0.24f, 0.2f, 2.1f}},
        // On the floor beside the toe, the leaves reaching up under the shelves.
        {"FloorRight", {0.34f, -0.105f, 2.0f}},
        {"FloorCentre", {0.0f, -0.09f, 1.0f}},
    };
    return anchors;
}

Vector3 EnvironmentDecorations::AnchorPosition(const std::string& name) {
    for (const Anchor& anchor : Anchors())
        if (anchor.name == name) return anchor.position;
    return Vector3::zero();
}

const std::vector<EnvironmentDecorations::Template>& EnvironmentDecorations::Templates() {
    // The anchor named here must match the one its builder passes to Root, which does the placing.
    // Both shelves use WallRight and so take up the same spot.
    static const std::vector<Template> templates = {
        {"prefabs/environment/Env_Chandelier", "Ceiling"}, {"prefabs/environment/Env_NeonSign", "WallLeft"},
        {"prefabs/environment/Env_Plant", "FloorRight"},    {"prefabs/environment/Env_Rug", "FloorCentre"},
        {"prefabs/environment/Env_ShelfMarble", "WallRight"}, {"prefabs/environment/Env_ShelfWood", "WallRight"},
    };
    return templates;
}

void EnvironmentDecorations::Register() {
    Prefabs::Register("prefabs/environment/Env_Chandelier", BuildChandelier);
    Prefabs::Register("prefabs/environment/Env_NeonSign", BuildNeonSign);
    Prefabs::Register("prefabs/environment/Env_Plant", BuildPlant);
    Prefabs::Register("prefabs/environment/Env_Rug", BuildRug);
    // BuildShelves needs a name and two looks as well, so a lambda fixes those and leaves the
    // parent as the one argument a prefab builder takes.
    Prefabs::Register("prefabs/environment/Env_ShelfMarble", [](Transform* parent) {
        return BuildShelves("Env_ShelfMarble", parent, Look{Color(0.93f, 0.92f, 0.9f, 1), 0.85f},
                            Look{Color(0.8f, 0.7f, 0.45f, 1), 0.8f, 0.9f});
    });
    Prefabs::Register("prefabs/environment/Env_ShelfWood", [](Transform* parent) {
        return BuildShelves("Env_ShelfWood", parent, Look{Color(0.6f, 0.4f, 0.22f, 1), 0.25f},
                            Look{Color(0.2f, 0.2f, 0.22f, 1), 0.5f, 0.6f});
    });
    // Uses the same constant that Root stores in spawnVFXPrefab, so the name an upgrade asks for
    // is the one registered.
    Prefabs::Register(AppearEffectPrefab, BuildAppearEffect);
}

Game::EnvironmentManager* EnvironmentDecorations::Build(Transform* parent) {
    Register();
    GameObject* object = GameObject::Create(ManagerName, parent);
    Transform* anchors = GameObject::Create(AnchorsName, object->transform())->transform();
    // The decorations do not follow these objects: Root takes its positions from the table, so
    // moving one here leaves the models where they are.
    for (const Anchor& anchor : Anchors())
        GameObject::Create(anchor.name, anchors)->transform()->SetLocalPosition(anchor.position);
    // Added last, so the templates are registered and the anchor objects are in place before the
    // manager component exists.
    return object->AddComponent<Game::EnvironmentManager>();
}

} // namespace Vantorra::Content
