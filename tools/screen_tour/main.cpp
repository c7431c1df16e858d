// screen_tour: writes a screenshot of every screen of the game (see ScreenTour.h) and checks each.
// Exit status 0 when every shot passed, 1 when one failed, 2 on bad arguments.

#include "tools/screen_tour/ScreenTour.h"

#include <charconv>
#include <chrono>
#include <iostream>
#include <sstream>
#include <thread>

namespace {

const char* const Usage =
    "Usage: screen_tour --game EXE --out DIR [--debug-game EXE] [--sizes WxH,WxH...] [--group paint|lace|box|store]\n"
    "                   [--only NAME,...] [--jobs N] [--seconds-cap S] [--list]\n"
    "       screen_tour --write-showcase DIR   (a data folder with two designs of every normal shoe model)\n"
    "--debug-game: a debug build of the game, for the screens that exist only there (skipped without)\n";

// Empty pieces are dropped, so "a,,b" gives two parts and an empty text gives none.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, ',');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Cuts at the first 'x' and needs a whole number of at least 64 on each side. "1280x720" gives
// 1280 and 720; "1280x720x2" fails because digits must run to the end of the text, and "63x720"
// fails on the minimum. A number too big for int fails too. The width may already be written when
// the height fails, so use the size only after a true result.
bool ParseSize(const std::string& text, tour::Size& size) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto number = [](std::string_view digits, int& out) {
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return ec == std::errc() && end == digits.data() + digits.size() && out >= 64;
    };
    return number(std::string_view(text).substr(0, x), size.width) &&
           number(std::string_view(text).substr(x + 1), size.height);
}

} // namespace

int main(int argc, char** argv) {
    tour::Options options;
    // hardware_concurrency may report 0 when the count is unknown; the outer max turns that into
    // one job, and the inner min stops at four on larger machines.
    options.jobs = static_cast<int>(std::max(1u, std::min(4u, std::thread::hardware_concurrency())));
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the argument after the current option and moves i onto it, so the loop does not
        // read the value as an option. Call it once per option. When nothing follows, it ends the
        // process with status 2 and does not return.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "screen_tour: " << arg << " needs a value\n" << Usage;
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--game") {
            options.game = value();
        } else if (arg == "--debug-game") {
            options.debugGame = value();
        } else if (arg == "--out") {
            options.out = value();
        } else if (arg == "--sizes") {
            // Sizes add up when the option is repeated, whereas a second --only replaces the first
            // list.
            for (const std::string& text : Split(value())) {
                tour::Size size;
                if (!ParseSize(text, size)) {
                    std::cerr << "screen_tour: bad size '" << text << "'\n" << Usage;
                    return 2;
                }
                options.sizes.push_back(size);
            }
        } else if (arg == "--group") {
            options.group = value();
        } else if (arg == "--only") {
            options.only = Split(value());
        } else if (arg == "--jobs") {
            // atoi gives 0 for text that is no number, so such input, like zero or a negative
            // count, ends as one job.
            options.jobs = std::max(1, std::atoi(value().c_str()));
        } else if (arg == "--seconds-cap") {
            options.secondsCap = std::max(1.0, std::atof(value().c_str()));
        } else if (arg == "--write-showcase") {
            // Only seeds a data folder (every normal shoe model with two designs) and exits.
            const std::string folder = value();
            // The work happens during parsing: options after this one are never looked at, and
            // neither --game nor --out is needed. An empty text from WriteSeed means success.
            const std::string error = tour::WriteSeed(tour::Seed::Showcase, folder);
            if (!error.empty()) {
                std::cerr << "screen_tour: " << error << "\n";
                return 1;
            }
            return 0;
        } else if (arg == "--list") {
            // Only sets a flag, so the remaining arguments are still checked. The list is printed
            // before the test for --game and --out, which it does not need.
            list = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            return 0;
        } else {
            std::cerr << "screen_tour: unknown option '" << arg << "'\n" << Usage;
            return 2;
        }
    }
    if (list) {
        for (const tour::Shot& shot : tour::Shots())
            std::cout << shot.name << " (" << shot.group << ", " << shot.topScreen << ")\n";
        return 0;
    }
    if (options.game.empty() || options.out.empty()) {
        std::cerr << Usage;
        return 2;
    }
    // Names are checked before the run starts, so a misspelt one ends with status 2 instead of
    // being noticed after the other shots were taken.
    for (const std::string& name : options.only) {
        bool known = false;
        for (const tour::Shot& shot : tour::Shots())
            known = known || shot.name == name;
        if (!known) {
            std::cerr << "screen_tour: no shot named '" << name << "' (see --list)\n";
            return 2;
        }
    }

    const auto started = std::chrono::steady_clock::now();
    const std::vector<tour::Outcome> outcomes = tour::Run(options);
    int failed = 0;
    for (const tour::Outcome& outcome : outcomes) {
        // A skipped shot prints its reason but does not raise the failure count, so it cannot
        // change the exit status.
        if (outcome.skipped) {
            std::cout << "skipped " << outcome.picture.filename().string() << ": " << outcome.problem << "\n";
            continue;
        }
        // Seconds are cut, not rounded, to one decimal: 3.47 becomes 34 and prints as 3.4.
        std::cout << (outcome.passed ? "ok     " : "FAILED ") << outcome.picture.filename().string() << "  ("
                  << static_cast<int>(outcome.wallSeconds * 10) / 10.0 << " s)";
        if (!outcome.passed) {
            std::cout << ": " << outcome.problem;
            ++failed;
        }
        std::cout << "\n";
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << outcomes.size() - static_cast<std::size_t>(failed) << " of " << outcomes.size()
              << " screens written to " << options.out.string() << " in " << static_cast<int>(wall) << " s\n";
    // Without this test an empty result would leave the failure count at 0 and report success.
    if (outcomes.empty()) {
        std::cerr << "screen_tour: no shot selected\n";
        return 1;
    }
    return failed == 0 ? 0 : 1;
}
