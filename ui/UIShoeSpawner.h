#pragma once
// Places display shoes in a UI scene: a pair at the right and left anchors, or one shoe at the single
// anchor. Every spawn first clears what the anchors show (the clearing takes effect at the end of the
// frame). Spawned shoes sit at their anchor's origin, unscaled and unrotated, on the spawner's layer.
// A shoe template is the name of a registered prefab.
//
// A shoe is a few tenths of a world unit long, an interface rect hundreds of canvas units wide: when an
// anchor is a rect, the spawner scales the anchor (never the shoe) so that the shoe's bounds fill
// FillShare of the rect, the way a 3D object under a screen canvas is sized (see engine/ui/Canvas.h).

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/play/SavedShoeTexturePaths.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Material;
} // namespace engine

namespace Vantorra::UI {

class UIShoeSpawner : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> rightParent;
    engine::Ref<engine::Transform> leftParent;
    engine::Ref<engine::Transform> singleShoeParent;

    /// Throws MissingReferenceError for the first unset anchor.
    void Awake() override;

    /// The player's saved design (levelId, designId) at the right and left anchors.
    void SpawnPairOfShoes(const std::string& shoeTemplate, const std::string& levelId,
                          const std::string& designId);
    /// Same, then each shoe takes its sharing pose; when either lacks the paintable shoe component it
    /// logs an error and leaves both unposed.
    void SpawnPairOfShoesForSharing(const std::string& shoeTemplate, const std::string& levelId,
                                    const std::string& designId);
    /// Plain copies at the right and left anchors.
    void SpawnPairOfShoesWithNoDesign(const std::string& shoeTemplate);
    /// Silhouettes at the right and left anchors.
    void SpawnShoesAsSilhouette(const std::string& shoeTemplate);
    /// Unpainted shoes at the right and left anchors.
    void SpawnShoesAsUnpainted(const std::string& shoeTemplate);
    /// The design of `designPaths` at the single anchor; returns the shoe (nullptr when the template
    /// is unknown).
    engine::GameObject* SpawnSingleShoe(const std::string& shoeTemplate,
                                        const Game::SavedShoeTexturePaths& designPaths,
                                        std::shared_ptr<engine::Material> lacesMaterial);
    /// A silhouette at the single anchor; returns it.
    engine::GameObject* SpawnShoeAsSilhouette(const std::string& shoeTemplate);
    /// A plain copy at the single anchor; returns it.
    engine::GameObject* SpawnShoeWithNoDesign(const std::string& shoeTemplate);
    /// An unpainted shoe at the single anchor; returns it.
    engine::GameObject* SpawnShoeAsUnpainted(const std::string& shoeTemplate);
    /// Destroys (at the end of the frame) every child of the three anchors.
    void DespawnAllShoes();
    /// Destroys (at the end of the frame) every child of `parent`.
    void DespawnFromParent(engine::Transform* parent);

    // Building blocks: one shoe under `parent`, placed and layered; nullptr when it cannot be made.
    engine::GameObject* SpawnWithSavedDesign(const std::string& shoeTemplate, engine::Transform* parent,
                                             const std::string& levelId, const std::string& designId);
    engine::GameObject* SpawnWithSavedDesign(const std::string& shoeTemplate, engine::Transform* parent,
                                             const Game::SavedShoeTexturePaths& designPaths,
                                             std::shared_ptr<engine::Material> lacesMaterial);
    engine::GameObject* SpawnWithNoDesign(const std::string& shoeTemplate, engine::Transform* parent);
    engine::GameObject* SpawnAsSilhouette(const std::string& shoeTemplate, engine::Transform* parent);
    engine::GameObject* SpawnAsUnpainted(const std::string& shoeTemplate, engine::Transform* parent);

    /// Share of its anchor rect a spawned shoe fills (the tighter of width and height).
    static constexpr float FillShare = 0.9f;

private:
    void SetObjectTransformValues(engine::GameObject* shoe) const;
    static void FitAnchorToShoe(engine::GameObject* shoe);
};

} // namespace Vantorra::UI
