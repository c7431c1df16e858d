/*
 * Keeps one brush's settings (radius, size, colour, tilt) and pushes them into two parallel sets
 * of paint emitters, spheres and decals, plus the visible model. Start stores the rest rotation
 * and fills the emitter lists; ApplyConfig then swaps the model and rewrites the emitters from a
 * record, using the radius, size and colour left by earlier calls. ApplySizeChange, ApplyColor and
 * the paint methods change parts of that state later, so it survives a model swap. For movement, a
 * caller feeds drag into CalculateTargetRotation and hands the resulting angles to SetPosition.
 * Textures come through a path cache shared by all brushes.
 */
#include "game/play/BrushBase.h"

#include "game/play/BrushVisual.h"
#include "game/play/CameraManager.h"
#include "game/play/LevelManager.h"
#include "game/state/BrushAccessoryData.h"
#include "game/state/ContentManager.h"
#include "game/state/PremiumPaintAccessoryData.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/paint/PaintDecal.h"
#include "engine/paint/PaintSphere.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/EventSystem.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <unordered_map>

namespace Vantorra::Game {

namespace {

// A zero damping means "no easing": the value is reached at once.
float EaseFactor(float damping) {
    // Written as a negated test so that NaN, like zero and negative values, also means no easing.
    if (!(damping > 0.0f)) return 1.0f;
    // The share of the remaining distance to cover this frame: 0.02 s with a damping of 0.1 gives
    // 0.2. The clamp keeps a long frame, say 0.3 s, from giving 3 and overshooting the target.
    return engine::Mathf::Clamp01(engine::Time::deltaTime() / damping);
}

// Returns null on failure and leaves the reason in `error`, which LoadPaintTexture puts into its
// warning. The file is opened as binary so that no byte is translated on the way to the decoder.
std::shared_ptr<engine::Texture> DecodeTextureFile(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file;
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::DecodedImage image;
    if (!engine::ImageCodec::Decode(bytes.data(), bytes.size(), image, error)) return nullptr;
    auto texture = std::make_shared<engine::Texture2D>(image.width, image.height);
    texture->SetPixels32(image.pixels);
    texture->Apply();
    return texture;
}

} // namespace

// The rest rotation is read before anything tilts the brush, because every later tilt is added to
// it. The emitter lists are filled before the virtual Init, so a derived Init can already use
// them.
void BrushBase::Start() {
    defaultRotation = rotationTarget ? rotationTarget->eulerAngles() : transform()->eulerAngles();
    CollectEmitters();
    Init();
}

// Both lists get exactly three entries, with an unset reference kept as an empty entry. Albedo,
// metallic and normal therefore keep their index, an empty list means "not collected yet", and
// loops over the lists must test each entry.
void BrushBase::CollectEmitters() {
    paintSpheres = {albedoPaintSphere, metallicPaintSphere, normalPaintSphere};
    paintDecals = {albedoPaintDecal, metallicPaintDecal, normalPaintDecal};
    // The finish tiles grow with the scaling reference, so premium paints can set their own tile size.
    for (const auto& sphere : paintSpheres)
        if (sphere && textureScalingReference) sphere->tileTransform = textureScalingReference.Get();
    for (const auto& decal : paintDecals)
        if (decal && textureScalingReference) decal->tileTransform = textureScalingReference.Get();
}

// The reference is looked up once here; IsUIBusy falls back to the current event system when it is
// empty.
void BrushBase::Init() { eventSystem = engine::EventSystem::Current(); }

void BrushBase::ApplyConfig(const BrushAccessoryData& newBrush) {
    // ApplyConfig may run before Start, when the emitter loops below would otherwise have nothing
    // to write to.
    if (paintSpheres.empty()) CollectEmitters();
    // Cleared first, so the brush has no visual if the container is unset, the record names no
    // prefab or the prefab holds no BrushVisual. Users of currentBrush test for null for that
    // reason.
    currentBrush = nullptr;
    if (engine::Transform* container = visualContainer.Get()) {
        // The children are held in a separate list, so destroying them does not disturb the
        // iteration.
        std::vector<engine::Transform*> children = container->Children();
        for (engine::Transform* child : children) engine::Object::DestroyImmediate(child->gameObject());
        if (!newBrush.visualPrefab.empty()) {
            if (engine::GameObject* model = engine::Prefabs::Instantiate(newBrush.visualPrefab, container)) {
                // Puts the model exactly on its container, whatever offset, scale or rotation the
                // prefab was saved with.
                model->transform()->SetLocalPosition(engine::Vector3::zero());
                model->transform()->SetLocalScale(engine::Vector3::one());
                model->transform()->SetLocalRotation(engine::Quaternion::identity());
                currentBrush = model->GetComponentInChildren<BrushVisual>(true);
            }
        }
    }
    // A new model starts with its effects off, however the prefab was set. This is also the call
    // that first initialises the new BrushVisual.
    ShowPaintFX(false);

    currentHapticAndFXType = newBrush.hapticsAndVFXType;
    currentSFXType = newBrush.SFXType();
    currentRadiusMultiplier = newBrush.radiusMultiplier;
    // The colour outlives the model, so the stored one has to be applied again to the material and
    // particles of the new visual.
    ApplyColor(currentColour);
    // The ring shows the radius without the record's multiplier: with a radius of 0.2 and a
    // multiplier of 1.5 the ring is scaled to 0.2 while the emitters paint at 0.3.
    if (radiusIndicator) radiusIndicator->SetLocalScale(engine::Vector3::one() * currentRadius);

    if (defaultBrush) defaultBrush->SetActive(!newBrush.usesDecalBrush);
    if (decalBrush) decalBrush->SetActive(newBrush.usesDecalBrush);

    // Spheres and decals are both updated, whichever holder is active, so the inactive set never
    // keeps values from an earlier record.
    for (const auto& sphere : paintSpheres) {
        if (!sphere) continue;
        sphere->scale = currentSize;
        sphere->radius = currentRadius * newBrush.radiusMultiplier;
        sphere->opacity = newBrush._opacity;
        sphere->hardness = newBrush._hardness;
    }
    // Loaded once and shared by the three decals. A record with an empty path yields null, which
    // clears the texture of the previous brush.
    const std::shared_ptr<engine::Texture> decalTexture = LoadPaintTexture(newBrush.decalTex);
    const std::shared_ptr<engine::Texture> decalShape = LoadPaintTexture(newBrush.decalShape);
    for (const auto& decal : paintDecals) {
        if (!decal) continue;
        decal->scale = currentSize;
        decal->radius = currentRadius * newBrush.radiusMultiplier;
        decal->opacity = newBrush._opacity;
        decal->hardness = newBrush._hardness;
        decal->texture = decalTexture;
        decal->shape = decalShape;
    }
}

// Stores the plain radius and size for the next ApplyConfig, and applies the multiplier of the
// current record only to the emitters. Multiplying the stored radius instead would compound it at
// every brush change.
void BrushBase::ApplySizeChange(float radius, const engine::Vector3& size) {
    if (paintSpheres.empty()) CollectEmitters();
    currentRadius = radius;
    currentSize = size;
    if (radiusIndicator) radiusIndicator->SetLocalScale(engine::Vector3::one() * radius);
    for (const auto& sphere : paintSpheres) {
        if (!sphere) continue;
        sphere->scale = size;
        sphere->radius = radius * currentRadiusMultiplier;
    }
    for (const auto& decal : paintDecals) {
        if (!decal) continue;
        decal->scale = size;
        decal->radius = radius * currentRadiusMultiplier;
    }
}

void BrushBase::ApplyColor(const engine::Color& color) {
    currentColour = color;
    if (albedoPaintSphere) albedoPaintSphere->color = color;
    if (albedoPaintDecal) albedoPaintDecal->color = color;
    if (BrushVisual* visual = currentBrush.Get()) visual->ChangePaintColour(color);
}

// Tiles are assigned even when a path is empty or fails to load, so a paint without a metallic
// tile removes the one set by the paint before it.
void BrushBase::ApplyPremiumPaint(const PremiumPaintAccessoryData& paintData) {
    ApplyColor(paintData.paintColour);
    const std::shared_ptr<engine::Texture> normalTile = LoadPaintTexture(paintData.normalTileTexture);
    const std::shared_ptr<engine::Texture> metallicTile = LoadPaintTexture(paintData.metallicTileTexture);
    if (normalPaintSphere) normalPaintSphere->tileTexture = normalTile;
    if (normalPaintDecal) normalPaintDecal->tileTexture = normalTile;
    if (metallicPaintSphere) metallicPaintSphere->tileTexture = metallicTile;
    if (metallicPaintDecal) metallicPaintDecal->tileTexture = metallicTile;
    // One write is enough for all emitters, since CollectEmitters gave them this transform as
    // their tile transform.
    if (textureScalingReference) textureScalingReference->SetLocalScale(paintData.textureScale);
}

// Undoes the tiles and tile scale of ApplyPremiumPaint but leaves the colour as it is; the caller
// sets that through ApplyColor.
void BrushBase::SetDefaultPaintSettings() {
    const Data::AccessoriesConstants& constants = AccessoriesConstants();
    const std::shared_ptr<engine::Texture> normalTile = LoadPaintTexture(constants.defaultBrushNormalTexture);
    const std::shared_ptr<engine::Texture> metallicTile = LoadPaintTexture(constants.defaultBrushMetallicTexture);
    if (normalPaintSphere) normalPaintSphere->tileTexture = normalTile;
    if (normalPaintDecal) normalPaintDecal->tileTexture = normalTile;
    if (metallicPaintSphere) metallicPaintSphere->tileTexture = metallicTile;
    if (metallicPaintDecal) metallicPaintDecal->tileTexture = metallicTile;
    if (textureScalingReference) textureScalingReference->SetLocalScale(constants.defaultBrushTextureScale);
}

// Two easing stages: the drag is smoothed first, then the tilt moves toward the angles made from
// it. From rest, with both factors at 0.2, a multiplier of 100 and a drag of x = 0.5, the smoothed
// y is 0.1, the offsets are (0, -10, 10) and the eased tilt is (0, -2, 2). Both stages keep state
// between calls, so a second call in one frame would ease twice. A zero drag lets the tilt settle
// back to the rest rotation.
engine::Vector3 BrushBase::CalculateTargetRotation(const engine::Vector3& delta) {
    using engine::Mathf;
    const float t1 = EaseFactor(resetRotDamping);
    const float t2 = EaseFactor(rotationDamping);
    // The axes are swapped because a vertical drag pitches the brush about x, while a horizontal
    // drag turns it about y and z.
    smoothedDelta = engine::Vector3::Lerp(smoothedDelta, engine::Vector3(delta.y, delta.x, 0.0f), t1);
    const engine::Vector3 offsets(
        Mathf::Clamp(angleMultiplier * smoothedDelta.x, -maxAngleAdjustment.x, maxAngleAdjustment.x),
        -Mathf::Clamp(angleMultiplier * smoothedDelta.y, -maxAngleAdjustment.y, maxAngleAdjustment.y),
        Mathf::Clamp(angleMultiplier * smoothedDelta.y, -maxAngleAdjustment.z, maxAngleAdjustment.z));
    smoothedRotationTarget = engine::Vector3::Lerp(smoothedRotationTarget, offsets, t2);
    return smoothedRotationTarget + defaultRotation;
}

void BrushBase::SetPosition(const engine::Vector3& targetPos, const std::optional<engine::Vector3>& targetRot) {
    // Returns before the tilt as well, so position and rotation both freeze while a UI element is
    // selected.
    if (IsUIBusy()) return;
    engine::Vector3 clamped = targetPos;
    if (LevelManager* level = LevelManager::Instance()) clamped = level->GetClampedBrushPos(targetPos);
    // A constant speed rather than an easing: at 0.02 s per frame and a moveDamping of 0.1 the
    // step is at most 0.2 units. Infinity lets MoveTowards reach the target at once.
    const float maxStep = moveDamping > 0.0f ? engine::Time::deltaTime() / moveDamping
                                             : std::numeric_limits<float>::infinity();
    transform()->SetPosition(engine::Vector3::MoveTowards(transform()->position(), clamped, maxStep));
    if (targetRot) {
        // Uses the same choice of transform as Start, so the angles apply to the object whose rest
        // rotation they include.
        if (rotationTarget) rotationTarget->SetEulerAngles(*targetRot);
        else transform()->SetEulerAngles(*targetRot);
    }
}

void BrushBase::ShowPaintFX(bool isOn) {
    if (BrushVisual* visual = currentBrush.Get()) visual->SetPaintFXEmission(isOn);
}

// When a camera rig exists its answer is final, with no fall back to the engine's main camera.
engine::Camera* BrushBase::MainCamera() {
    if (Managers::CameraManager* rig = Managers::CameraManager::Instance()) return rig->CurrentMainCamera();
    return engine::Camera::main();
}

const Data::AccessoriesConstants& BrushBase::AccessoriesConstants() const {
    // Static, so the returned reference stays valid after the call when no library is available.
    static const Data::AccessoriesConstants defaults;
    if (Data::ContentManager* content = Data::ContentManager::Instance())
        if (Data::AccessoriesLibrary* library = content->AccessoriesLibrary()) return library->GetConstants();
    return defaults;
}

bool BrushBase::IsUIBusy() const {
    engine::EventSystem* events = eventSystem.Get();
    if (!events) events = engine::EventSystem::Current();
    return events != nullptr && events->currentSelectedGameObject() != nullptr;
}

// The cache is static and keeps its textures for the rest of the run; brushes using the same path
// share one texture object.
std::shared_ptr<engine::Texture> BrushBase::LoadPaintTexture(const std::string& path) {
    if (path.empty()) return nullptr;
    static std::unordered_map<std::string, std::shared_ptr<engine::Texture>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<engine::Texture> texture;
    std::string error;
    if (std::optional<std::string> file = engine::Resources::Resolve(path, {".png", ".jpg", ""}))
        texture = DecodeTextureFile(*file, error);
    else
        error = "no such file";
    if (!texture)
        engine::Log::Warning("[BrushBase]:: paint texture \"" + path + "\" not loaded (" + error +
                             "); the brush paints plain colour there");
    // Failures are stored too, as null. A bad path is therefore tried and warned about once, and a
    // file added later is not picked up.
    cache.emplace(path, texture);
    return texture;
}

} // namespace Vantorra::Game
