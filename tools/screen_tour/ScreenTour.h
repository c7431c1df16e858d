#pragma once
// The screen tour: one screenshot of every screen of the game in a known state, at several window
// sizes. Each shot is one headless run of the game over a data folder seeded before the run (a new
// player, or a saved game written here with the designs, progress and clock fields that make the
// store show what the shot wants), driven through real input: the --autoplay players, the --tap
// script, and --stop-at, which stops the scripted input at a named screen or state so that the last
// frame shows it. Runs go in parallel processes.
//
// Every shot is checked: the run ended well, the stop point was reached, the report's top screen is
// the one the shot expects, and the picture is not empty over the shot's panel (one colour, or no
// sharp edge at all). Pictures are never compared with stored ones.
//
// To add a screen, add a row to Shots() in ScreenTour.cpp (and a seed there if no existing one
// reaches it).

#include "engine/math/Color32.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tour {

/// What the data folder holds before a run.
enum class Seed {
    NewPlayer,     ///< nothing: the game starts a new player in the first guided design
    Store,         ///< designs of two shoe models on the shelves, nothing due in the store's pop-ups
    OfflineReward, ///< the store's designs and a last activity hours ago
    DailyGift,     ///< a returning player on a new calendar day
    ShoeProgress,  ///< one design made since the progress display was last shown
    NewShoe,       ///< the progress for the next shoe model reached, the shoe not yet claimed
    VipOffer,      ///< enough designs for the first VIP offer, never offered
    Challenges,    ///< the store's designs with the remote flag Challenges on (from the cached config)
    Decorated,     ///< every store decoration bought, no design made: the game starts the first design
    HintsSeen,     ///< no design made and every hint already seen: the first design without its pop-up
    Offline,       ///< the store's designs, and a connectivity probe that never gets an answer
    Showcase,      ///< two designs of every normal shoe model (for scripts/make-tutorial-clips' shoe clips)
    FirstStart,    ///< the store's designs, the tracking question never answered (every other seed has)
    PrivacyV2,     ///< the store's designs with the remote flag UpdatedGDPR on (from the cached config)
    SecondShoe,    ///< every design of the first shoe made: the scripted shopper plays the high-top
    DecoratedStore, ///< the store's designs and every store decoration bought
};

/// A part of the picture, as fractions of its width and height from the top-left corner.
struct Region {
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
};

struct Shot {
    /// File name stem ("<name>-<W>x<H>.png") and the name the tour knows the shot by.
    std::string name;
    /// "paint", "lace", "box" (a level played from a new player, up to each group's last stage),
    /// "hightop" (the boxing of the tallest shoe, from a seeded save) or "store" (seeded saves);
    /// --group picks one, and the tests run one group each.
    std::string group;
    Seed seed = Seed::NewPlayer;
    /// Game options of the run (--autoplay, --tap, --stop-at...); the tour adds the rest.
    std::vector<std::string> arguments;
    /// The view the report must name as the top screen.
    std::string topScreen;
    /// Where the picture must not be empty.
    Region panel;
    /// When set, the shot's picture is this file of the run's cache folder (what the game wrote,
    /// such as the share card) instead of the last frame.
    std::string cachedPicture;
    /// The screen exists in debug builds only: the shot runs Options::debugGame, and is skipped
    /// without one.
    bool debugOnly = false;
};

struct Size {
    int width = 0;
    int height = 0;
};

struct Options {
    std::filesystem::path game;    ///< the sneakers executable
    std::filesystem::path debugGame; ///< a debug build of it, for the debug-only shots (empty: skip them)
    std::filesystem::path out;     ///< pictures go here; logs and data folders in out/runs
    std::vector<Size> sizes;       ///< default: 540x960, 720x1600, 1200x1600
    std::vector<std::string> only; ///< shot names to run (empty: all)
    std::string group;             ///< run only this group (empty: all)
    int jobs = 4;                  ///< runs at a time
    double secondsCap = 90.0;      ///< game seconds after which a run that never reached its point ends
};

/// Every shot of the tour, in the order of the game.
const std::vector<Shot>& Shots();
/// The default window sizes.
std::vector<Size> DefaultSizes();

/// One finished run.
struct Outcome {
    std::string name;
    Size size;
    std::filesystem::path picture;
    bool passed = false;
    bool skipped = false; ///< a debug-only shot without a debug build (counts as passed)
    std::string problem; ///< why it failed; empty when passed
    double wallSeconds = 0.0;
};

/// Runs the tour; returns one outcome per shot and size.
std::vector<Outcome> Run(const Options& options);

/// Why the picture is empty over `panel`, or an empty string when it shows something. `pixels` are
/// bottom row first (as the image codec decodes them).
std::string EmptinessProblem(const std::vector<engine::Color32>& pixels, int width, int height, const Region& panel);

/// Writes the data folder of `seed` into `folder` (created; left empty for a new player). Returns an
/// error message, or an empty string.
std::string WriteSeed(Seed seed, const std::filesystem::path& folder);

} // namespace tour
