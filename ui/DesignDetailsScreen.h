#pragma once
// One finished design in 3D, spinning, with its shoe box: put it on display on the store shelf, edit
// (replay) it, share it or go back.

#include "ui/DesignDetailsScreenData.h"

#include "framework/UI/UIView.h"
#include "engine/core/Event.h"

#include "engine/core/Object.h"

#include <functional>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
} // namespace engine

namespace Vantorra::Game {
class UIGradient;
}

namespace Vantorra::UI {

class ShareScreenshotButton;
class UIShoeSpawner;

class DesignDetailsScreen : public Kestrion::UI::UIScreen<DesignDetailsScreenData> {
public:
    // Set by the layout; every one may be missing.
    engine::Ref<Game::UIGradient> backgroundGradient;
    engine::Ref<engine::GameObject> isSelectedIcon;
    engine::Ref<engine::Image> boxImage;
    engine::Ref<UIShoeSpawner> shoeSpawner;
    engine::Ref<ShareScreenshotButton> shareScreenshotButton;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    bool OpenOnTopDefault() const override { return true; }

    using UIScreen::Load;
    /// Shows the design (box, colours, display mark), opens the screen and spawns the spinning shoe.
    void Load(DesignDetailsScreenData screenData, bool openOnTop) override;

    /// Display button: puts this design on the level's shelf; nothing when it is already there.
    void OnPressDisplay();
    /// Edit button: runs the edit callback given with the data (when set).
    void OnPressEdit();
    /// Share button: enters the loading state until the share has finished.
    void OnPressShare();
    /// Back button: closes the screen.
    void OnPressBack();
    /// The share has ended: leaves the loading state.
    void OnItemShared();
    void OnDisable() override;

    /// Whether the shown design is the one on the level's shelf.
    bool IsSelected() const { return isSelected; }

    /// Whether `design` is the one `level` puts on its shelf. An out-of-range display index counts as
    /// 0, the way the shelf reads it; a design that is not in the record is never the one.
    static bool IsDisplayedDesign(const Game::UserLevelSaveData& level,
                                  const Game::UserLevelDesignData& design);
    /// Index of `design` in `level`'s designs (matched by design id), or -1.
    static int IndexOfDesign(const Game::UserLevelSaveData& level, const Game::UserLevelDesignData& design);

private:
    Game::UserLevelSaveData* levelSaveData = nullptr;
    Game::UserLevelDesignData* levelDesignData = nullptr;
    Data::NormalLevelData* levelData = nullptr;
    std::function<void()> onPressEditButton;
    bool isSelected = false;
    engine::Subscription shareWait;
};

} // namespace Vantorra::UI
