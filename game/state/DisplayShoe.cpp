/*
 * Shows a shoe as a model outside play, either with its saved painted textures or in a silhouette
 * or unpainted look. SetUpAsDisplayShoe strips a playable shoe down to its renderers and records
 * them; Awake then insists on an animator and a renderer list. The two looks swap the body's
 * shared material and remember the one it had, which Load puts back before applying textures.
 * Textures and materials named by the catalogue come from static loaders that warn once and return
 * null on failure, so the shoe keeps working without them.
 */
#include "game/state/DisplayShoe.h"

#include "engine/animation/Animator.h"
#include "engine/assets/MaterialAssets.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "framework/Utils/EngineUtils.h"
#include "game/play/Shoe.h"
#include "game/play/ShoeTextureManager.h"
#include "game/state/AccessoriesLibrary.h"
#include "game/state/ContentManager.h"
#include "game/state/LevelLibrary.h"

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>

namespace Vantorra::Game {

namespace {

// Falls back to default-constructed constants when no library can be reached. They are static
// because the function returns a reference.
const Data::AccessoriesConstants& AccessoriesConstants() {
    static const Data::AccessoriesConstants defaults;
    if (Data::ContentManager* content = Data::ContentManager::Instance())
        if (Data::AccessoriesLibrary* library = content->AccessoriesLibrary()) return library->GetConstants();
    return defaults;
}

// The same fallback for the level constants. A level library reload does not invalidate the
// returned reference, since ContentManager keeps the replaced library alive.
const Data::LevelConstants& LevelConstants() {
    static const Data::LevelConstants defaults;
    if (Data::ContentManager* content = Data::ContentManager::Instance())
        if (Data::LevelLibrary* library = content->LevelLibrary()) return library->GetConstants();
    return defaults;
}

// Searches depth first, starting with the root itself, and stops at the first object with that
// name.
engine::GameObject* FindInTree(engine::Transform* root, const std::string& name) {
    if (root == nullptr) return nullptr;
    if (root->gameObject()->GetName() == name) return root->gameObject();
    for (engine::Transform* child : root->Children())
        if (engine::GameObject* found = FindInTree(child, name)) return found;
    return nullptr;
}

// Accepts null so that the result of a lookup can be passed in directly.
void DestroyNow(engine::Object* object) {
    if (object != nullptr) engine::Object::DestroyImmediate(object);
}

// A missing default texture is worth one warning per path, not one per shelf per store entry.
void WarnOnce(const std::string& what) {
    // The set lasts as long as the program, so a message repeated by another shoe is dropped too.
    static std::set<std::string> warned;
    if (warned.insert(what).second) engine::Log::Warning("DisplayShoe :: " + what);
}

} // namespace

// The renderer list must have been assigned by now, though an empty list passes the check.
void DisplayShoe::Awake() {
    shoeAnimator = gameObject()->GetComponent<engine::Animator>();
    if (!shoeAnimator)
        throw std::runtime_error(
            "No unlockedShoeAnimator on gameobject DisplayShoe: " + gameObject()->GetName() + ".");
    if (!renderers)
        throw std::runtime_error("No renderers assigned to DisplayShoe object: " + gameObject()->GetName() +
                                 ".");
}

// The static empty list lets callers loop over the result even before any renderers are assigned.
const std::vector<engine::Ref<engine::Renderer>>& DisplayShoe::BodyRenderers() const {
    static const std::vector<engine::Ref<engine::Renderer>> none;
    return renderers ? *renderers : none;
}

void DisplayShoe::SetMaterial(const std::shared_ptr<engine::Material>& material) {
    const auto& body = BodyRenderers();
    // Only the first replacement records the body's material, taken from the first live renderer.
    // Going from silhouette to unpainted therefore still leaves the original in defaultMat, not
    // the silhouette. Load later gives that one material to every body renderer.
    if (!defaultMat) {
        for (const auto& renderer : body) {
            if (renderer) {
                defaultMat = renderer->sharedMaterial();
                break;
            }
        }
    }
    for (const auto& renderer : body)
        if (renderer) renderer->SetSharedMaterial(material);
}

void DisplayShoe::Load(const SavedShoeTexturePaths& texturePaths,
                       std::shared_ptr<engine::Material> laceMaterial, bool isStoreShoe) {
    Load(&texturePaths, std::move(laceMaterial), isStoreShoe);
}

// The body material has to be restored before ApplyTextures runs, because the textures are written
// into whatever material each renderer has at that point.
void DisplayShoe::Load(const SavedShoeTexturePaths* texturePaths,
                       std::shared_ptr<engine::Material> laceMaterial, bool isStoreShoe) {
    // A silhouette or unpainted look replaced the body's own material; the design goes on that one.
    if (defaultMat)
        for (const auto& renderer : BodyRenderers())
            if (renderer) renderer->SetSharedMaterial(defaultMat);
    for (const auto& renderer : laceRenderers)
        if (renderer) renderer->SetMaterial(laceMaterial);

    // Store shoes never show laces.
    const bool show = !isStoreShoe;
    ShowLaces(show);
    ToggleLaceRenderers(show);

    // With null paths the textures of an earlier load, if any, stay held and are applied again.
    if (texturePaths == nullptr) {
        engine::Log::Error("texturePaths is null on DisplayShoe: " + gameObject()->GetName());
    } else {
        // Assigning releases the textures of the previous load.
        albedoTexture = ShoeTextureManager::LoadTextureFile(texturePaths->AlbedoFilePath);
        metallicTex = ShoeTextureManager::LoadTextureFile(texturePaths->MetallicFilePath);
        normalTex = ShoeTextureManager::LoadTextureFile(texturePaths->NormalFilePath);
    }
    ApplyTextures();
}

// Missing metallic and normal textures are replaced by the catalogue's defaults, while the albedo
// has no fallback. The defaults stay in local variables, so the members hold only what came from
// the saved files.
void DisplayShoe::ApplyTextures() {
    const Data::AccessoriesConstants& constants = AccessoriesConstants();
    std::shared_ptr<engine::Texture> metallic = metallicTex;
    if (!metallic) metallic = LoadCatalogueTexture(constants.defaultBrushMetallicTexture);
    std::shared_ptr<engine::Texture> normal = normalTex;
    if (!normal) normal = LoadCatalogueTexture(constants.defaultBrushNormalTexture);
    for (const auto& renderer : BodyRenderers()) {
        if (!renderer) continue;
        std::shared_ptr<engine::Material> own = renderer->material();
        if (!own) continue;
        own->SetTexture(MainTex, albedoTexture);
        own->SetTexture(MetallicGlossMap, metallic);
        own->SetTexture(NormalMap, normal);
    }
}

// Sets the animator and the renderers together, since either alone could leave the laces in a
// mixed state.
void DisplayShoe::ShowLacesUnlessStoreShoe(bool isStoreShoe) {
    ShowLaces(!isStoreShoe);
    ToggleLaceRenderers(!isStoreShoe);
}

// If the silhouette material cannot be loaded the body keeps its current look, but the laces are
// still updated.
void DisplayShoe::LoadAsSilhouette(bool isStoreShoe) {
    if (std::shared_ptr<engine::Material> material =
            LoadCatalogueMaterial(LevelConstants().shoeSilhouetteMaterial))
        SetMaterial(material);
    ShowLacesUnlessStoreShoe(isStoreShoe);
}

// Works like the silhouette, with the unpainted material. Both go through SetMaterial, so a later
// Load can undo either.
void DisplayShoe::LoadAsUnpainted(bool isStoreShoe) {
    if (std::shared_ptr<engine::Material> material =
            LoadCatalogueMaterial(LevelConstants().shoeUnpaintedMaterial))
        SetMaterial(material);
    ShowLacesUnlessStoreShoe(isStoreShoe);
}

void DisplayShoe::PulseShoe(bool shouldPulse) {
    if (engine::Animator* animator = shoeAnimator.Get()) animator->SetBool(Bool_Pulse, shouldPulse);
}

void DisplayShoe::SpinShoe(bool shouldSpin) {
    if (engine::Animator* animator = shoeAnimator.Get()) animator->SetBool(Bool_Spin, shouldSpin);
}

// Drives the lace animation to one of its two ends: progress 1 with everything displayed, or 0
// when hidden. A shoe without a lace animator relies on ToggleLaceRenderers alone.
void DisplayShoe::ShowLaces(bool show) {
    engine::Animator* animator = laceAnimator.Get();
    if (animator == nullptr) return;
    animator->SetBool(Bool_DisplayAll, show);
    animator->SetFloat(Blend_LaceProgress, show ? 1.0f : 0.0f);
}

void DisplayShoe::ToggleLaceRenderers(bool showLaces) {
    for (const auto& renderer : laceRenderers)
        if (renderer) renderer->SetEnabled(showLaces);
}

// Turns a playable shoe into a display model by collecting the renderers it needs and destroying
// the gameplay parts. The Shoe component must still exist for the collecting to happen; on an
// object without one, the renderer lists are left as they are.
void DisplayShoe::SetUpAsDisplayShoe() {
    engine::GameObject* root = gameObject();
    const int layer = engine::LayerMask::NameToLayer(ShoeLayerName);
    // A negative index means the layer is unknown, and the objects then keep their layers.
    if (layer >= 0) Kestrion::Utils::EngineUtils::SetLayerRecursively(root, layer);

    if (Shoe* shoe = root->GetComponent<Shoe>()) {
        // The references are taken before the Shoe component that supplies them is destroyed
        // below.
        const DisplayShoeReferences references = shoe->GetDisplayShoeReferences();
        laceRenderers.clear();
        // Laces count only when the lace renderer and at least one bow entry exist. With two live
        // bows the list holds three renderers; with no bows it stays empty.
        if (references.LacesRenderer && !references.BowRenderers.empty()) {
            laceRenderers.push_back(references.LacesRenderer);
            for (const auto& bow : references.BowRenderers)
                if (bow) laceRenderers.emplace_back(bow.Get());
        }
        std::vector<engine::Ref<engine::Renderer>> body;
        if (engine::Transform* container = references.RenderMeshContainer.Get())
            for (engine::Renderer* renderer :
                 container->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
                body.emplace_back(renderer);
        // The list is assigned even when the container is missing, which leaves it empty but set,
        // as Awake requires.
        renderers = std::move(body);

        if (engine::Transform* colliders = references.LPContainer.Get()) DestroyNow(colliders->gameObject());
        if (engine::Transform* sections = references.PaintLODContainer.Get())
            DestroyNow(sections->gameObject());
        DestroyNow(shoe);
    }
    // Effects, shadow and physics body are removed whether or not a Shoe was found. Each name
    // lookup removes one object, the first match.
    DestroyNow(FindInTree(root->transform(), "FX"));
    DestroyNow(FindInTree(root->transform(), "FakeShadow"));
    DestroyNow(root->GetComponent<engine::Rigidbody>());
}

// Loads a texture once per path and shares it between all display shoes. The cache holds owning
// pointers, so these textures stay loaded after the shoes using them are gone.
std::shared_ptr<engine::Texture> DisplayShoe::LoadCatalogueTexture(const std::string& path) {
    if (path.empty()) return nullptr;
    static std::map<std::string, std::shared_ptr<engine::Texture>> cache;
    if (auto found = cache.find(path); found != cache.end()) return found->second;
    std::shared_ptr<engine::Texture> texture;
    if (std::optional<std::string> file = engine::Resources::Resolve(path, {".png", ".jpg", ""})) {
        std::ifstream in(*file, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        texture = ShoeTextureManager::LoadBytesIntoTexture2D(bytes);
        if (!texture)
            WarnOnce("texture \"" + path + "\" (" + *file + ") does not decode; the slot stays empty");
    } else {
        WarnOnce("texture \"" + path + "\" is missing; the slot stays empty");
    }
    // Failures are cached as null too, so a missing or undecodable file is not read again on later
    // requests.
    cache.emplace(path, texture);
    return texture;
}

// Turns an empty path, a missing file and a malformed one alike into a warning and null. Catching
// the exception here keeps one bad material from interrupting the setup of the whole shoe.
std::shared_ptr<engine::Material> DisplayShoe::LoadCatalogueMaterial(const std::string& path) {
    if (path.empty()) {
        WarnOnce("the catalogue names no material here; the shoe keeps its own");
        return nullptr;
    }
    try {
        std::shared_ptr<engine::Material> material = engine::MaterialAssets::Load(path);
        if (!material) WarnOnce("material \"" + path + "\" is missing; the shoe keeps its own");
        return material;
    } catch (const std::exception& error) {
        WarnOnce(std::string("material \"") + path + "\" is malformed: " + error.what());
        return nullptr;
    }
}

// Null covers several cases: no library, an empty or unknown id, or a material that failed to
// load. Only the last of these logs a warning here.
std::shared_ptr<engine::Material> DisplayShoe::LaceMaterialOf(const std::string& lacesId) {
    Data::ContentManager* content = Data::ContentManager::Instance();
    Data::AccessoriesLibrary* library = content ? content->AccessoriesLibrary() : nullptr;
    if (library == nullptr || lacesId.empty()) return nullptr;
    for (const auto& laces : library->LacesAccessoryData())
        if (laces && laces->Id() == lacesId) return LoadCatalogueMaterial(laces->laceMaterial);
    return nullptr;
}

} // namespace Vantorra::Game
