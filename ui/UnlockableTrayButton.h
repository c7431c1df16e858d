#pragma once
// The icon and owned state of an accessory button (premium paint, brush, laces, box).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
} // namespace engine

namespace Vantorra::Game {
class AccessoryData;
} // namespace Vantorra::Game

namespace Vantorra::UI {

class UnlockableTrayButton : public engine::Behaviour {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> lockIcon;
    engine::Ref<engine::CanvasGroup> buttonCanvas;
    engine::Ref<engine::GameObject> ownedContainer;
    /// Optional; made interactable on Load.
    engine::Ref<engine::Button> button;

    engine::Image* Icon() const { return iconImage.Get(); }
    engine::Image* LockedIcon() const { return lockIcon.Get(); }
    const Game::AccessoryData* AccessoryData() const { return accessoryData; }

    /// Throws MissingReferenceError for the first of iconImage, lockIcon, buttonCanvas and
    /// ownedContainer that is unset.
    void Awake() override;
    /// Shows the record's icon when it is viewable, the lock otherwise; interactable in both cases.
    /// `data` must outlive the button's use of it (catalogue records do).
    void Load(const Game::AccessoryData* data);

    /// Loads an icon sprite path into `image`; a missing sprite is logged and leaves the image as is.
    static void ShowSprite(engine::Image* image, const std::string& spritePath);

private:
    const Game::AccessoryData* accessoryData = nullptr;
};

} // namespace Vantorra::UI
