/*
 * Turns the argument list into an AppOptions in one pass from left to right, stopping at the first
 * bad option with a message for the user. Options that take a value fetch it from the following
 * argument, and numbers are read strictly, so trailing text is an error. When an option is
 * repeated the later value wins, except for --tap, which collects its values. Nothing is carried
 * out here: --help and --version just set flags, and parsing goes on after them, so a bad option
 * further on still fails.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace app {

namespace {
// Keeps "too large" apart from "not a number", so a message can name the allowed range.
enum class NumberRead { Ok, NotANumber, OutOfRange };

// Succeeds only when the whole text is one number. from_chars skips no leading space and takes no
// plus sign, so " 5" and "+5" are refused. `out` may be written even on failure: "12x" stores 12
// and still gives NotANumber, so callers must go by the result.
template <typename T>
NumberRead ReadNumber(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // Tested before the range: for an int, "99999999999" is read to its end and goes on to
    // OutOfRange, while "99999999999x" stops early and is not a number.
    if (ptr != end || text.empty()) return NumberRead::NotANumber;
    if (ec == std::errc::result_out_of_range) return NumberRead::OutOfRange;
    return ec == std::errc() ? NumberRead::Ok : NumberRead::NotANumber;
}

// For options whose message is the same for malformed and out-of-range text.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    return ReadNumber(text, out) == NumberRead::Ok;
}
} // namespace

// The defaults here are plain text. The 2, 0 and 0.5 of --record-every, --record-from and
// --stop-after repeat the initialisers in AppOptions, so both places must change together.
std::string UsageText() {
    return "Usage: sneakers [options]\n"
           "  --headless           run without a window\n"
           "  --frames N           quit after N frames (saves as on a normal quit)\n"
           "  --seconds S          quit after S seconds of game time\n"
           "  --data-dir DIR       folder for saves, design textures and logs\n"
           "  --autoplay           a scripted player plays the game through touch input\n"
           "  --screenshot FILE    write the last frame to FILE (PNG) at exit\n"
           "  --report FILE        write a JSON report at exit\n"
           "  --record DIR         write every Nth frame to DIR as PNG files (offscreen with --headless)\n"
           "  --record-every N     frames between two recorded frames (default 2)\n"
           "  --record-from S      start recording at S seconds of game time (default 0)\n"
           "  --size WxH           window size in pixels (default 540x960)\n"
           "  --stop-at NAME       stop the scripted input at a screen or state, then quit\n"
           "  --stop-after S       game seconds from --stop-at to the end of the run (default 0.5)\n"
           "  --tap TARGET         tap a named object once it can be pressed (repeatable, in order)\n"
           "  --version            print the version and exit\n"
           "  --help               print this text\n"
           "SIGINT, SIGTERM and SIGHUP quit as the window's close does (saving).\n"
           "Exit status: 0 done; 1 the data folder cannot hold a save, or the screenshot or report\n"
           "was not written; 2 a bad option; 3 the assets are missing or incomplete; 4 a headless run\n"
           "in which a save could not be written.\n";
}

// `error` is written only on failure. The result is empty in that case, so half-filled options
// never reach the caller.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` on to the value, so the loop does not read it as an option as well. The next
        // argument is taken whatever it looks like: "--report --headless" names a report file
        // "--headless". Null means the list has ended and `error` is already set.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--version") {
            options.showVersion = true;
        } else if (arg == "--help" || arg == "-h") {
            options.showHelp = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--frames") {
            const std::string* v = value("--frames");
            int n = 0;
            if (!v) return std::nullopt;
            const NumberRead read = ReadNumber(*v, n);
            // Both "-1", which reads well but is negative, and "99999999999", which does not fit
            // an int, get the message with the range. "abc" and "1.5" go on to the next test.
            if (read == NumberRead::OutOfRange || (read == NumberRead::Ok && n < 0)) {
                error = "--frames needs a whole number from 0 to " + std::to_string(std::numeric_limits<int>::max()) +
                        ", not '" + *v + "'";
                return std::nullopt;
            }
            if (read != NumberRead::Ok) {
                error = "--frames needs a whole number >= 0, not '" + *v + "'";
                return std::nullopt;
            }
            // 0 is accepted and differs from leaving the option out, which keeps `frames` empty.
            options.frames = n;
        } else if (arg == "--seconds") {
            const std::string* v = value("--seconds");
            if (!v) return std::nullopt;
            // from_chars reads "inf" and "nan" as valid doubles, so a successful read alone is not
            // enough here.
            double s = 0;
            // A NaN or infinite duration would never end the run.
            if (!ParseNumber(*v, s) || !std::isfinite(s) || s < 0) {
                error = "--seconds needs a finite number >= 0, not '" + *v + "'";
                return std::nullopt;
            }
            options.seconds = s;
        } else if (arg == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return std::nullopt;
            // An empty folder name would quietly fall back to the player's own data folder.
            if (v->empty()) {
                error = "--data-dir needs a folder name, not an empty text";
                return std::nullopt;
            }
            options.dataDir = *v;
        } else if (arg == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return std::nullopt;
            options.screenshot = *v;
        } else if (arg == "--report") {
            const std::string* v = value("--report");
            if (!v) return std::nullopt;
            options.report = *v;
        } else if (arg == "--record") {
            const std::string* v = value("--record");
            if (!v) return std::nullopt;
            options.record = *v;
        } else if (arg == "--record-every") {
            const std::string* v = value("--record-every");
            if (!v) return std::nullopt;
            // Read straight into the option, which may leave a refused value there; that does no
            // harm, as the whole result is dropped. A value of 1 records every frame.
            if (!ParseNumber(*v, options.recordEvery) || options.recordEvery < 1) {
                error = "--record-every needs a whole number >= 1, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (arg == "--record-from") {
            const std::string* v = value("--record-from");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, options.recordFrom) || options.recordFrom < 0) {
                error = "--record-from needs a number >= 0, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (arg == "--stop-at") {
            const std::string* v = value("--stop-at");
            if (!v) return std::nullopt;
            options.stopAt = *v;
        } else if (arg == "--stop-after") {
            const std::string* v = value("--stop-after");
            if (!v) return std::nullopt;
            double s = 0;
            if (!ParseNumber(*v, s) || s < 0) {
                error = "--stop-after needs a number >= 0, not '" + *v + "'";
                return std::nullopt;
            }
            options.stopAfter = s;
        } else if (arg == "--tap") {
            const std::string* v = value("--tap");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--tap needs the name of what to tap";
                return std::nullopt;
            }
            // Appended, so the order on the command line and repeated names are kept.
            options.taps.push_back(*v);
        } else if (arg == "--size") {
            const std::string* v = value("--size");
            if (!v) return std::nullopt;
            // Splits at the first 'x': "540x960" gives "540" and "960", while "540x960x2" leaves
            // "960x2", which is no number. The npos test has to come first, since x + 1 would wrap
            // to 0 and read the whole text as the height. A capital X is not accepted.
            const auto x = v->find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) || !ParseNumber(v->substr(x + 1), h) ||
                w < 64 || h < 64) {
                error = "--size needs WIDTHxHEIGHT (at least 64x64), not '" + *v + "'";
                return std::nullopt;
            }
            options.width = w;
            options.height = h;
        } else {
            // Arguments are compared whole, so "--frames=5" and stray words without dashes end
            // here too.
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}

} // namespace app
