#pragma once
// The scripted player's answer to the publisher's consent prompts: while the tracking dialog shows
// it presses "Allow"; while the privacy panel shows it ticks the three boxes and presses "Play". Each
// press is a touch injected where the control is. While a prompt shows it holds the screen (the
// other drivers would only tap the dialog). It adds the report key "consent" (asked: whether a prompt
// was put to the player this run; answer: the consent the sequence settled on, null before) and the
// stop points "tracking-prompt" and "privacy-panel".

#include "app/AutoplayTap.h"

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace app {

class ConsentAutoplay {
public:
    /// Name the driver is registered under.
    static constexpr const char* DriverName = "consent";
    /// Frames between two presses, so each tick is seen.
    static constexpr int FramesBetweenActions = 10;

    /// Registers the driver with AutoplayDrivers, its report key and its stop points.
    static void Install();
    /// One frame of the player; called in the input stage.
    void RunFrame(engine::Engine& engine);

    /// The privacy panel's version on screen (nullptr while none shows).
    static engine::GameObject* ShownPrivacyVersion();
    /// The tracking dialog on screen (nullptr while none shows).
    static engine::GameObject* ShownTrackingDialog();

private:
    static constexpr int FingerId = 35;
    bool AnswerPrivacyPanel(engine::InputSystem& input, engine::GameObject& version);

    AutoplayTap tap{FingerId, FramesBetweenActions};
};

} // namespace app
