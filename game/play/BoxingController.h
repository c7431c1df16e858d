#pragma once
// Runs the boxing stage of a level: loads the shoe box, spawns the two playable shoes of the finished
// design once the lid is open, closes the box when both shoes are boxed, and after the level is
// complete swaps the playable pair for a display pair standing in the box.

#include "game/play/SavedShoeTexturePaths.h"
#include "game/state/ShoeBoxAccessoryData.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Material;
class Transform;
} // namespace engine

namespace Vantorra::Data {
class LevelData;
}

namespace Vantorra::Game {

class Shoe;
class ShoeBox;
class ShoeBoxAccessoryData;
class ShoeBoxUI;

class BoxingController : public engine::Behaviour {
public:
    // Set by the scene builder before the controller wakes.
    engine::Ref<Game::ShoeBox> shoeBox;
    /// Where the two playable shoes are placed (their spawned copies sit at the local origin).
    engine::Ref<engine::Transform> leftShoeSpawn;
    engine::Ref<engine::Transform> rightShoeSpawn;

    /// Starts hearing the shoes' boxed reports and the box tray's choice (before the first frame).
    void Awake() override;
    void OnDestroy() override;

    /// Called by the level manager when boxing starts, with the level, the committed design's files
    /// and the selected laces id (a laces record of the accessories catalogue; an unknown id leaves
    /// the shoes' own laces).
    void StartBoxing(Data::LevelData* levelData, const SavedShoeTexturePaths& designPaths,
                     const std::string& laceId);
    /// The box tray's choice; passed on to the box.
    void BoxChanged(const ShoeBoxAccessoryData* newBoxSetup);
    /// A playable shoe settled after its drop or fell into a kill box. The box closes once both
    /// playable shoes have reported; a shoe reporting again, or any other shoe, changes nothing.
    void OnShoeBoxed(Shoe* shoe);
    /// Called by the level manager as it finishes boxing: the playable pair leaves, the display pair
    /// appears in the box.
    void LevelComplete();
    /// The level-complete screen was left: the display pair is destroyed.
    void LevelExited();
    /// When the lid has opened: both playable shoes spawn at their spawn points, ready to be picked up.
    void SpawnShoes();

    // Properties.
    Game::ShoeBox* ShoeBox() const { return shoeBox.Get(); }
    /// The box's labels, or nullptr without a box.
    Game::ShoeBoxUI* ShoeBoxUI() const;
    Shoe* RightShoe() const { return rShoe.Get(); }
    Shoe* LeftShoe() const { return lShoe.Get(); }
    /// Distinct playable shoes reported boxed in this stage (0..2).
    int ShoesBoxed() const { return static_cast<int>(boxedShoes.size()); }
    Data::LevelData* LevelData() const { return levelData; }
    const SavedShoeTexturePaths& DesignPaths() const { return designPaths; }
    const std::shared_ptr<engine::Material>& LaceMaterial() const { return laceMaterial; }

private:
    /// Shows or hides the box object (hidden outside the boxing stage).
    void ShowBox(bool shown);
    Shoe* SpawnShoe(engine::Transform* spawn);

    Data::LevelData* levelData = nullptr;
    SavedShoeTexturePaths designPaths;
    engine::Ref<Shoe> rShoe;
    engine::Ref<Shoe> lShoe;
    std::shared_ptr<engine::Material> laceMaterial;
    /// The box tray's last announced choice, applied when the box is loaded for a level.
    std::optional<ShoeBoxAccessoryData> selectedBox;
    std::vector<const Shoe*> boxedShoes;
    std::vector<engine::Subscription> subscriptions;
};

} // namespace Vantorra::Game
