#pragma once
// Common base of the 3D brushes: the paint emitters (a sphere and a decal per paint channel), the
// model, the radius ring, the tilt that follows the drag and the clamped glide toward a target.
// Derived brushes decide where the target is.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/state/AccessoriesConstants.h"
#include "game/state/CatalogueEnums.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Camera;
class EventSystem;
class GameObject;
class PaintDecal;
class PaintSphere;
class Texture;
class Transform;
} // namespace engine

namespace Vantorra::Game {

class BrushAccessoryData;
class BrushVisual;
class PremiumPaintAccessoryData;

class BrushBase : public engine::Behaviour {
public:
    // Scene references and tuning, set when the brush is built.

    /// Ring showing the brush radius; scaled to the radius on every axis.
    engine::Ref<engine::Transform> radiusIndicator;
    /// Parent of the brush model; its children are replaced by ApplyConfig.
    engine::Ref<engine::Transform> visualContainer;
    /// Shown while a section is being held for selection.
    engine::Ref<engine::GameObject> selectionDot;
    /// Its local scale sets the tiling scale of the metallic and normal textures.
    engine::Ref<engine::Transform> textureScalingReference;
    /// Layers of the shoe surface for the hover raycasts.
    std::uint32_t paintMask = 0xFFFFFFFFu;
    /// Holds the three paint spheres (active unless the brush paints with decals).
    engine::Ref<engine::GameObject> defaultBrush;
    engine::Ref<engine::PaintSphere> albedoPaintSphere;
    engine::Ref<engine::PaintSphere> metallicPaintSphere;
    engine::Ref<engine::PaintSphere> normalPaintSphere;
    /// Holds the three paint decals (active only for a decal brush).
    engine::Ref<engine::GameObject> decalBrush;
    engine::Ref<engine::PaintDecal> albedoPaintDecal;
    engine::Ref<engine::PaintDecal> metallicPaintDecal;
    engine::Ref<engine::PaintDecal> normalPaintDecal;
    /// Viewport rectangle (0..1 both ways); touches outside it neither move the brush nor paint.
    engine::Rect safeArea{0.0f, 0.0f, 1.0f, 1.0f};
    /// The part of the brush that tilts.
    engine::Ref<engine::Transform> rotationTarget;
    /// Limits of the tilt offsets, degrees per axis.
    engine::Vector3 maxAngleAdjustment{20.0f, 20.0f, 20.0f};
    /// Tilt degrees per unit of smoothed drag (viewport units).
    float angleMultiplier = 1.0f;
    /// Seconds-scale of the tilt easing (0 snaps).
    float rotationDamping = 0.1f;
    /// Seconds-scale of the drag smoothing (0 snaps).
    float resetRotDamping = 0.1f;
    /// The brush glides 1 / moveDamping world units per second toward its target (0 snaps).
    float moveDamping = 0.0f;
    /// Pitch in degrees while the brush is in the lower (x) or upper (y) half of the screen.
    engine::Vector2 verticalRotationTargets{0.0f, 0.0f};
    /// World distance from the finger beyond which a new touch over the shoe moves the target there.
    float minDistanceToTeleport = 1.2f;

    /// Before the first frame: default rotation, emitter lists, then Init.
    void Start() override;

    /// Takes the UI event system; derived brushes add their own set-up.
    virtual void Init();
    /// Swaps in the record's model, emitter settings and feedback types.
    virtual void ApplyConfig(const BrushAccessoryData& newBrush);
    /// New brush radius (world units) and per-axis shape scale.
    virtual void ApplySizeChange(float radius, const engine::Vector3& size);
    /// Colours the albedo emitters and the model; metallic and normal keep their own colours.
    virtual void ApplyColor(const engine::Color& color);
    /// The paint's colour plus its metallic and normal tiles and their scale.
    virtual void ApplyPremiumPaint(const PremiumPaintAccessoryData& paintData);
    /// Back to the plain metallic and normal tiles of the accessories constants.
    virtual void SetDefaultPaintSettings();
    /// Eases the tilt toward the drag `delta` (viewport units this frame); returns the world Euler
    /// angles (degrees) the rotation target should take. Call once per frame.
    virtual engine::Vector3 CalculateTargetRotation(const engine::Vector3& delta);

    /// Glides toward `targetPos` (clamped to the level's brush bounds first) by at most
    /// frame time / moveDamping; sets the tilt when given. Nothing moves while a UI element is selected.
    void SetPosition(const engine::Vector3& targetPos,
                     const std::optional<engine::Vector3>& targetRot = std::nullopt);
    /// Starts or stops the model's paint effects.
    void ShowPaintFX(bool isOn);

    /// The camera in use for screen conversions: the camera rig's, else the engine's main camera.
    static engine::Camera* MainCamera();

    /// Viewport position of the pointer at the previous move.
    const engine::Vector3& LastInputPosition() const { return lastInputPosition; }
    /// Drag smoothed for the tilt: x follows the vertical drag, y the horizontal one.
    const engine::Vector3& SmoothedDelta() const { return smoothedDelta; }
    /// The eased tilt offsets, degrees.
    const engine::Vector3& SmoothedRotationTarget() const { return smoothedRotationTarget; }
    /// World Euler angles of the rotation target when the brush started.
    const engine::Vector3& DefaultRotation() const { return defaultRotation; }
    const engine::Rect& SafeArea() const { return safeArea; }
    std::uint32_t PaintMask() const { return paintMask; }
    /// The catalogue's accessories constants (built-in defaults when no catalogue is loaded).
    const Data::AccessoriesConstants& AccessoriesConstants() const;

    /// The current model; null before the first ApplyConfig.
    BrushVisual* CurrentBrush() const { return currentBrush.Get(); }
    float CurrentRadius() const { return currentRadius; }
    float CurrentRadiusMultiplier() const { return currentRadiusMultiplier; }
    const engine::Vector3& CurrentSize() const { return currentSize; }
    const engine::Color& CurrentColour() const { return currentColour; }
    Data::BrushSettingType CurrentHapticAndFXType() const { return currentHapticAndFXType; }
    Data::PaintingSFXType CurrentSFXType() const { return currentSFXType; }
    /// Emitters in the order albedo, metallic, normal (filled before the first frame).
    const std::vector<engine::Ref<engine::PaintSphere>>& PaintSpheres() const { return paintSpheres; }
    const std::vector<engine::Ref<engine::PaintDecal>>& PaintDecals() const { return paintDecals; }

protected:
    /// A paint texture by asset path (PNG or JPEG under the assets folder), cached; null for an empty
    /// path, and null with one warning per path when the file is missing or unreadable.
    static std::shared_ptr<engine::Texture> LoadPaintTexture(const std::string& path);
    /// Fills the emitter lists from the six references (done by Start; idempotent).
    void CollectEmitters();
    /// Whether the UI event system holds a selected element.
    bool IsUIBusy() const;

    engine::Ref<BrushVisual> currentBrush;
    float currentRadius = 0.1f;
    float currentRadiusMultiplier = 1.0f;
    engine::Vector3 currentSize = engine::Vector3::one();
    engine::Color currentColour = engine::Color::white();
    engine::Ref<engine::EventSystem> eventSystem;
    std::vector<engine::Ref<engine::PaintSphere>> paintSpheres;
    std::vector<engine::Ref<engine::PaintDecal>> paintDecals;
    Data::PaintingSFXType currentSFXType = Data::PaintingSFXType::Default;
    Data::BrushSettingType currentHapticAndFXType = Data::BrushSettingType::OnlyWhileMoving;

    engine::Vector3 lastInputPosition;
    engine::Vector3 smoothedDelta;
    engine::Vector3 smoothedRotationTarget;
    engine::Vector3 defaultRotation;
};

} // namespace Vantorra::Game
