#pragma once
// The scripted painter of --autoplay: once a design is being painted it plays it the way a player
// does, through injected touches only. For every section of the shoe that can be seen from the
// camera it picks the section's target colour on the palette, presses and holds with the brush tip
// over the section until it is selected, drags the brush back and forth over it until its counter is
// nearly full (or the section's time is up), lifts the finger, and after the last section submits the
// design. A free-style design has no targets, so the painter gives each section a colour of its own
// choice from the open swatches and paints it full. The brush follows the finger's relative drag, so the painter steers it: every frame it moves
// the finger by what brings the brush toward its next point.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class InputSystem;
struct Vector2;
struct Vector3;
} // namespace engine

namespace Vantorra::Game {
class LevelManager;
class ShoeSection;
} // namespace Vantorra::Game

namespace app {

class PaintingAutoplay {
public:
    /// Name the driver is registered under.
    static constexpr const char* DriverName = "painting";
    /// A section counts as done at this painted fraction of its texels.
    static constexpr float NearlyFull = 0.97f;
    /// Game seconds a section may take before the painter moves on.
    static constexpr float SecondsPerSection = 12.0f;

    /// Registers the driver with AutoplayDrivers and the "design" and "paintedDesigns" (every design
    /// painted in this run, in order, as DesignReport gives it) report keys with ReportHooks.
    static void Install();
    /// The report of the design being (or last) painted: level, design, type, accuracy, stars,
    /// painted ratio and its three texture names; null before a level was loaded.
    static nlohmann::ordered_json DesignReport();

    /// Which painting controls of the HUD are on screen (done, undo, reference, brushes), each true
    /// while drawn at a visible size and opacity; null while the HUD is closed.
    static nlohmann::ordered_json PaintingControlsReport();

    /// One frame of the painter; called in the input stage.
    void RunFrame(engine::Engine& engine);

private:
    enum class Phase { WaitForPainting, PickSize, PickColour, Aim, Hold, Paint, Lift, Submit, Done };

    struct Target {
        Vantorra::Game::ShoeSection* section = nullptr;
        std::vector<std::pair<float, float>> points; // world x, y where the tip's ray meets the section first
    };

    void PlanSections(Vantorra::Game::LevelManager& level);
    /// Refreshes the last entry of `painted` while its design is still the level's.
    void FollowPaintedDesign();
    bool SteerBrushTowards(engine::InputSystem& input, float x, float y, float maxStep);
    void Press(engine::InputSystem& input);
    void Lift(engine::InputSystem& input);
    float SectionProgress() const;

    /// Taps the colour tray's swatch of the current target's colour; true once the tap is over.
    bool TapColour(engine::InputSystem& input);
    /// Taps the largest brush size beside the brush tray; true once the tap is over.
    bool TapLargestSize(engine::InputSystem& input);
    /// Presses (frame 0) and lifts (frame 1) at `x`, `y`; true on the frame after.
    bool Tap(engine::InputSystem& input, float x, float y);

    Phase phase = Phase::WaitForPainting;
    int waitFrames = 0;
    std::vector<Target> targets;
    std::size_t current = 0;
    std::size_t pointIndex = 0;
    float phaseTime = 0.0f;
    float fingerX = 0.0f;
    float fingerY = 0.0f;
    bool fingerDown = false;
    const void* plannedShoe = nullptr;
    /// The design being painted is free style: colours are the painter's choice.
    bool freeStyle = false;
    /// Varies the free-style colour choice between designs.
    std::size_t designSeed = 0;
    /// One report per design painted in this run.
    std::vector<nlohmann::ordered_json> painted;
};

} // namespace app
