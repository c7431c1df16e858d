#pragma once
// The on-screen part of our audio ad: a banner across the upper screen with the game's logo badge, the
// jingle's line, a progress bar and a skip button that appears when the countdown ends. It sits on
// its own overlay canvas, under the screens' canvas and over the game world: every 3D object of the
// scene (the brush, the shoe, the decorations) draws under it (see engine/ui/Canvas.h), while the
// interface's own pop-ups (hints, the zoomed reference card, notices) cover it instead of being
// covered. Only its skip button takes touches, so play goes on under it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace Pellora {
class PLAudioAdProvider;
}

namespace Vantorra::Content {

/// Follows the ad: the countdown text, the skip button and the progress bar.
class AudioAdView : public engine::Behaviour {
public:
    engine::Ref<Pellora::PLAudioAdProvider> provider;
    engine::Ref<engine::Text> countdownLabel;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::Image> progressFill;

    void Update() override;
    void Refresh();
};

class AudioAdViewLayout {
public:
    /// Just under the screens' canvas (sorting order 0); overlay canvases draw after every camera.
    static constexpr int SortingOrder = -1;
    /// Top of the banner below the canvas's top edge on the reference canvas: under the in-game
    /// reference card and above the shoe. Tall phones drop it with the header (Header::SetOffSet).
    static constexpr float BannerTop = 655.0f;
    static constexpr const char* ViewName = "AudioAdView";
    /// Installs the banner as the audio-ad provider's view.
    static void Install();
};

} // namespace Vantorra::Content
