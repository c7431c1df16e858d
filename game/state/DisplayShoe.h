#pragma once
// The component of every shoe that is only shown, never painted: shelf shoes, the screens' 3D views
// and the boxed pair. It puts a finished design's three texture files on the body, or shows the
// model as a silhouette or unpainted, switches the laces and drives the pulse and spin animations.
//
// It owns the textures it loaded: they are released when a later Load replaces them and when the
// component goes. Main thread only.

#include "game/play/SavedShoeTexturePaths.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Material;
class Renderer;
class Texture;
class Texture2D;
} // namespace engine

namespace Vantorra::Game {

class DisplayShoe : public engine::Behaviour {
public:
    /// Material texture slots of the body.
    static inline const std::string MainTex = "_MainTex";
    static inline const std::string MetallicGlossMap = "_MetallicGlossMap";
    static inline const std::string NormalMap = "_Normal";
    /// Parameters of the lace animator.
    static inline const std::string Bool_DisplayAll = "Bool_DisplayAll";
    static inline const std::string Blend_LaceProgress = "Blend_LaceProgress";
    /// Parameters of the shoe's own animator.
    static inline const std::string Bool_Pulse = "Bool_Pulse";
    static inline const std::string Bool_Spin = "Bool_Spin";
    /// Layer every object of a prepared display shoe is put on.
    static inline const std::string ShoeLayerName = "Shoe";

    /// Optional; drives the laces' display parameters.
    engine::Ref<engine::Animator> laceAnimator;
    /// The lace and bow renderers (filled when the template is prepared).
    std::vector<engine::Ref<engine::Renderer>> laceRenderers;
    /// The body renderers (filled when the template is prepared). Left empty (no value) the shoe
    /// cannot be shown, and waking throws.
    std::optional<std::vector<engine::Ref<engine::Renderer>>> renderers{std::in_place};

    /// Takes the animator of its own object. Throws std::runtime_error without one, or when the body
    /// renderer list was cleared to no value.
    void Awake() override;

    /// Shows a finished design: the body's own material back (after a silhouette or unpainted look),
    /// `laceMaterial` on every lace renderer (may be null), laces hidden for a store shoe, then the
    /// three textures. Missing files leave the albedo slot empty and give the metallic and normal
    /// slots the catalogue's defaults.
    void Load(const SavedShoeTexturePaths& texturePaths, std::shared_ptr<engine::Material> laceMaterial,
              bool isStoreShoe);
    /// Same, but with no paths at all: logs an error and keeps the textures already held.
    void Load(const SavedShoeTexturePaths* texturePaths, std::shared_ptr<engine::Material> laceMaterial,
              bool isStoreShoe);
    /// Body in the catalogue's silhouette material; laces shown unless a store shoe.
    void LoadAsSilhouette(bool isStoreShoe);
    /// Body in the catalogue's unpainted material; laces shown unless a store shoe.
    void LoadAsUnpainted(bool isStoreShoe);
    /// Shelf hint: the shoe animator's "Bool_Pulse".
    void PulseShoe(bool shouldPulse);
    /// Details view: the shoe animator's "Bool_Spin".
    void SpinShoe(bool shouldSpin);
    /// Lace animator: "Bool_DisplayAll" = `show`, "Blend_LaceProgress" 1 when shown, else 0. Nothing
    /// without a lace animator.
    void ShowLaces(bool show);
    /// Enables or disables every lace renderer.
    void ToggleLaceRenderers(bool showLaces);
    /// Template preparation (not during play): turns a copy of a painting shoe into a display one —
    /// "Shoe" layer on the whole tree, renderer lists from the painting shoe's references, the
    /// painting-only parts ("LPContainer", "PaintLODContainer", the Shoe component, "FX",
    /// "FakeShadow", the rigid body) removed at once.
    void SetUpAsDisplayShoe();

    /// The textures of the last Load (null where none was loaded).
    const std::shared_ptr<engine::Texture2D>& texture() const { return albedoTexture; }
    const std::shared_ptr<engine::Texture2D>& metallicTexture() const { return metallicTex; }
    const std::shared_ptr<engine::Texture2D>& normalTexture() const { return normalTex; }
    /// The body's own shared material, remembered the first time another material was put on.
    const std::shared_ptr<engine::Material>& defaultMaterial() const { return defaultMat; }
    /// The shoe's own animator, taken when it woke.
    engine::Animator* unlockedShoeAnimator() const { return shoeAnimator.Get(); }

    /// A catalogue texture path ("textures/paint/default_metallic") as a texture, decoded once and
    /// shared; null (warned once) when the file is missing or undecodable.
    static std::shared_ptr<engine::Texture> LoadCatalogueTexture(const std::string& path);
    /// A catalogue material path as a material, or null (warned) when it cannot be had.
    static std::shared_ptr<engine::Material> LoadCatalogueMaterial(const std::string& path);
    /// The lace material of the laces accessory `lacesId` (first with that id), or null when the
    /// catalogue has no such laces or their material cannot be had.
    static std::shared_ptr<engine::Material> LaceMaterialOf(const std::string& lacesId);

private:
    void SetMaterial(const std::shared_ptr<engine::Material>& material);
    void ApplyTextures();
    void ShowLacesUnlessStoreShoe(bool isStoreShoe);
    const std::vector<engine::Ref<engine::Renderer>>& BodyRenderers() const;

    engine::Ref<engine::Animator> shoeAnimator;
    std::shared_ptr<engine::Texture2D> albedoTexture;
    std::shared_ptr<engine::Texture2D> metallicTex;
    std::shared_ptr<engine::Texture2D> normalTex;
    std::shared_ptr<engine::Material> defaultMat;
};

} // namespace Vantorra::Game
