#pragma once
// The scripted player of --autoplay on the one-time hints. While the painting hint's popup or the
// free-style popup shows it claims the screen (the painter waits) and taps the continue button once
// it has popped up, as a player would; the boxing and lacing hints end by the boxer's and lacer's
// own touches (the grab, the first lace drag). It notes each hint the first time it sees it running,
// for the report's "tutorials" entry.

#include "app/AutoplayTap.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
class Engine;
} // namespace engine

namespace app {

class TutorialAutoplay {
public:
    /// Name the driver is registered (and claims the screen) under.
    static constexpr const char* DriverName = "tutorials";
    /// Finger used for its taps, apart from the other drivers' fingers.
    static constexpr int FingerId = 37;

    /// Registers the driver with AutoplayDrivers and the report entry with ReportHooks.
    static void Install();
    /// {"seen": ids in the order the hints were first seen running, "recorded": the player state's list}.
    static nlohmann::ordered_json TutorialReport();

    /// One frame of the driver; called in the input stage.
    void RunFrame(engine::Engine& engine);

private:
    void Note(const std::string& id);

    std::vector<std::string> seen;
    /// No pause after a tap: the hint's own fade-out is the wait.
    AutoplayTap tap{FingerId, 0};
};

} // namespace app
