#pragma once
// The full-screen view of our desktop ad network's rewarded ads: a creative made of the game's own
// shoe pictures with a title, a countdown, a close button that appears when the countdown ends, and
// a skip button before that (skipping loses the reward). It sits on its own canvas above every
// screen and swallows every touch while it shows.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class DesktopAdNetwork;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Vantorra::Content {

/// Follows the ad on screen and goes away when it ends.
class RewardedAdView : public engine::Behaviour {
public:
    engine::Ref<engine::DesktopAdNetwork> network;
    engine::Ref<engine::Text> countdownLabel;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> skipButton;

    void Update() override;
    /// Shows the countdown or the close button as the ad's state says.
    void Refresh();
};

class RewardedAdViewLayout {
public:
    /// Canvas order of the view: above every screen of the game.
    static constexpr int SortingOrder = 1000;
    static constexpr const char* ViewName = "RewardedAdView";

    /// Installs the view as the network's presenter and fills the network's creatives from the
    /// level catalogue when it is first needed.
    static void Install();
    /// Builds the view for the ad `network` is showing; returns its root object.
    static engine::GameObject* Build(engine::DesktopAdNetwork& network);
};

} // namespace Vantorra::Content
