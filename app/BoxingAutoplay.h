#pragma once
// The scripted boxer of --autoplay. It plays the end of a design the way a player does, through
// injected touches only: on the design-complete screen it taps "Box it!"; in the boxing stage it
// holds the closed box until the lid swings open, then picks up each playable shoe with a long
// press, carries it over its own half of the box and lets go; on the level-complete screen it waits for the tally
// and the footer buttons and taps continue (or sell, for a VIP shoe). It acts only on those two
// screens and in the boxing stage, so it runs beside the painting and lacing drivers.

#include <nlohmann/json.hpp>

#include <vector>

namespace engine {
class Engine;
class GameObject;
class InputSystem;
struct Vector2;
} // namespace engine

namespace Vantorra::Game {
class BoxingController;
class LevelManager;
class Shoe;
class ShoeBox;
} // namespace Vantorra::Game

namespace app {

class BoxingAutoplay {
public:
    /// Name the driver is registered under.
    static constexpr const char* DriverName = "boxing";
    /// Frames a screen or the box is left to settle (opening animations) before the boxer acts.
    static constexpr int SettleFrames = 30;
    /// Frames the finger stays still on a press, well past the long-press duration.
    static constexpr int HoldFrames = 4;
    /// Screen pixels the finger travels per frame while carrying a shoe.
    static constexpr float PixelsPerFrame = 12.0f;
    /// World units from its spot in the box at which a carried shoe is let go.
    static constexpr float DropTolerance = 0.01f;
    /// Game seconds one attempt (opening the box, carrying one shoe) may take before it starts over.
    static constexpr float SecondsPerAttempt = 4.0f;

    /// Registers the driver with AutoplayDrivers and the "boxing" report key with ReportHooks.
    static void Install();
    /// What the boxer did this run: design-complete continues ("boxingStarted"), boxes opened
    /// ("boxesOpened"), shoes let go over a box ("shoesDropped"), level-complete presses
    /// ("levelsContinued"), levels finished boxing ("finished") and, per level-complete press that
    /// acted, the level, design, rating and the price the screen showed ("continued").
    static nlohmann::ordered_json BoxingReport();

    /// One frame of the boxer; called in the input stage.
    void RunFrame(engine::Engine& engine);

private:
    enum class Phase { Idle, Hold, Carry, Release };
    enum class PendingTap { None, DesignComplete, LevelComplete };

    bool RunDesignComplete(engine::InputSystem& input);
    bool RunLevelComplete(engine::InputSystem& input);
    void RunBoxing(engine::InputSystem& input, Vantorra::Game::LevelManager& level);
    /// Presses and lifts over a button over two frames; true on the frame of the lift.
    bool Tap(engine::InputSystem& input, const engine::Vector2& point);
    void Down(engine::InputSystem& input, float x, float y);
    void Lift(engine::InputSystem& input);
    void Reset(engine::InputSystem& input);
    /// Judges the last tap once the event system has heard it; true while it is still waiting.
    bool CheckPendingTap();
    /// Logs (once per attempt's time) why no press can be aimed at `object`.
    void NoPressPoint(const char* what, engine::GameObject& object);
    Vantorra::Game::Shoe* NextShoe(Vantorra::Game::BoxingController& boxing) const;

    Phase phase = Phase::Idle;
    int settle = 0;
    int frames = 0;
    int tapFrame = 0;
    PendingTap pendingTap = PendingTap::None;
    int pendingFrames = 0;
    float attemptTime = 0.0f;
    bool fingerDown = false;
    float fingerX = 0.0f;
    float fingerY = 0.0f;
    const void* target = nullptr; // the box or shoe being pressed or carried
    const void* stageBox = nullptr;
    std::vector<const void*> dropped;

    int boxingStarted = 0;
    int boxesOpened = 0;
    int shoesDropped = 0;
    int levelsContinued = 0;
    int finished = 0;
    nlohmann::ordered_json continued = nlohmann::ordered_json::array();
};

} // namespace app
