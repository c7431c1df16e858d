#pragma once
// The share card: a pair of the finished design's shoes in their sharing pose on the designer's
// gradient, the shoe's name plate and the box icon, over the player's store decorations. The game
// manager holds it; the design details and level complete screens fill it through SetDataAndShare.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>

namespace engine {
class CanvasGroup;
class Image;
class Sprite;
} // namespace engine

namespace Vantorra::Data {
class LevelData;
}

namespace Vantorra::Game {
class UIGradient;
}

namespace Vantorra::UI {

class UIShoeSpawner;

class ShareImage : public engine::Behaviour {
public:
    /// The store upgrade that changes the wall; with it the wall gradient is see-through.
    static constexpr const char* Wall_Id = "WallTexture";

    // Set by the layout.
    engine::Ref<engine::Image> shoeName;
    engine::Ref<engine::Image> shoeBoxImage;
    engine::Ref<UIShoeSpawner> shoeSpawner;
    engine::Ref<Game::UIGradient> backgroundGradient;
    engine::Ref<engine::CanvasGroup> gradientCanvasGroup;

    /// Starts the capture, then fills the card for `levelData` and `designId` (the capture waits
    /// 0.1 s, so the card is complete when it is taken).
    void SetDataAndShare(const Data::LevelData* levelData, const std::string& designId,
                         std::shared_ptr<engine::Sprite> shoeBoxSprite);

    /// The icon of the shoe box accessory `boxId`, or null when the catalogue has no such box.
    static std::shared_ptr<engine::Sprite> ShoeBoxIcon(const std::string& boxId);
    /// Fills the game manager's share card and starts the share; false (and nothing started) when
    /// the scene has no share card.
    static bool ShareDesign(const Data::LevelData* levelData, const std::string& designId, const std::string& boxId);

    /// The design id of the card being shared (used for the picture's name).
    const std::string& DesignId() const { return designId; }
    const std::string& LevelId() const { return levelId; }
    engine::Color TopColour() const;
    engine::Color BottomColour() const;
    float WallAlpha() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string designId;
    std::string levelId;
    engine::Subscription shared;
};

} // namespace Vantorra::UI
