/*
 * Builds the object trees of shoe models and registers a factory for each under its prefab name. A
 * factory call goes through CacheOf, which loads the model's description, builds its geometry and
 * turns it into engine meshes once; later calls for that model reuse the same meshes. BuildBody
 * then creates the visible parts for both templates. BuildPainting adds physics, paint channels,
 * colliders and the game components around them, while BuildDisplay adds just an animator and the
 * layer. Children must exist before the animator that drives them gets its controller, and
 * container fields are filled before the Shoe hooks up its references.
 */
#include "content/shoes/ShoePrefabs.h"

#include "content/shoes/ShoeAssetError.h"
#include "content/shoes/ShoeGeometryBuilder.h"
#include "content/shoes/ShoeModelDescription.h"
#include "game/play/LaceUpParticleHelper.h"
#include "game/play/LacesController.h"
#include "game/play/Shoe.h"
#include "game/play/ShoeColliderMessenger.h"
#include "game/play/ShoeSection.h"
#include "game/play/ShoeSectionMonitor.h"
#include "game/state/AccessoriesConstants.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorPropertyRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/paint/ColourCounter.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace Vantorra::Content {

using namespace engine;

namespace {

// One model's geometry and the engine meshes made from it, shared by every instance.
struct ModelCache {
    // Still needed after the meshes are made: the builders read section names, target colours,
    // collider poses, eyelets and the lace order from it.
    ShoeGeometry geometry;
    // Keyed by section name. On a painting shoe the same mesh serves both the drawn object and the
    // paint target, so their texture coordinates agree.
    std::map<std::string, std::shared_ptr<Mesh>> sectionMeshes;
    std::map<std::string, std::shared_ptr<Mesh>> colliderMeshes;
    // Null when the geometry has no lining triangles; BuildBody tests this before it creates the
    // object.
    std::shared_ptr<Mesh> lining;
    // Null on a model without laces, where bows stays empty too.
    std::shared_ptr<Mesh> laces;
    std::vector<std::shared_ptr<Mesh>> bows;
    // One mesh per entry of geometry.boxingColliders in the same order; BuildPainting pairs the
    // two lists by index.
    std::vector<std::shared_ptr<Mesh>> boxes;
    std::shared_ptr<Mesh> shadow;
};

// Holding the map inside a function creates it on first use. Nothing erases entries and each cache
// sits behind a unique_ptr, so references handed out by CacheOf survive later insertions.
std::map<std::string, std::unique_ptr<ModelCache>>& Caches() {
    static std::map<std::string, std::unique_ptr<ModelCache>> caches;
    return caches;
}

// A box of `size` around the origin, faces outward.
MeshData BoxMesh(const std::string& name, const Vector3& size) {
    // Each face gets four vertices of its own, 24 in all, because a corner shared between faces
    // could carry just one of their three normals.
    MeshData mesh;
    mesh.name = name;
    const Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            // For axis 0 and side -1 the normal is (-1, 0, 0), the centre (-h.x, 0, 0), and the
            // face spans y and z. The sign goes into the normal and centre but not into u and v,
            // so both sides list their corners in the same order and rely on the normal passed to
            // AddTriangleFacing for their winding.
            const Vector3 n = axes[axis] * side;
            const Vector3 u = axes[(axis + 1) % 3];
            const Vector3 v = axes[(axis + 2) % 3];
            const Vector3 centre(n.x * h.x, n.y * h.y, n.z * h.z);
            const Vector3 du(u.x * h.x, u.y * h.y, u.z * h.z);
            const Vector3 dv(v.x * h.x, v.y * h.y, v.z * h.z);
            const int a = mesh.AddVertex(centre - du - dv, n, Vector2(0, 0));
            const int b = mesh.AddVertex(centre + du - dv, n, Vector2(1, 0));
            const int c = mesh.AddVertex(centre + du + dv, n, Vector2(1, 1));
            const int d = mesh.AddVertex(centre - du + dv, n, Vector2(0, 1));
            mesh.AddTriangleFacing(a, b, c, n);
            mesh.AddTriangleFacing(a, c, d, n);
        }
    return mesh;
}

// A flat quad under the sole for the soft shadow.
MeshData ShadowMesh(const Bounds& bounds) {
    MeshData mesh;
    mesh.name = "FakeShadow";
    // Lifted 0.001 above the lowest point of the shoe so the quad does not coincide with a surface
    // the sole rests on.
    const float y = bounds.min().y + 0.001f;
    // The quad reaches 0.02 past the bounds on each side in x and z, so a shoe 0.3 long gets a
    // shadow 0.34 long.
    const Vector3 lo = bounds.min() - Vector3(0.02f, 0, 0.02f);
    const Vector3 hi = bounds.max() + Vector3(0.02f, 0, 0.02f);
    const Vector3 up(0, 1, 0);
    const int a = mesh.AddVertex(Vector3(lo.x, y, lo.z), up, Vector2(0, 0));
    const int b = mesh.AddVertex(Vector3(hi.x, y, lo.z), up, Vector2(1, 0));
    const int c = mesh.AddVertex(Vector3(hi.x, y, hi.z), up, Vector2(1, 1));
    const int d = mesh.AddVertex(Vector3(lo.x, y, hi.z), up, Vector2(0, 1));
    mesh.AddTriangleFacing(a, b, c, up);
    mesh.AddTriangleFacing(a, c, d, up);
    return mesh;
}

// Returns the model's cache, building it on the first request. The entry is inserted as the last
// step, so when loading or building throws, nothing is stored and the next request tries again.
ModelCache& CacheOf(const std::string& modelId) {
    auto& caches = Caches();
    auto found = caches.find(modelId);
    if (found != caches.end()) return *found->second;

    // The debug model is read from its source model's file but cached under its own id, so the two
    // have separate entries and meshes.
    const std::string sourceId = modelId == ShoePrefabs::DebugModelId ? ShoePrefabs::DebugSourceModelId : modelId;
    ShoeModelDescription description = ShoeModelDescription::Load(sourceId);
    auto cache = std::make_unique<ModelCache>();
    cache->geometry = ShoeGeometryBuilder::Build(description, Vector3::zero());
    // For the debug model the builder worked from the source model's description, so the requested
    // id is written over whatever id the geometry holds.
    cache->geometry.modelId = modelId;
    const ShoeGeometry& g = cache->geometry;
    for (const ShoeSectionGeometry& section : g.sections) {
        cache->sectionMeshes[section.name] = section.paintMesh.ToMesh();
        cache->colliderMeshes[section.name] = section.colliderMesh.ToMesh();
    }
    // An empty lining leaves the pointer null instead of producing a mesh without triangles.
    if (!g.lining.triangles.empty()) cache->lining = g.lining.ToMesh();
    if (g.laced) {
        cache->laces = g.laces.ToMesh();
        for (const MeshData& bow : g.bows) cache->bows.push_back(bow.ToMesh());
    }
    // The box is built around the origin with its size baked into the vertices; centre and
    // rotation are applied later on the collider's transform.
    for (const ColliderBox& box : g.boxingColliders) cache->boxes.push_back(BoxMesh(box.name, box.size).ToMesh());
    cache->shadow = ShadowMesh(g.bounds).ToMesh();
    return *caches.emplace(modelId, std::move(cache)).first->second;
}

// Makes a new material on every call. The tint animation writes to a renderer's shared material,
// so sections using one material between them would all change colour together.
std::shared_ptr<Material> BodyMaterial() {
    auto material = std::make_shared<Material>("Standard");
    material->name = "ShoeBody";
    material->SetColor(Color::white());
    material->SetFloat("_Glossiness", 0.35f);
    return material;
}

// The mesh and material are shared with the caller, not copied: instances of a model draw the same
// cached mesh, and callers decide how far a material is shared.
GameObject* MeshObject(const std::string& name, Transform* parent, const std::shared_ptr<Mesh>& mesh,
                       std::shared_ptr<Material> material) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return object;
}

// The section feedback of painting tints the section's own body material: a warm pulse while it is
// held for selection, grey while another section is being painted. Bound before the first
// controller that animates it.
void RegisterTintProperty() {
    // The initialiser of a local static runs once, so AddAnimator can call this each time while
    // the property is registered a single time.
    static const bool registered = [] {
        AnimatorPropertyRegistry::RegisterColor<MeshRenderer>(
            "MeshRenderer", "color",
            [](MeshRenderer& renderer) {
                // A renderer without a material reads as white, and writing a colour to it does
                // nothing.
                const std::shared_ptr<Material> material = renderer.sharedMaterial();
                return material ? material->color() : Color::white();
            },
            [](MeshRenderer& renderer, const Color& colour) {
                if (const std::shared_ptr<Material> material = renderer.sharedMaterial()) material->SetColor(colour);
            });
        return true;
    }();
    (void)registered;
}

// Registers the tint property before setting the controller, because tracks are bound at that
// moment. Both templates add their animators through here to keep that order.
void AddAnimator(GameObject* object, const std::string& controller) {
    RegisterTintProperty();
    object->AddComponent<Animator>()->SetController(controller);
}

// Model files name colours plainly ("Navy"); the catalogue's ids carry a prefix.
std::string CatalogueColourId(const std::string& modelColour) {
    static const std::string prefix = "Colour_";
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    // "Colour_Navy" passes through unchanged, which makes a second conversion harmless.
    if (modelColour.rfind(prefix, 0) == 0) return modelColour;
    return prefix + modelColour;
}

// The geometry is built around the origin, so the offset to the default centre is applied here, on
// the root alone.
GameObject* CreateRoot(const std::string& name, Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    root->transform()->SetLocalPosition(ShoeGeometryBuilder::DefaultCentre);
    return root;
}

// The visible parts both templates share: render meshes, lining, laces, bows and eyelets.
struct BodyParts {
    Transform* pivot = nullptr;
    Transform* renderMeshContainer = nullptr;
    // Stays null on a shoe without laces, as does bowContainer; BuildPainting uses it to decide
    // whether to wire up lacing.
    MeshRenderer* laces = nullptr;
    Transform* bowContainer = nullptr;
};

// Builds the part of the tree under the pivot. With renderMeshAnimators set, each section's render
// mesh gets its own animator for the painting feedback; the display template passes false and its
// sections stay untinted.
BodyParts BuildBody(const ModelCache& cache, GameObject* root, bool renderMeshAnimators) {
    const ShoeGeometry& g = cache.geometry;
    BodyParts parts;
    parts.pivot = GameObject::Create(ShoePrefabs::PivotName, root->transform())->transform();
    parts.renderMeshContainer =
        GameObject::Create(ShoePrefabs::RenderMeshContainerName, parts.pivot)->transform();
    for (const ShoeSectionGeometry& section : g.sections) {
        GameObject* renderMesh =
            MeshObject(section.name, parts.renderMeshContainer, cache.sectionMeshes.at(section.name), BodyMaterial());
        if (renderMeshAnimators) AddAnimator(renderMesh, ShoePrefabs::RenderMeshController);
    }
    if (cache.lining) {
        auto lining = std::make_shared<Material>("Standard");
        lining->SetColor(Color(0.85f, 0.85f, 0.85f, 1));
        MeshObject("Lining", parts.pivot, cache.lining, lining);
    }
    // Shoes without laces stop here, with no lace, bow or eyelet objects and the lace fields of
    // parts still null.
    if (!g.laced) return parts;

    // The laces and all bows hold this one material, so a colour set on it shows on both. It is
    // made per shoe, which keeps instances independent.
    auto laceMaterial = std::make_shared<Material>("Standard");
    laceMaterial->SetColor(Color::white());
    GameObject* laces = MeshObject(ShoePrefabs::LacesName, parts.pivot, cache.laces, laceMaterial);
    AddAnimator(laces, ShoePrefabs::LacesController);
    parts.laces = laces->GetComponent<MeshRenderer>();
    parts.bowContainer = GameObject::Create(ShoePrefabs::BowsName, parts.pivot)->transform();
    for (std::size_t i = 0; i < cache.bows.size(); ++i)
        MeshObject("Bow_" + std::to_string(i), parts.bowContainer, cache.bows[i], laceMaterial);

    // Eyelets are empty objects that carry a pose, without a mesh of their own.
    Transform* eyelets = GameObject::Create(ShoePrefabs::EyeletsName, parts.pivot)->transform();
    Transform* left = GameObject::Create(ShoePrefabs::LeftEyeletsName, eyelets)->transform();
    Transform* right = GameObject::Create(ShoePrefabs::RightEyeletsName, eyelets)->transform();
    for (const EyeletTransform& eyelet : g.eyelets) {
        // Names beginning with "Eyelet_L" go to the left row and all others to the right one.
        // AttachLaces relies on this split and on the digits after the row letter.
        const bool isLeft = eyelet.name.rfind("Eyelet_L", 0) == 0;
        Transform* t = GameObject::Create(eyelet.name, isLeft ? left : right)->transform();
        t->SetLocalPosition(eyelet.position);
        t->SetLocalRotation(eyelet.rotation);
    }
    return parts;
}

constexpr float ShoeMass = 10.0f;

// The lacing stage's controller on a laced painting shoe: both eyelet rows in index order, a burst
// under every eyelet, the laces' animator and the model's lace order.
void AttachLaces(const std::string& modelId, GameObject* root, const BodyParts& parts) {
    // Requires a laced body: parts.laces is dereferenced without a test, so the caller checks it
    // first.
    auto* laces = root->AddComponent<LacesController>();
    laces->lacesAnimator = parts.laces->gameObject()->GetComponent<Animator>();
    laces->style = std::make_shared<const Game::LaceStyle>(ShoePrefabs::LaceStyleFor(modelId));
    // Find takes a path relative to the pivot, here "Eyelets/Left" and "Eyelets/Right", matching
    // the hierarchy BuildBody creates.
    const std::string rows = ShoePrefabs::EyeletsName + "/";
    for (const auto& [row, list] : {std::pair{ShoePrefabs::LeftEyeletsName, &laces->leftEyelets},
                                    std::pair{ShoePrefabs::RightEyeletsName, &laces->rightEyelets}}) {
        Transform* container = parts.pivot->Find(rows + row);
        // A row without a container is skipped and its list in the controller stays empty.
        if (container == nullptr) continue;
        std::vector<Transform*> eyelets = container->Children();
        // "Eyelet_L0", "Eyelet_L1", ...: the number after the row letter is the eyelet's place.
        auto place = [](const Transform* t) {
            const std::string& name = t->gameObject()->GetName();
            // "Eyelet_L" is 8 characters long, so the digits start at offset 8 and "Eyelet_L10"
            // gives 10. Comparing numbers puts 10 after 2, which comparing names would not. A name
            // with nothing after the prefix counts as 0.
            return name.size() > 8 ? std::atoi(name.c_str() + 8) : 0;
        };
        std::sort(eyelets.begin(), eyelets.end(),
                  [&](Transform* a, Transform* b) { return place(a) < place(b); });
        for (Transform* eyelet : eyelets) {
            eyelet->gameObject()->AddComponent<LaceUpParticleHelper>();
            // Appended in sorted order, so an eyelet's position in the list is its place in the
            // row, provided the numbers run from 0 without gaps.
            list->emplace_back(eyelet);
        }
    }
}

// Assembles the paintable shoe: root and body, visible parts, paint targets, colliders, shadow,
// animator and finally the game components that refer to all of these.
GameObject* BuildPainting(const std::string& modelId, Transform* parent) {
    const ModelCache& cache = CacheOf(modelId);
    const ShoeGeometry& g = cache.geometry;
    const Data::AccessoriesConstants& constants = Game::Shoe::AccessoriesConstants();

    GameObject* root = CreateRoot(modelId, parent);
    auto* body = root->AddComponent<Rigidbody>();
    // The shoe starts kinematic and without gravity, so it stays where it is placed until other
    // code releases it.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    // Heavy enough that the drop impulse starts it at a few units per second, not through the box.
    body->SetMass(ShoeMass);
    body->SetAngularDrag(2.0f);
    BodyParts parts = BuildBody(cache, root, true);

    // Every section draws into one atlas per channel, created once per shoe.
    auto albedo = std::make_shared<RenderTexture>(ShoeGeometry::AtlasSize, ShoeGeometry::AtlasSize, 0);
    auto metallic = std::make_shared<RenderTexture>(ShoeGeometry::AtlasSize, ShoeGeometry::AtlasSize, 0);
    auto normal = std::make_shared<RenderTexture>(ShoeGeometry::AtlasSize, ShoeGeometry::AtlasSize, 0);
    // The same values as the channels' initial colours below. In a normal map (128, 128, 255) is a
    // flat surface: 0.5 × 255 = 127.5, rounded to 128.
    metallic->Clear(Color32(0, 0, 0, 255));
    normal->Clear(Color32(128, 128, 255, 255));

    Transform* sectionContainer = GameObject::Create(ShoePrefabs::SectionContainerName, parts.pivot)->transform();
    for (const ShoeSectionGeometry& section : g.sections) {
        GameObject* object = GameObject::Create(section.name, sectionContainer);
        // The paint target has a mesh filter but no renderer; the section is drawn by the object
        // of the same name under the render mesh container.
        object->AddComponent<MeshFilter>()->SetSharedMesh(cache.sectionMeshes.at(section.name));
        object->AddComponent<MeshCollider>()->SetSharedMesh(cache.colliderMeshes.at(section.name));
        object->AddComponent<Paintable>();
        struct Channel {
            int group;
            const char* slot;
            Color initial;
            std::shared_ptr<RenderTexture> texture;
        };
        // Albedo must stay first, because the loop keeps the first texture it creates as the one
        // the counter and monitor read.
        const Channel channels[] = {{constants.albedoGroup, "_MainTex", Color::clear(), albedo},
                                    {constants.metallicGroup, "_MetallicGlossMap", Color(0, 0, 0, 1), metallic},
                                    {constants.normalGroup, "_Normal", Color(0.5f, 0.5f, 1, 1), normal}};
        PaintableTexture* albedoChannel = nullptr;
        for (const Channel& channel : channels) {
            auto* texture = object->AddComponent<PaintableTexture>(channel.group, channel.slot);
            texture->width = ShoeGeometry::AtlasSize;
            texture->height = ShoeGeometry::AtlasSize;
            texture->initialColor = channel.initial;
            // All sections of the shoe receive the same three textures, one per channel. They
            // share them without overlapping because each section's texture coordinates stay
            // inside its own island of the atlas.
            texture->SetCurrent(channel.texture);
            if (albedoChannel == nullptr) albedoChannel = texture;
        }
        // The counter comes before the monitor so that a read-back of both in one frame reports
        // counts that are already up to date.
        auto* counter = object->AddComponent<ColourCounter>();
        counter->SetPaintableTexture(albedoChannel);
        auto* monitor = object->AddComponent<Game::ShoeSectionMonitor>();
        monitor->SetPaintableTexture(albedoChannel);
        auto* shoeSection = object->AddComponent<Game::ShoeSection>();
        // The model file names the colour plainly, so it is converted to the catalogue's form
        // before it is stored as the section's target.
        shoeSection->color.colorId = CatalogueColourId(section.targetColourId);
        shoeSection->monitor = monitor;
    }

    Transform* colliders = GameObject::Create(ShoePrefabs::ColliderContainerName, parts.pivot)->transform();
    for (std::size_t i = 0; i < g.boxingColliders.size(); ++i) {
        const ColliderBox& box = g.boxingColliders[i];
        GameObject* object = GameObject::Create(box.name, colliders);
        // The cached box mesh is centred on the origin, so its place and orientation on the shoe
        // come entirely from this transform.
        object->transform()->SetLocalPosition(box.center);
        object->transform()->SetLocalRotation(box.rotation);
        auto* collider = object->AddComponent<MeshCollider>();
        collider->SetConvex(true);
        collider->SetSharedMesh(cache.boxes[i]);
        // Already on the template, so the shoe does not have to add components while it wakes.
        object->AddComponent<Game::ShoeColliderMessenger>();
    }

    auto shadowMaterial = std::make_shared<Material>("Unlit");
    shadowMaterial->SetColor(Color(0, 0, 0, 0.25f));
    shadowMaterial->SetRenderQueue(static_cast<int>(RenderQueue::Transparent));
    // Parented to the root and not the pivot, so movement of the pivot relative to the root does
    // not carry the shadow along.
    MeshObject("FakeShadow", root->transform(), cache.shadow, shadowMaterial);
    GameObject::Create("FX", root->transform());
    // Animators bind their tracks to children when the controller is set, so they come last.
    AddAnimator(root, ShoePrefabs::ShoeController);

    auto* shoe = root->AddComponent<Game::Shoe>();
    // The containers and lace fields are assigned before HookUpReferences is called, and the
    // lacing controller is attached after it.
    shoe->shoeSectionContainer = sectionContainer;
    shoe->lpColliderContainer = colliders;
    shoe->renderMeshContainer = parts.renderMeshContainer;
    if (parts.laces) {
        shoe->lacesRenderer = parts.laces;
        shoe->bowRenderersContainer = parts.bowContainer;
    }
    shoe->HookUpReferences();
    if (parts.laces) AttachLaces(modelId, root, parts);
    return root;
}

// Builds the shoe for viewing only, with no rigidbody, paint targets, colliders or Shoe component.
// The root's name carries the shop suffix, as the prefab name does.
GameObject* BuildDisplay(const std::string& modelId, Transform* parent) {
    const ModelCache& cache = CacheOf(modelId);
    GameObject* root = CreateRoot(modelId + ShoePrefabs::ShopSuffix, parent);
    BuildBody(cache, root, false);
    AddAnimator(root, ShoePrefabs::DisplayShoeController);
    const int layer = LayerMask::NameToLayer(Game::Shoe::ShoeLayerName);
    // A negative index means no layer has the shoe's layer name; the objects then keep the layer
    // they were created on.
    if (layer >= 0) {
        // Walks the whole tree with an explicit stack, since the layer is set object by object. It
        // runs after BuildBody so that every part already exists.
        std::vector<Transform*> pending{root->transform()};
        while (!pending.empty()) {
            Transform* t = pending.back();
            pending.pop_back();
            t->gameObject()->SetLayer(layer);
            for (Transform* child : t->Children()) pending.push_back(child);
        }
    }
    return root;
}

} // namespace

const std::vector<std::string>& ShoePrefabs::ModelIds() {
    // The folder is listed once per run, so model files added later are not picked up.
    // "Shoe_Runner.json" yields the id "Shoe_Runner".
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> found;
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::path(Resources::AssetsRoot()) / "shoes";
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                found.push_back(entry.path().stem().string());
        // If the folder cannot be opened, the loop has nothing to visit, the problem is logged,
        // and the list holds just the debug model.
        if (error) Log::Error("ShoePrefabs :: cannot list shoe models in " + folder.string() + ": " + error.message());
        std::sort(found.begin(), found.end());
        // Added after sorting, so the debug model comes last whatever its name.
        found.push_back(DebugModelId);
        return found;
    }();
    return ids;
}

std::string ShoePrefabs::PaintingPrefabName(const std::string& modelId) { return PrefabFolder + modelId; }

std::string ShoePrefabs::DisplayPrefabName(const std::string& modelId) {
    return PrefabFolder + modelId + ShopSuffix;
}

void ShoePrefabs::RegisterAll() {
    // If a layer already carries the name, it is kept whatever its index. Otherwise the default
    // index is named, but only while it is still unnamed, so another layer's name is never
    // overwritten.
    if (LayerMask::NameToLayer(Game::Shoe::ShoeLayerName) < 0) {
        if (LayerMask::LayerToName(DefaultShoeLayer).empty())
            LayerMask::SetLayerName(DefaultShoeLayer, Game::Shoe::ShoeLayerName);
        else
            Log::Error("ShoePrefabs :: layer " + std::to_string(DefaultShoeLayer) + " is taken; shoes stay on Default");
    }
    // Each factory captures its own copy of the id. No model is loaded here, so a broken
    // description shows up when its template is first built and does not stop the others from
    // registering.
    for (const std::string& modelId : ModelIds()) {
        Prefabs::Register(PaintingPrefabName(modelId),
                          [modelId](Transform* parent) { return BuildPaintingShoe(modelId, parent); });
        Prefabs::Register(DisplayPrefabName(modelId),
                          [modelId](Transform* parent) { return BuildDisplayShoe(modelId, parent); });
    }
}

GameObject* ShoePrefabs::BuildPaintingShoe(const std::string& modelId, Transform* parent) {
    return BuildPainting(modelId, parent);
}

GameObject* ShoePrefabs::BuildDisplayShoe(const std::string& modelId, Transform* parent) {
    return BuildDisplay(modelId, parent);
}

// The reference points into the cache and stays usable after other models are loaded. The first
// call for a model does the full load and can throw.
const ShoeGeometry& ShoePrefabs::Geometry(const std::string& modelId) { return CacheOf(modelId).geometry; }

std::string ShoePrefabs::TargetColourId(const std::string& modelColour) { return CatalogueColourId(modelColour); }

Game::LaceStyle ShoePrefabs::LaceStyleFor(const std::string& modelId) {
    const ShoeGeometry& g = Geometry(modelId);
    Game::LaceStyle style;
    // Without laces or a lace order the style keeps its default eyelet order.
    if (g.laced && !g.laceOrder.empty()) style.eyeletOrder = g.laceOrder;
    return style;
}

} // namespace Vantorra::Content
