#pragma once
// The pop-up that presents a newly obtained accessory or brush: it unlocks the item as it opens,
// grows the icon in, then lets the player collect it. Opened by the daily gift with the pop-up chain
// waiting on it.
//
// The chain continues exactly once per opening with ProgressGameFlow, whichever button closes the
// pop-up (collect, skip, or a watched video), so a gift never leaves the store's chain stalled.

#include "ui/AccessoriesScreenData.h"

#include "framework/UI/UIView.h"

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Vantorra::UI {

class Header;

class AccessoryUnlockedScreen : public Kestrion::UI::UIScreen<AccessoryUnlockScreenData> {
public:
    /// Seconds the icon takes to grow in.
    static constexpr float Scale_Speed = 0.3f;

    engine::Ref<engine::CanvasGroup> buttonsCanvas;
    engine::Ref<engine::Text> accessoryNameLabel;
    engine::Ref<engine::Image> accessoryIcon;
    engine::Ref<engine::GameObject> collectButton;
    engine::Ref<Header> header;

    void Init() override;
    using UIScreen::Load;
    /// Unlocks the item at once (a brush as a brush, anything else as an accessory) and opens.
    void Load(AccessoryUnlockScreenData screenData, bool openOnTop) override;

    /// Collect: closes, continues the chain when it waits, and otherwise opens the accessories
    /// screen on the item unless it was obtained in the game.
    void OnPressClaim();
    /// Closes (continuing a waiting chain).
    void OnPressSkip();
    /// Asks for a rewarded video; with the reward the item is unlocked again and shown in the list.
    void OnPressWatchAd();

    const AccessoryUnlockScreenData& Data() const { return data; }
    /// The item's name with its kind's plural noun ("Gold Laces"), as the pop-up shows it.
    static std::string NameFor(const Game::AccessoryData& item);

private:
    void UnlockItem();
    void ContinueFlow();
    engine::Routine CR_WaitTillOpen();

    AccessoryUnlockScreenData data;
    bool flowContinued = false;
};

} // namespace Vantorra::UI
