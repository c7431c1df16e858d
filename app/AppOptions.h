#pragma once
// Command-line options of the sneakers executable.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    bool showVersion = false;
    bool showHelp = false;
    bool headless = false;
    bool autoplay = false;
    std::optional<int> frames;       // quit after this many frames
    std::optional<double> seconds;   // quit after this much game time
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshot;
    std::optional<std::string> report;
    /// Folder that gets one PNG of every `recordEvery`-th frame (frame_00001.png, ...), from game time
    /// `recordFrom` on; the clips of the painting hint are made from these.
    std::optional<std::string> record;
    int recordEvery = 2;
    double recordFrom = 0.0;
    std::optional<int> width;
    std::optional<int> height;
    /// A named screen or game state (see StopPoints); once it is reached the scripted input stops
    /// and the run ends `stopAfter` game seconds later.
    std::optional<std::string> stopAt;
    double stopAfter = 0.5;
    /// Objects the scripted tapper presses, in order (see ScriptedTaps).
    std::vector<std::string> taps;
};

/// Parses argv; on a bad option returns none and sets `error` to a message for the user.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
/// The --help text.
std::string UsageText();

} // namespace app
