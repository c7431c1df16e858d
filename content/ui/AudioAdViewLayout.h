#pragma once
// The on-screen part of our audio ad: a banner across the upper screen with the game's logo badge, the
// jingle's line, a progress bar and a skip button that appears when the countdown ends. It sits on
// its own canvas above the screens but only its skip button takes touches, so play goes on under it.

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
    /// Below the rewarded ad's full-screen view, above every screen.
    static constexpr int SortingOrder = 900;
    static constexpr const char* ViewName = "AudioAdView";
    /// Installs the banner as the audio-ad provider's view.
    static void Install();
};

} // namespace Vantorra::Content
