#pragma once
// The paintable shoe of a level: the root of a painting template. It owns the sections' three shared
// paint textures (albedo, metallic, normal), measures how much of the shoe is painted and how close
// the paint is to each section's target colour, captures the paint to files, poses the model through
// its animator for each stage, recolours its laces, and carries the physics of the boxing drop.

#include "game/play/DisplayShoeReferences.h"
#include "game/play/SavedShoeTexturePaths.h"
#include "game/play/ShoeState.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Material;
class MeshCollider;
class MeshRenderer;
class PaletteColour;
class RenderTexture;
class Renderer;
class Rigidbody;
class Transform;
} // namespace engine

namespace Vantorra::Data {
struct AccessoriesConstants;
struct LevelConstants;
} // namespace Vantorra::Data

namespace Vantorra::Game {

class LacesAccessoryData;
class ShoeSection;

class Shoe : public engine::Behaviour {
public:
    /// Maps a catalogue colour id to the palette's colour object (null for an id the palette lacks).
    using GetColourFn = std::function<engine::PaletteColour*(const std::string& colourId)>;
    /// Told when a capture ends: the names asked for, and whether all three files were written.
    using TexturesSavedFn = std::function<void(SavedShoeTexturePaths fileNames, bool saved)>;

    static inline const std::string Trig_Lacing = "Trig_Lacing";
    static inline const std::string Trig_Despawn = "Trig_Despawn";
    static inline const std::string Trig_DesignComplete = "Trig_DesignComplete";
    static inline const std::string Trig_Spin = "Trig_Spin";
    static inline const std::string Trig_Sharing = "Trig_Sharing";
    static inline const std::string Bool_Straight = "Bool_Straight";
    static inline const std::string Bool_ShadowVisible = "Bool_ShadowVisible";
    /// Name of the animator state the despawn trigger leads to.
    static inline const std::string Shoe_Despawn_State = "Shoe_Despawn";
    /// Name of the animator state of the straight (boxing) pose.
    static inline const std::string Shoe_Straight_State = "Shoe_Straight";
    /// Layer every object of a shoe is put on.
    static inline const std::string ShoeLayerName = "Shoe";
    /// Downward impulse of a dropped shoe, newton seconds.
    static constexpr float DropImpulse = 30.0f;
    /// Speed (units per second) below which a speed sample counts as at rest.
    static constexpr float SettledSpeed = 0.05f;
    /// Speed samples that must all be at rest for a dropped shoe to count as settled.
    static constexpr int SettleSamples = 3;

    /// Raised once per drop when the dropped shoe settled or its time ran out, and when it fell into a
    /// kill box; the boxing stage listens. Without a listener the report is logged as skipped.
    static inline engine::Event<Shoe*> OnShoeBoxed;

    // Set by the template.
    /// Parent of the sections.
    engine::Ref<engine::Transform> shoeSectionContainer;
    /// Its direct children carry the boxing colliders.
    engine::Ref<engine::Transform> lpColliderContainer;
    engine::Ref<engine::Renderer> lacesRenderer;
    engine::Ref<engine::Transform> bowRenderersContainer;
    /// One render mesh per section, named like the section.
    engine::Ref<engine::Transform> renderMeshContainer;
    /// Logs every load for painting.
    bool debug = false;
    /// Filled by HookUpReferences; taken from the children when empty at load time.
    std::vector<engine::Ref<ShoeSection>> sections;
    std::vector<engine::Ref<engine::MeshRenderer>> bowRenderers;

    Shoe();
    ~Shoe() override;

    // Life.
    void Awake() override;
    void Start() override;
    /// Watches a dropped shoe until it settles.
    void Update() override;
    void OnDestroy() override;
    /// Counts a shoe that falls into a kill box as boxed.
    void OnTriggerEnter(engine::Collider* other) override;

    /// Takes the animator, rigid body and painting colliders; runs when the shoe wakes and again from
    /// LoadForPainting when it has not run. Throws std::runtime_error without an animator.
    void Init();
    bool isInit() const { return initDone; }

    /// Prepares every section for painting (painting colliders on). With `saveData` the three
    /// channels start from its saved files; a missing or unnamed file leaves its channel as it was.
    void LoadForPainting(GetColourFn getColourFn, const SavedShoeTexturePaths* saveData = nullptr);
    /// The same from any saved design record with SavedTexturePath, SavedMetallicTexturePath and
    /// SavedNormalTexturePath (the player's design record); null starts from blank paint.
    template <typename TRecord>
    void LoadForPainting(GetColourFn getColourFn, const TRecord* saveData) {
        if (saveData == nullptr) return LoadForPainting(std::move(getColourFn), static_cast<const SavedShoeTexturePaths*>(nullptr));
        const SavedShoeTexturePaths paths{saveData->SavedTexturePath, saveData->SavedMetallicTexturePath,
                                          saveData->SavedNormalTexturePath};
        LoadForPainting(std::move(getColourFn), &paths);
    }

    /// A section's read-back finished: reports the painted ratio to the level.
    void OnShoePainted();
    /// Painted texels / all texels of every section, from the counters' latest read-back; NaN while
    /// nothing has been counted.
    float GetPaintedRatio() const;
    /// Texel-weighted colour accuracy, 0..1; NaN while a section has counted nothing.
    float GetColourAccuracy() const;
    /// Texels counted as their own section's target colour / all texels.
    float GetCorrectRatio() const;

    /// Frame-stepped: copies one shared texture per frame (albedo, metallic, normal), then writes the
    /// three PNG files in the fourth step and tells `onComplete`. Without textures to copy, or when a
    /// file cannot be written, `saved` is false (a failed write is logged).
    engine::Routine CR_SaveShoeTextures(SavedShoeTexturePaths fileNames, TexturesSavedFn onComplete);
    /// Starts CR_SaveShoeTextures on this shoe.
    void SaveShoeTextures(const SavedShoeTexturePaths& fileNames, TexturesSavedFn onComplete);

    /// Wipes every section's paint and counts and resets the pose.
    void DiscardAllPaint();

    // Stage poses.
    void LoadForLacing();
    void LoadForSkipLacing();
    void LacingComplete();
    void ScanComplete();
    /// Trigger "Trig_Sharing" (the share image's shoe).
    void DisplayForSharing();

    /// Instantly, or after the despawn animation has been entered and has run its length.
    void Despawn(bool isInstant);
    /// Frame-stepped: waits for the despawn state on layer 0, then its length, then calls `onComplete`.
    engine::Routine CR_WaitForDespawn(std::function<void()> onComplete);

    /// The laces tray chose new laces: their material goes on the laces and bows.
    void LacesChanged(const LacesAccessoryData* lacesData);
    /// Only on a shoe with laces: the laces renderer and every bow renderer get `laceMaterial`.
    void ChangeLaceMaterial(std::shared_ptr<engine::Material> laceMaterial);

    // Boxing.
    /// Boxing pose and colliders; the shoe can be picked up again and the kill-box report is rearmed.
    void LoadForBoxing();
    /// Picked up: at most once per LoadForBoxing. Colliders off, no physics.
    void ControlShoe();
    /// Let go: colliders on, physics and a downward impulse; settling is watched from now on.
    void DropShoe();
    /// Counts a fallen shoe as boxed (once per LoadForBoxing).
    void KillShoe();

    /// Painting colliders on exactly when `collidersEnabled` and Painting, then boxing colliders
    /// exactly when `collidersEnabled` and Boxing (a collider in both lists takes the second).
    void ToggleColliders(bool collidersEnabled, ShoeState shoeState);

    /// What a display shoe made from this template needs.
    DisplayShoeReferences GetDisplayShoeReferences() const;
    /// Template preparation (never during play): layer, sections, render meshes, masks, bows.
    /// Faults are logged, not thrown.
    void HookUpReferences();

    // Properties.
    bool CanControl() const { return canControl; }
    void SetCanControl(bool value) { canControl = value; }
    bool HasLaces() const;
    /// The level library's constants, or the defaults when no catalogue is loaded.
    static const Data::LevelConstants& LevelConstants();
    /// The accessories library's constants, or the defaults when no catalogue is loaded.
    static const Data::AccessoriesConstants& AccessoriesConstants();

    // Run-time state, read by the stages and by tests.
    engine::Animator* animator() const { return animatorRef.Get(); }
    engine::Rigidbody* shoeRigidbody() const { return rigidbodyRef.Get(); }
    const std::vector<engine::Ref<engine::MeshCollider>>& paintingColliders() const { return paintingColliderList; }
    /// Empty until the shoe woke.
    const std::vector<engine::Ref<engine::MeshCollider>>& boxingColliders() const;
    const std::shared_ptr<engine::RenderTexture>& sharedRenderTexture() const { return sharedAlbedo; }
    const std::shared_ptr<engine::RenderTexture>& sharedMetallicRenderTexture() const { return sharedMetallic; }
    const std::shared_ptr<engine::RenderTexture>& sharedNormalRenderTexture() const { return sharedNormal; }
    bool shouldSendBoxedMessage() const { return sendBoxedMessage; }
    /// Seconds since the drop.
    float boxedTimer() const { return boxedTime; }
    /// The latest speed samples (units per second), oldest first, at most SettleSamples.
    const std::deque<float>& prevVelocities() const { return speedSamples; }
    bool hasBeenKilled() const { return killed; }

private:
    void ReportBoxed();
    void ResetPose();
    void SetAnimatorBool(const std::string& name, bool value);
    void SetAnimatorTrigger(const std::string& name);
    std::vector<ShoeSection*> LiveSections() const;

    bool initDone = false;
    bool canControl = false;
    bool sendBoxedMessage = false;
    bool killed = false;
    float boxedTime = 0.0f;
    std::deque<float> speedSamples;
    std::shared_ptr<engine::RenderTexture> sharedAlbedo;
    std::shared_ptr<engine::RenderTexture> sharedMetallic;
    std::shared_ptr<engine::RenderTexture> sharedNormal;
    engine::Ref<engine::Animator> animatorRef;
    engine::Ref<engine::Rigidbody> rigidbodyRef;
    std::vector<engine::Ref<engine::MeshCollider>> paintingColliderList;
    std::optional<std::vector<engine::Ref<engine::MeshCollider>>> boxingColliderList;
    /// The laces tray's picks, heard from the first frame until destruction.
    engine::Subscription lacesPicked;
};

} // namespace Vantorra::Game
