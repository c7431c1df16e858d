#pragma once
// One design tile of the level details screen: ready (guided or free style), completed (the pair with
// its price and box) or locked. A completed tile opens the design's details; any other starts the level.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace Vantorra::Data {
class DesignData;
class NormalLevelData;
} // namespace Vantorra::Data

namespace Vantorra::Game {
struct UserLevelDesignData;
}

namespace Vantorra::UI {

class UIShoeSpawner;

class ShoeDesignGridItem : public engine::Behaviour {
public:
    /// Called with the design id when the tile asks to start the level.
    using StartGameCallback = std::function<void(const std::string&)>;

    // Set by the layout.
    engine::Ref<engine::Text> designLabel;
    engine::Ref<engine::RectTransform> guidedReadyContent;
    engine::Ref<engine::RectTransform> completeContent;
    engine::Ref<engine::RectTransform> lockedContent;
    engine::Ref<engine::Text> priceLabel;
    engine::Ref<UIShoeSpawner> shoePairSpawner;
    engine::Ref<engine::Image> boxIcon;
    engine::Ref<engine::GameObject> freeStyleReadyContent;

    /// Throws MissingReferenceError for the first unset reference.
    void Awake() override;

    /// Shows `designData` of level `levelId` in the state the player's progress gives it; a locked tile
    /// is never completed. `designData` must not be null.
    void Load(const Data::DesignData* designData, const std::string& levelId,
              StartGameCallback startGamePressed, bool isLocked);
    /// Clears the tile's shoes (gone at the end of the frame).
    void DespawnAllShoes();
    /// Tile button: a completed tile opens the design details on top, any other starts the level.
    void OnPressDesign();

    const std::string& DesignId() const { return designId; }
    /// The completed design's price (0 unless completed).
    float Price() const { return price; }
    bool IsCompleted() const { return isCompleted; }
    bool IsLocked() const { return isLocked; }

private:
    StartGameCallback startGamePressed;
    std::string designId;
    std::string levelId;
    float price = 0.0f;
    bool isCompleted = false;
    bool isLocked = false;
    Game::UserLevelDesignData* levelDesignData = nullptr;
    Data::NormalLevelData* levelData = nullptr;
};

} // namespace Vantorra::UI
