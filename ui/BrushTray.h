#pragma once
// The brush drawer beside the tool tabs: a handle showing the chosen brush that opens the drawer of
// brushes, and the brush size buttons. A long press outside the drawer closes it; at submit the tray
// fades out and stops taking touches until the next level's Load.

#include "ui/BrushSizeButton.h"
#include "ui/BrushTrayButton.h"
#include "ui/ToolTray.h"

#include "engine/math/Vector2.h"

#include <memory>
#include <vector>

namespace engine {
class Animator;
class CanvasGroup;
class Image;
class Sprite;
} // namespace engine

namespace Vantorra::UI {

class BrushTray : public ToolTray<BrushTrayButton, Game::BrushAccessoryData> {
public:
    /// Drawer animator bool.
    static constexpr const char* Bool_IsOpen = "Bool_IsOpen";
    /// Seconds of the fade-out at submit.
    static constexpr float Tween_Time = 0.5f;

    engine::Ref<engine::Animator> trayAnimator;
    engine::Ref<engine::CanvasGroup> trayCanvas;
    /// The drawer's area; long presses inside it keep it open.
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Image> currentBrushImage;
    engine::Ref<engine::Image> arrowImage;
    std::vector<engine::Ref<BrushSizeButton>> brushSizeButtons;
    std::shared_ptr<engine::Sprite> openArrow;
    std::shared_ptr<engine::Sprite> closedArrow;

    bool IsOpen() const { return isOpen; }

    /// Throws MissingReferenceError for the first unset of trayAnimator, trayCanvas, rect.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Restores the tray (opaque, interactable), closes the drawer, loads the size buttons, rebuilds
    /// the brushes, selects the saved brush (the first one when the saved id is unknown) and shows it.
    void Load() override;
    /// The base pick, then the handle shows the brush and the player's brush is saved.
    void ItemPicked(BrushTrayButton* button, const Game::BrushAccessoryData& data) override;
    /// Closes the drawer (the tray itself stays shown).
    void Close(bool immediate) override;

    /// Drawer handle hook.
    void OpenTray();
    /// Submit: no more long-press handling, drawer closed, not interactable, faded out over Tween_Time.
    void SetTrayInactive();
    /// Brush size buttons' callback: every size button is told whether it is the chosen one.
    void SetBrushSize(Data::BrushSizeType brushSize);
    /// Gesture hub handler; `position` in screen pixels.
    void OnLongPress(engine::Vector2 position);

private:
    void ShowCurrentBrush(const Game::BrushAccessoryData* brush);
    bool isOpen = false;
    engine::Subscription longPress;
};

} // namespace Vantorra::UI
