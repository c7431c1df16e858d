#pragma once
// The VIP shoe offer of the store's pop-up chain: the shoe's silhouette and name, an accept button
// (grown in once the screen has opened) that starts the VIP level for a rewarded video, and a
// "no thanks" button grown in a few seconds later that continues the chain.

#include "ui/VIPLevelScreenData.h"

#include "framework/UI/UIView.h"

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Vantorra::UI {

class UIShoeSpawner;

class VIPLevelScreen : public Kestrion::UI::UIScreen<VIPLevelScreenData> {
public:
    /// Seconds each button takes to grow in.
    static constexpr float Button_Scale_Time = 0.25f;
    /// Seconds after the accept button before the "no thanks" button grows in.
    static constexpr float NoThanks_Wait_Time = 3.0f;

    // Set by the layout.
    engine::Ref<engine::Text> shoeNameLabel;
    engine::Ref<UIShoeSpawner> shoeSpawner;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> noThanksButton;

    using UIScreen::Load;
    /// Shows the offered shoe, hides both buttons, opens the screen and grows the buttons in.
    void Load(VIPLevelScreenData screenData, bool openOnTop) override;
    /// Continues the chain first, then pops the top view: the chain's only step left after the
    /// offer opens no screen, so this screen is the one popped.
    void CloseSelf() override;

    /// Accept button: asks for a rewarded video and, with the reward, starts the VIP level.
    void OnPressAccept();
    /// "No thanks" button: closes the offer (which continues the chain).
    void OnPressNoThanks();

    /// The level on offer (nullptr before the first Load).
    Data::VIPLevelData* LevelData() const { return levelData; }

private:
    engine::Routine CR_WaitForOpen();

    Data::VIPLevelData* levelData = nullptr;
    engine::RoutineHandle openRoutine;
};

} // namespace Vantorra::UI
