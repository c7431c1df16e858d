#include "app/AppOptions.h"

#include <charconv>

namespace app {

namespace {
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}
} // namespace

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
           "  --version            print the version and exit\n"
           "  --help               print this text\n";
}

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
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
            if (!ParseNumber(*v, n) || n < 0) {
                error = "--frames needs a whole number >= 0, not '" + *v + "'";
                return std::nullopt;
            }
            options.frames = n;
        } else if (arg == "--seconds") {
            const std::string* v = value("--seconds");
            if (!v) return std::nullopt;
            double s = 0;
            if (!ParseNumber(*v, s) || s < 0) {
                error = "--seconds needs a number >= 0, not '" + *v + "'";
                return std::nullopt;
            }
            options.seconds = s;
        } else if (arg == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return std::nullopt;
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
        } else if (arg == "--size") {
            const std::string* v = value("--size");
            if (!v) return std::nullopt;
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
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}

} // namespace app
