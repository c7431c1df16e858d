/*
 * Runs the game headless once for each chosen scene and screen size and judges the picture it
 * leaves. Run turns the list of shots into jobs for a pool of threads; each job writes a prepared
 * saved game into its own folder, starts the game as a child process, reads its report and tests
 * the picture for size and visible content. Helpers hand back problems as text, with an empty
 * string for success. The threads share a job counter, a result list with one slot per job, and a
 * texture folder guarded by a mutex. WriteSeed offers the saved-game step on its own.
 */
#include "tools/screen_tour/ScreenTour.h"

#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/ImageCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

namespace tour {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Where a pop-up's card sits on every size the tour takes: the middle of the screen.
constexpr Region PopupCard{0.15f, 0.15f, 0.85f, 0.85f};
constexpr Region WholeScreen{};

// The closed box in the boxing stage: plain white card on a pale sky under soft confetti, so only the
// box with the balance above it has edges enough to tell the picture from an empty frame.
constexpr Region BoxPanel{0.3f, 0.0f, 1.0f, 0.6f};

// The braces fill Shot in the order of its members, so a change to that order must be repeated
// here and in StoreShot. The last two values mean "no cached picture" and "runs on any build".
Shot PlayShot(std::string group, std::string name, std::vector<std::string> arguments, std::string top,
              Seed seed = Seed::NewPlayer, Region panel = WholeScreen) {
    return Shot{std::move(name), std::move(group), seed, std::move(arguments), std::move(top), panel, {}, false};
}

// Fixes the group to "store" and asks for the seed, where PlayShot assumes a new player.
Shot StoreShot(std::string name, Seed seed, std::vector<std::string> arguments, std::string top,
               Region panel = WholeScreen) {
    return Shot{std::move(name), "store", seed, std::move(arguments), std::move(top), panel, {}, false};
}

// The extra path is relative to the run's own cache folder. RunShot puts that file in the
// screenshot's place before judging it.
Shot CachedShot(std::string name, Seed seed, std::vector<std::string> arguments, std::string top,
                std::string cachedPicture) {
    Shot shot = StoreShot(std::move(name), seed, std::move(arguments), std::move(top));
    shot.cachedPicture = std::move(cachedPicture);
    return shot;
}

// The flag makes RunShot start the debug build, or skip the shot when none was given.
Shot DebugShot(std::string name, Seed seed, std::vector<std::string> arguments, std::string top) {
    Shot shot = StoreShot(std::move(name), seed, std::move(arguments), std::move(top), PopupCard);
    shot.debugOnly = true;
    return shot;
}

// ---- Seeds -------------------------------------------------------------------------------------

struct Design {
    // The two names point at string literals, so a Design can be copied freely and owns nothing.
    const char* level;
    const char* design;
    int rating;
    double price;
};

// Time stamps as the saved game writes them, in UTC, `days` and `hours` from now.
std::string Stamp(int days, double hours, bool midnight = false) {
    using namespace std::chrono;
    // Adds the offset as seconds in floating point, then converts to the clock's own ticks.
    // Negative values lie in the past: days = -1 is 86400 seconds ago, and 0.05 hours is three
    // minutes ahead.
    const auto when = system_clock::now() + duration_cast<system_clock::duration>(
                                                 duration<double>(days * 86400.0 + hours * 3600.0));
    std::time_t t = system_clock::to_time_t(when);
    std::tm utc{};
    // Seeds are written from several threads at once, and gmtime would give them all one shared
    // buffer; gmtime_r fills a local one.
    gmtime_r(&t, &utc);
    // The time of day is cleared after the conversion, so the result is the start of a UTC day:
    // one day back from 14:20 gives yesterday at 00:00:00.
    if (midnight) utc.tm_hour = utc.tm_min = utc.tm_sec = 0;
    char text[64];
    // The seven decimals and the offset are fixed text, which is right because the broken-down
    // time is already UTC.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.0000000+00:00", &utc);
    return text;
}

// Gives names such as "Shoe_Runner_Design1.png". The texture folder, the copy beside the saved
// game and the path inside it all use this name, so it must be built in one place.
std::string TextureName(const Design& design) {
    return std::string(design.level) + "_" + design.design + ".png";
}

// A painted look for a shelf shoe: bands and a stripe of a few colours per design, so shelves and
// tiles show designs apart without a level being played first.
std::vector<engine::Color32> DesignTexture(std::size_t index, int size) {
    static const engine::Color32 palettes[][3] = {
        {{220, 40, 60, 255}, {250, 250, 250, 255}, {30, 30, 40, 255}},
        {{40, 90, 220, 255}, {250, 200, 40, 255}, {240, 240, 240, 255}},
        {{40, 160, 90, 255}, {20, 20, 20, 255}, {250, 120, 40, 255}},
        {{150, 60, 200, 255}, {60, 220, 220, 255}, {250, 250, 250, 255}},
        {{250, 130, 170, 255}, {40, 40, 60, 255}, {250, 230, 120, 255}},
        {{240, 100, 30, 255}, {30, 60, 120, 255}, {230, 230, 230, 255}},
    };
    // The index wraps round, so a long list of designs reuses the six palettes: index 7 takes the
    // palette at 1.
    const auto& palette = palettes[index % std::size(palettes)];
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Six horizontal bands alternate between the first two colours. At size 1024, row 200
            // gives 1200 / 1024 = 1, the second colour.
            const int band = (y * 6 / size) % 2;
            // Diagonal stripes in the third colour, one step in five. At size 1024 a step is 64
            // pixels, so a stripe returns every 320. The size must be at least 16, or the inner
            // division would be by zero.
            const bool stripe = ((x + y) / (size / 16)) % 5 == 0;
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] =
                stripe ? palette[2] : palette[band];
        }
    }
    return pixels;
}

// Describes a saved game in terms of what differs between seeds. The defaults are those of an
// ordinary visit; PlanOf changes some of them, and PlayerDocument and WriteSeedWithCache turn the
// result into files.
struct SeedPlan {
    std::vector<Design> designs;
    std::vector<std::string> unlockedLevels;
    double previouslyShownProgress = 0.0;
    double addedProgress = 0.0; // the speed-up videos' progress
    int sessionCount = 1;
    // From now, negative for the past. A few minutes ahead by default: any time away at all earns
    // offline sales (each design sells at least its minimum), which would open that pop-up first.
    double lastActivityHours = 0.05;
    int lastLoginDays = 0;          // from today
    int daysPlayed = 0;
    // The items the daily gift gave on the days claimed so far (the claimed-gift list holds item
    // ids, not schedule ids), owned like any other.
    std::vector<std::string> giftIds;
    // The ids of giftIds again, split by kind, because the saved game keeps owned accessories and
    // owned brushes in separate lists.
    std::vector<std::string> giftAccessoryIds;
    std::vector<std::string> giftBrushIds;
    std::vector<std::string> environmentIds;
    // These two flags do not go into the saved game; they decide what is written to
    // remoteConfig.json.
    bool challengesOn = false;
    bool updatedGdpr = false;
    // The tracking dialog shows at the first start; a seed that has answered it keeps it off the shots.
    bool trackingAnswered = true;
};

// Starts from a store with four finished designs on two shoes, and each case changes only what its
// scene needs. A seed without a case of its own would keep that common plan.
SeedPlan PlanOf(Seed seed) {
    const std::vector<Design> store = {{"Shoe_Runner", "Design1", 5, 60.0},
                                       {"Shoe_Runner", "Design2", 4, 45.0},
                                       {"Shoe_Runner", "Design3", 3, 30.0},
                                       {"Shoe_HighTop", "Design1", 5, 80.0}};
    SeedPlan plan;
    plan.designs = store;
    plan.unlockedLevels = {"Shoe_Runner", "Shoe_HighTop"};
    // Counted in finished designs, four here. A case that changes the designs has to set this
    // again, or the saved game would describe progress the player has not been shown.
    plan.previouslyShownProgress = static_cast<double>(store.size());
    switch (seed) {
    // These keep the common plan. What sets two of them apart happens in WriteSeedWithCache: a new
    // player gets no saved game at all, and the offline seed gets an extra settings file.
    case Seed::NewPlayer:
    case Seed::Store:
    case Seed::Offline:
        break;
    case Seed::OfflineReward:
        // Three hours ago instead of slightly ahead, so that there is time away to be rewarded.
        plan.lastActivityHours = -3.0;
        break;
    case Seed::DailyGift:
        plan.sessionCount = 3;
        // The last login was yesterday, with two days played and two gifts already claimed; the
        // three values have to agree.
        plan.lastLoginDays = -1;
        plan.daysPlayed = 2;
        plan.giftIds = {"Laces_Rainbow", "Brush_Stamp"};
        plan.giftAccessoryIds = {"Laces_Rainbow"};
        plan.giftBrushIds = {"Brush_Stamp"};
        break;
    case Seed::ShoeProgress:
        // One finished design against a shown progress of 0 leaves one step of progress for the
        // pop-up to present.
        plan.designs = {store[0]};
        plan.unlockedLevels = {"Shoe_Runner"};
        plan.previouslyShownProgress = 0.0;
        break;
    case Seed::NewShoe:
        // Reached through a speed-up: shoes reached by completed designs alone are unlocked when the
        // saved game loads, so only the progress bonus leaves one waiting to be claimed.
        plan.designs = {store[0]};
        plan.unlockedLevels = {"Shoe_Runner"};
        plan.addedProgress = 1.0;
        plan.previouslyShownProgress = 1.0;
        break;
    case Seed::VipOffer:
        // Four designs of the first shoe and two of the second make six, matching the shown
        // progress below. A third shoe is already unlocked.
        plan.designs = {store[0], store[1], store[2], {"Shoe_Runner", "Design4", 4, 50.0}, store[3],
                        {"Shoe_HighTop", "Design2", 4, 65.0}};
        plan.unlockedLevels = {"Shoe_Runner", "Shoe_HighTop", "Shoe_Court"};
        plan.previouslyShownProgress = 6.0;
        break;
    case Seed::Challenges:
        plan.challengesOn = true;
        break;
    case Seed::FirstStart:
        plan.trackingAnswered = false;
        break;
    case Seed::PrivacyV2:
        plan.updatedGdpr = true;
        break;
    case Seed::Decorated:
        // No finished designs, but a set of owned decorations, so the scene opens on a level with
        // the decorations around it. Seed::DecoratedStore owns the same ones and keeps the four
        // designs.
        plan.designs = {};
        plan.unlockedLevels = {"Shoe_Runner"};
        plan.previouslyShownProgress = 0.0;
        plan.environmentIds = {"Env_Plant", "Env_Rug", "Env_NeonSign", "Env_ShelfWood", "Env_ShelfMarble",
                               "Env_Chandelier"};
        break;
    case Seed::DecorationOffer:
        plan.designs = {store[0], store[1], store[2], store[3], {"Shoe_HighTop", "Design2", 4, 65.0}};
        // The list of Seed::Decorated without Env_Chandelier, which leaves that one unowned.
        plan.environmentIds = {"Env_Plant", "Env_Rug", "Env_NeonSign", "Env_ShelfWood", "Env_ShelfMarble"};
        plan.previouslyShownProgress = 5.0;
        break;
    case Seed::Showcase:
        plan.designs.clear();
        plan.unlockedLevels.clear();
        // Six shoes with two designs each give twelve designs, and the shown progress is taken
        // from that count.
        for (const char* level : {"Shoe_Runner", "Shoe_HighTop", "Shoe_Court", "Shoe_Skate", "Shoe_Trail", "Shoe_SlipOn"}) {
            plan.designs.push_back({level, "Design1", 5, 60.0});
            plan.designs.push_back({level, "Design2", 4, 45.0});
            plan.unlockedLevels.push_back(level);
        }
        plan.previouslyShownProgress = static_cast<double>(plan.designs.size());
        break;
    case Seed::DecoratedStore:
        // Only the decorations are added; the designs and levels of the common plan stay.
        plan.environmentIds = {"Env_Plant", "Env_Rug", "Env_NeonSign", "Env_ShelfWood", "Env_ShelfMarble",
                               "Env_Chandelier"};
        break;
    case Seed::SecondShoe:
        // The first shoe has four designs and the second none, although both are unlocked, so play
        // goes on with the high top.
        plan.designs = {store[0], store[1], store[2], {"Shoe_Runner", "Design4", 4, 50.0}};
        plan.previouslyShownProgress = static_cast<double>(plan.designs.size());
        break;
    case Seed::HintsSeen:
        // Starts without designs like a new player, but a saved game is written, and in it the
        // tutorials are marked as done.
        plan.designs = {};
        plan.unlockedLevels = {"Shoe_Runner"};
        plan.previouslyShownProgress = 0.0;
        break;
    }
    return plan;
}

// Builds the player's part of the saved game as JSON. The member names and nesting are the stored
// format and must stay exactly as spelled.
Json PlayerDocument(const SeedPlan& plan) {
    Json levels = Json::array();
    // A base of 250 plus the price of each design: the common plan adds 60 + 45 + 30 + 80, which
    // makes 465.
    double currency = 250.0;
    for (const Design& design : plan.designs) {
        // Designs are grouped by level: the first design of a level creates its entry and later
        // ones join it, even if the plan does not list them side by side.
        auto level = std::find_if(levels.begin(), levels.end(),
                                  [&](const Json& entry) { return entry["LevelID"] == design.level; });
        if (level == levels.end()) {
            levels.push_back({{"LevelID", design.level}, {"Designs", Json::array()}, {"DisplayDesignIndex", 0}});
            // Adding an element may move the array's storage, so the iterator is taken again after
            // push_back; the old one must not be used.
            level = std::prev(levels.end());
        }
        (*level)["Designs"].push_back({{"DesignID", design.design},
                                       {"Rating", design.rating},
                                       {"SavedTexturePath", TextureName(design)},
                                       {"SavedMetallicTexturePath", ""},
                                       {"SavedNormalTexturePath", ""},
                                       {"Price", design.price},
                                       {"LifetimeValue", design.price * 3.0},
                                       {"BoxId", "Box_Classic"},
                                       {"LacesId", "Laces_White"}});
        currency += design.price;
    }
    Json player;
    player["cumulativeDaysPlayed"] = plan.daysPlayed;
    // The login is stored as a day at midnight, while the activity below keeps its time of day,
    // since time away is counted in hours.
    player["lastLogin"] = Stamp(plan.lastLoginDays, 0.0, true);
    player["lastActivity"] = Stamp(0, plan.lastActivityHours);
    player["sessionCount"] = plan.sessionCount;
    player["unlockedGiftIds"] = plan.giftIds;
    player["completedLevels"] = levels;
    player["unlockedAccessoryIds"] = {"Laces_White", "Box_Classic"};
    // Gifts come on top of the starting items, so the selected laces and box stay among the owned
    // ones.
    for (const std::string& id : plan.giftAccessoryIds) player["unlockedAccessoryIds"].push_back(id);
    player["unlockedBrushIds"] = {"Brush_Round"};
    for (const std::string& id : plan.giftBrushIds) player["unlockedBrushIds"].push_back(id);
    player["unlockedLevelIds"] = plan.unlockedLevels;
    player["addedProgressToNextLevel"] = plan.addedProgress;
    player["previouslyShownProgress"] = plan.previouslyShownProgress;
    player["offeredVIPLevels"] = Json::array();
    player["completedVIPLevels"] = Json::array();
    player["selectedLacesId"] = "Laces_White";
    player["selectedShoeBoxId"] = "Box_Classic";
    player["selectedBrushTypeId"] = "Brush_Round";
    player["selectedBrushSizeId"] = "Size_Large";
    player["currentCurrency"] = currency;
    // Keeps the tutorial hints from covering the scenes. Seed::NewPlayer has no saved game, so its
    // first painting still opens with the hint.
    player["completedTutorials"] = {"PaintingTutorial", "CustomShoeTutorial", "BoxingTutorial", "LacingTutorial"};
    player["hasSeenRatePopup"] = true;
    player["unlockedEnvironmentIds"] = plan.environmentIds;
    return player;
}

// Guards the test for a texture and its writing as one step. Without it, a run could find a file
// that another thread had only half written and copy that.
std::mutex textureMutex;

// Writes (once per run of the tour) the texture of every design any seed uses into `cache`.
std::string EnsureTexture(const fs::path& cache, const Design& design, std::size_t index) {
    std::lock_guard lock(textureMutex);
    const fs::path path = cache / TextureName(design);
    // A texture already in the folder is kept. The index is not part of the name, so if two seeds
    // list a design at different positions, the first run to write it decides its palette.
    if (fs::exists(path)) return {};
    std::error_code ec;
    fs::create_directories(cache, ec);
    constexpr int Size = 1024;
    const std::vector<std::uint8_t> png = engine::ImageCodec::EncodePng(Size, Size, DesignTexture(index, Size));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Written data may still sit in the stream's buffer, so flush comes before the test; a full
    // disk would otherwise go unnoticed. An empty result from the encoder counts as a failure too.
    if (png.empty() || !out.flush()) return "cannot write the design texture " + path.string();
    return {};
}

// Builds a complete data folder for the game: preferences, textures, then the optional
// configuration files. It stops at the first failure and returns its message. The textures come
// from a separate folder so that many runs can share them.
std::string WriteSeedWithCache(Seed seed, const fs::path& folder, const fs::path& cache) {
    std::error_code ec;
    // Starts from nothing, so no file of an earlier run can leak into this one. The next call
    // overwrites the error code, so the test below judges only whether the folder could be
    // created.
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    if (ec) return "cannot create " + folder.string() + ": " + ec.message();
    const SeedPlan plan = PlanOf(seed);
    // The store keeps its file inside the folder, so the folder must exist before this line.
    engine::SqlitePrefsStore store(folder / engine::SqlitePrefsStore::FileName);
    if (!store.IsOpen()) return "cannot open the preferences in " + folder.string();
    // The tracking dialog's stored answer (allowed), as the game keeps it.
    if (plan.trackingAnswered) store.Set("trackingAuthorization", 1);
    // A new player has preferences but no saved game, so textures and player data are not written.
    if (seed == Seed::NewPlayer) return store.Save() ? std::string() : "cannot save the preferences in " + folder.string();
    for (std::size_t i = 0; i < plan.designs.size(); ++i) {
        const Design& design = plan.designs[i];
        // Must come before the copy: when it returns without an error, the shared file is complete
        // and can be read without the lock.
        if (std::string error = EnsureTexture(cache, design, i); !error.empty()) return error;
        fs::copy_file(cache / TextureName(design), folder / TextureName(design), fs::copy_options::overwrite_existing,
                      ec);
        if (ec) return "cannot copy a design texture into " + folder.string() + ": " + ec.message();
    }
    if (plan.challengesOn || plan.updatedGdpr) {
        // The remote configuration a fetch without an answer falls back to.
        Json params = Json::object();
        // The values are the text "true", not JSON booleans.
        if (plan.challengesOn) params["Challenges"] = "true";
        if (plan.updatedGdpr) params["UpdatedGDPR"] = "true";
        std::ofstream config(folder / "remoteConfig.json", std::ios::trunc);
        // The nested braces make one entry called "Flags" that holds its type, its name and the
        // parameters: {"Flags": {"type": "CONFIG", "name": "Flags", "params": {...}}}.
        config << Json{{"Flags", {{"type", "CONFIG"}, {"name", "Flags"}, {"params", params}}}}.dump();
        if (!config.flush()) return "cannot write the remote configuration in " + folder.string();
    }
    Json document;
    document["SaveMetaData"] = "{}";
    // The player's data is stored as text inside the outer document, not as a nested object, so it
    // is dumped here and then escaped by the outer dump.
    document["UserData"] = PlayerDocument(plan).dump();
    store.Set("SaveData", document.dump());
    // Set alone is not enough; the saved game counts as written only once Save has succeeded.
    if (!store.Save()) return "cannot save the preferences in " + folder.string();
    if (seed == Seed::Offline) {
        // Port 9 (discard) on the loopback: refused at once, so the first probe reports offline.
        std::ofstream settings(folder / "settings.json");
        settings << R"({"probeUrl": "http://127.0.0.1:9/"})";
        if (!settings) return "cannot write the settings in " + folder.string();
    }
    return {};
}

// ---- Runs --------------------------------------------------------------------------------------

std::string Quote(const std::string& text) {
    // Inside single quotes a POSIX shell expands nothing, so only the quote itself needs care: it
    // is closed, written with a backslash and opened again. The text it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Gives text such as "540x960", used both for the game's size argument and in file names.
std::string SizeText(const Size& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Carries one job from the seed to a verdict. The tests go from cause to effect (exit status,
// report, stop point, top screen, picture), so the message names the earliest thing that went
// wrong.
Outcome RunShot(const Options& options, const Shot& shot, const Size& size) {
    Outcome outcome;
    outcome.name = shot.name;
    outcome.size = size;
    // Shot name and size together must be unique, as in "store-540x960". Parallel runs write side
    // by side, and two equal stems would overwrite each other's files.
    const std::string stem = shot.name + "-" + SizeText(size);
    const fs::path runs = options.out / "runs";
    const fs::path data = runs / stem;
    const fs::path report = runs / (stem + ".json");
    const fs::path log = runs / (stem + ".log");
    outcome.picture = options.out / (stem + ".png");
    const auto started = std::chrono::steady_clock::now();
    // Ends the run with a message and the time used so far. It returns the outcome, so each
    // failing test can be written as a single return statement.
    auto fail = [&](std::string problem) {
        outcome.problem = std::move(problem);
        outcome.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return outcome;
    };

    // Without a debug build the shot counts as passed but is marked as skipped, with the reason in
    // the problem text.
    if (shot.debugOnly && options.debugGame.empty()) {
        outcome.passed = true;
        outcome.skipped = true;
        outcome.problem = "needs a debug build (--debug-game)";
        return outcome;
    }
    if (std::string error = WriteSeedWithCache(shot.seed, data, runs / "textures"); !error.empty())
        return fail(error);
    std::error_code ec;
    // Removes the results of an earlier tour. If the game wrote nothing this time, an old picture
    // or report could otherwise pass for a new one.
    fs::remove(outcome.picture, ec);
    fs::remove(report, ec);

    // Each run keeps its cache and shared pictures in its own folder: runs go in parallel, and the
    // tour must not fill the user's pictures folder.
    const fs::path cache = data / ".cache";
    const fs::path& game = shot.debugOnly ? options.debugGame : options.game;
    // The assignments in front of the command apply to this child process alone. Changing the
    // environment of the tour itself would affect the other threads.
    std::string command = "XDG_CACHE_HOME=" + Quote(cache.string()) +
                          " XDG_PICTURES_DIR=" + Quote((data / ".pictures").string()) + " " +
                          Quote(game.string()) + " --headless --size " + SizeText(size) +
                          " --seconds " + std::to_string(options.secondsCap) + " --data-dir " + Quote(data.string()) +
                          " --report " + Quote(report.string()) + " --screenshot " + Quote(outcome.picture.string());
    for (const std::string& argument : shot.arguments)
        command += " " + Quote(argument);
    // The order counts: the output goes to the log first and the error stream then follows it. The
    // other way round, errors would still reach the terminal.
    command += " > " + Quote(log.string()) + " 2>&1";
    // Blocks this thread until the game ends, so the number of threads is also the number of games
    // running at once. On POSIX the result is the raw wait status, where exit code 1 reads as 256.
    const int status = std::system(command.c_str());
    if (status != 0) return fail("the game exited with status " + std::to_string(status) + "; see " + log.string());

    std::ifstream in(report);
    if (!in) return fail("no report; see " + log.string());
    Json result;
    try {
        result = Json::parse(in);
    } catch (const std::exception& e) {
        return fail(std::string("unreadable report: ") + e.what());
    }
    // The game can end normally at the time limit without getting to the requested point, so the
    // exit status is not enough. A "reached" member that is missing counts as not reached; a
    // report without "stopAt" skips this test.
    if (result.contains("stopAt") && !result["stopAt"].value("reached", false))
        return fail("never reached '" + result["stopAt"].value("name", "") + "' within " +
                    std::to_string(options.secondsCap) + " s; see " + log.string());
    // An absent member and a null one are treated alike, and both are reported as "none".
    const Json top = result.value("topScreen", Json());
    if (!top.is_string() || top.get<std::string>() != shot.topScreen)
        return fail("the top screen is " + (top.is_string() ? top.get<std::string>() : std::string("none")) +
                    ", not " + shot.topScreen);

    // Done only once the run itself is known to be good. The copied picture then goes through the
    // same tests as a screenshot, so it has to have the shot's size as well.
    if (!shot.cachedPicture.empty()) {
        fs::copy_file(cache / shot.cachedPicture, outcome.picture, fs::copy_options::overwrite_existing, ec);
        if (ec) return fail("the run wrote no " + shot.cachedPicture + "; see " + log.string());
    }
    std::ifstream png(outcome.picture, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    engine::DecodedImage image;
    std::string error;
    // An empty buffer is tested before decoding. In that case the error text is still empty, and
    // the message says that the file is missing.
    if (bytes.empty() || !engine::ImageCodec::Decode(bytes.data(), bytes.size(), image, error))
        return fail("no picture: " + (error.empty() ? std::string("file missing") : error));
    if (image.width != size.width || image.height != size.height)
        return fail("the picture is " + std::to_string(image.width) + "x" + std::to_string(image.height));
    if (std::string empty = EmptinessProblem(image.pixels, image.width, image.height, shot.panel); !empty.empty())
        return fail(empty);

    outcome.passed = true;
    outcome.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Only a passed run removes its data folder. After a failure the saved game and the cache stay
    // for inspection, and the report and log are kept either way.
    fs::remove_all(data, ec);
    return outcome;
}

} // namespace

const std::vector<Shot>& Shots() {
    // Built on first use and never changed afterwards; Run keeps pointers to its elements. Each
    // name has to be unique because files are named after it. The arguments go to the game in the
    // order given, and the screen name must equal the "topScreen" of the report.
    static const std::vector<Shot> shots = {
        // A level, from a new player: the painting stages and trays, then lacing, the design-complete
        // screen, the boxing stages and the level-complete screen at the end of its count-up.
        // The HUD itself, without the first-painting hint over it (that has its own shot).
        PlayShot("paint", "painting-start", {"--stop-at", "painting", "--stop-after", "1.5"}, "InGameScreen",
                 Seed::HintsSeen),
        // A new player's first painting opens with the painting hint; its continue button is up by 2.5 s.
        PlayShot("paint", "painting-hint", {"--stop-at", "painting", "--stop-after", "2.5"}, "InGameScreen"),
        PlayShot("paint", "painting-half", {"--autoplay", "--stop-at", "painting-half", "--stop-after", "0.2"}, "InGameScreen"),
        PlayShot("paint", "painting-done", {"--autoplay", "--stop-at", "painting-done", "--stop-after", "0.5"}, "InGameScreen"),
        PlayShot("paint", "tray-premium-paints",
                 {"--tap", "InGameScreen/PremiumPaints", "--stop-at", "painting", "--stop-after", "1.0"},
                 "InGameScreen", Seed::HintsSeen),
        PlayShot("paint", "tray-brushes", {"--tap", "Handle", "--stop-at", "painting", "--stop-after", "1.0"},
                 "InGameScreen", Seed::HintsSeen),
        PlayShot("lace", "lacing", {"--autoplay", "--stop-at", "lacing", "--stop-after", "1.0"}, "LaceUpScreen"),
        PlayShot("lace", "design-complete", {"--autoplay", "--stop-at", "DesignCompleteScreen", "--stop-after", "3.0"},
                 "DesignCompleteScreen"),
        PlayShot("lace", "boxing", {"--autoplay", "--stop-at", "boxing", "--stop-after", "1.0"}, "InGameScreen"),
        PlayShot("box", "boxing-open", {"--autoplay", "--stop-at", "box-open", "--stop-after", "0.3"}, "InGameScreen"),
        PlayShot("box", "boxing-closing", {"--autoplay", "--stop-at", "box-closing", "--stop-after", "0.15"},
                 "InGameScreen"),
        PlayShot("box", "boxing-closed", {"--autoplay", "--stop-at", "box-closed", "--stop-after", "0.6"}, "InGameScreen",
                 Seed::NewPlayer, BoxPanel),
        PlayShot("box", "level-complete", {"--autoplay", "--stop-at", "level-complete-tallied", "--stop-after", "0.5"},
                 "LevelCompleteScreen"),
        // The level-complete bonus video over the screen: counting down, then with its close button.
        PlayShot("box", "rewarded-ad", {"--autoplay", "--stop-at", "rewarded-ad", "--stop-after", "1.2"},
                 "LevelCompleteScreen"),
        PlayShot("box", "rewarded-ad-closable", {"--autoplay", "--stop-at", "rewarded-ad-closable", "--stop-after", "0.3"},
                 "LevelCompleteScreen"),
        // The tallest shoe boxed: the second level, played once the first shoe has all its designs.
        PlayShot("hightop", "hightop-boxing-open", {"--autoplay", "--stop-at", "box-open", "--stop-after", "0.3"},
                 "InGameScreen", Seed::SecondShoe),
        PlayShot("hightop", "hightop-boxing-closing",
                 {"--autoplay", "--stop-at", "box-closing", "--stop-after", "0.15"}, "InGameScreen", Seed::SecondShoe),
        PlayShot("hightop", "hightop-boxing-closed", {"--autoplay", "--stop-at", "box-closed", "--stop-after", "0.6"},
                 "InGameScreen", Seed::SecondShoe, BoxPanel),
        PlayShot("hightop", "hightop-level-complete",
                 {"--autoplay", "--stop-at", "level-complete-tallied", "--stop-after", "0.5"}, "LevelCompleteScreen",
                 Seed::SecondShoe),
        // The store from saved games: the shelves, the details screens and every pop-up of the chain.
        StoreShot("store", Seed::Store, {"--stop-at", "MainMenuScreen", "--stop-after", "2.5"}, "MainMenuScreen"),
        StoreShot("level-details", Seed::Store,
                  {"--tap", "shelf:Shoe_Runner", "--stop-at", "LevelDetailsScreen", "--stop-after", "1.0"},
                  "LevelDetailsScreen"),
        StoreShot("design-details", Seed::Store,
                  {"--tap", "shelf:Shoe_Runner", "--tap", "DesignTile_0", "--stop-at", "DesignDetailsScreen",
                   "--stop-after", "1.0"},
                  "DesignDetailsScreen"),
        StoreShot("offline-reward", Seed::OfflineReward, {"--stop-at", "OfflineRewardScreen", "--stop-after", "2.5"},
                  "OfflineRewardScreen", PopupCard),
        StoreShot("daily-gift", Seed::DailyGift, {"--stop-at", "DailyGiftScreen", "--stop-after", "2.5"},
                  "DailyGiftScreen", PopupCard),
        StoreShot("accessory-unlocked", Seed::DailyGift,
                  {"--autoplay", "--stop-at", "AccessoryUnlockedScreen", "--stop-after", "1.0"},
                  "AccessoryUnlockedScreen", PopupCard),
        StoreShot("shoe-progress", Seed::ShoeProgress, {"--stop-at", "ShoeProgressScreen", "--stop-after", "2.5"},
                  "ShoeProgressScreen", PopupCard),
        StoreShot("new-shoe", Seed::NewShoe, {"--stop-at", "ShoeProgressScreen", "--stop-after", "2.5"},
                  "ShoeProgressScreen", PopupCard),
        StoreShot("new-shoe-claimed", Seed::NewShoe,
                  {"--tap", "ClaimButton", "--stop-at", "taps-done", "--stop-after", "0.6"}, "ShoeProgressScreen"),
        // The system screens over the store's menu.
        StoreShot("settings", Seed::Store, {"--tap", "SettingsButton", "--stop-at", "SettingsScreen", "--stop-after", "1.0"},
                  "SettingsScreen", PopupCard),
        StoreShot("settings-language", Seed::Store,
                  {"--tap", "SettingsButton", "--tap", "LanguageButton", "--stop-at", "taps-done", "--stop-after", "0.6"},
                  "SettingsScreen", PopupCard),
        StoreShot("consent", Seed::Store, {"--tap", "open:ConsentScreen", "--stop-at", "ConsentScreen", "--stop-after", "1.0"},
                  "ConsentScreen", PopupCard),
        // The publisher's consent prompts over the store: the tracking dialog of a first start, the
        // privacy panel (both versions) and the second version's settings page.
        StoreShot("tracking-prompt", Seed::FirstStart, {"--stop-at", "tracking-prompt", "--stop-after", "1.0"},
                  "MainMenuScreen", PopupCard),
        StoreShot("privacy-panel", Seed::Store,
                  {"--tap", "open:PrivacyPanel", "--stop-at", "privacy-panel", "--stop-after", "1.0"}, "MainMenuScreen",
                  PopupCard),
        StoreShot("privacy-panel-v2", Seed::PrivacyV2,
                  {"--tap", "open:PrivacyPanel", "--stop-at", "privacy-panel", "--stop-after", "1.0"}, "MainMenuScreen",
                  PopupCard),
        StoreShot("privacy-settings", Seed::PrivacyV2,
                  {"--tap", "open:PrivacyPanel", "--tap", "PrivacySettingsButton", "--stop-at", "privacy-panel",
                   "--stop-after", "1.0"},
                  "MainMenuScreen", PopupCard),
        StoreShot("game-complete", Seed::Store,
                  {"--tap", "open:GameCompleteScreen", "--stop-at", "GameCompleteScreen", "--stop-after", "1.0"},
                  "GameCompleteScreen", PopupCard),
        StoreShot("no-internet", Seed::Offline, {"--stop-at", "MainMenuScreen", "--stop-after", "2.5"}, "MainMenuScreen",
                  PopupCard),
        StoreShot("vip-offer", Seed::VipOffer, {"--stop-at", "VIPLevelScreen", "--stop-after", "3.5"},
                  "VIPLevelScreen", PopupCard),
        // The accessories, the challenges and the store decorations around a level's shoe.
        StoreShot("accessories", Seed::Store,
                  {"--tap", "AccessoriesButton", "--stop-at", "AccessoriesScreen", "--stop-after", "1.0"},
                  "AccessoriesScreen"),
        StoreShot("accessories-boxes", Seed::Store,
                  {"--tap", "AccessoriesButton", "--tap", "BoxesTab", "--stop-at", "taps-done", "--stop-after", "0.8"},
                  "AccessoriesScreen"),
        StoreShot("accessories-paints", Seed::Store,
                  {"--tap", "AccessoriesButton", "--tap", "PaintsTab", "--stop-at", "taps-done", "--stop-after", "0.8"},
                  "AccessoriesScreen"),
        StoreShot("challenges", Seed::Challenges,
                  {"--tap", "DailyChallengeButton", "--stop-at", "ChallengeParentScreen", "--stop-after", "1.0"},
                  "ChallengeParentScreen"),
        StoreShot("challenges-weekly", Seed::Challenges,
                  {"--tap", "DailyChallengeButton", "--tap", "WeeklyTab", "--stop-at", "taps-done", "--stop-after",
                   "0.8"},
                  "ChallengeParentScreen"),
        StoreShot("decorations", Seed::Decorated, {"--stop-at", "painting", "--stop-after", "2.0"}, "InGameScreen"),
        StoreShot("decoration-offer", Seed::DecorationOffer,
                  {"--tap", "shelf:Shoe_Runner", "--tap", "DesignTile_3", "--stop-at", "painting", "--stop-after", "2.0"},
                  "InGameScreen"),
        // The share card of the first design, with the store's decorations, as the game writes it.
        CachedShot("share-card", Seed::DecoratedStore,
                   {"--tap", "open:share", "--stop-at", "taps-done", "--stop-after", "1.0"}, "MainMenuScreen",
                   "sneakers/shared_img.png"),
        // The developer menu (with the decorations bought, ticked) and the ad network's debugger it
        // opens; debug builds only.
        DebugShot("debug-menu", Seed::DecoratedStore,
                  {"--tap", "open:DebugMenuScreen", "--stop-at", "DebugMenuScreen", "--stop-after", "1.0"},
                  "DebugMenuScreen"),
        DebugShot("mediation-debugger", Seed::Store,
                  {"--tap", "open:DebugMenuScreen", "--tap", "MediationButton", "--stop-at", "taps-done", "--stop-after",
                   "0.6"},
                  "DebugMenuScreen"),
    };
    return shots;
}

std::vector<Size> DefaultSizes() {
    // Three shapes of portrait screen: 9:16, the taller 9:20 and the wider 3:4.
    return {{540, 960}, {720, 1600}, {1200, 1600}};
}

std::string WriteSeed(Seed seed, const fs::path& folder) {
    // The texture folder lies inside the seeded folder, which is emptied at the start, so each
    // call draws its textures anew and depends on nothing outside.
    return WriteSeedWithCache(seed, folder, folder / ".textures");
}

std::string EmptinessProblem(const std::vector<engine::Color32>& pixels, int width, int height, const Region& panel) {
    // The product test guards the indexing below, which trusts that there are width times height
    // pixels.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return "no picture";
    // Turns the fractions into pixels, rounding outwards so that pixels partly covered are
    // included. BoxPanel at 540x960 gives columns 162 to 539 and rows 0 to 575.
    const int x0 = std::clamp(static_cast<int>(std::floor(panel.left * static_cast<float>(width))), 0, width - 1);
    // The lower limit of x0 + 1 keeps at least one column, even for an empty region, so the
    // division by the panel's area below is never by zero.
    const int x1 = std::clamp(static_cast<int>(std::ceil(panel.right * static_cast<float>(width))), x0 + 1, width);
    // Rows are stored bottom first; the panel is measured from the top.
    const int top = std::clamp(static_cast<int>(std::floor(panel.top * static_cast<float>(height))), 0, height - 1);
    const int bottom = std::clamp(static_cast<int>(std::ceil(panel.bottom * static_cast<float>(height))), top + 1, height);
    // Row 0 from the top is the last row in storage; with height 960 it reads stored row 959.
    auto at = [&](int x, int rowFromTop) -> const engine::Color32& {
        return pixels[static_cast<std::size_t>(height - 1 - rowFromTop) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    };
    // Takes the largest difference of the three colour channels; alpha plays no part. From (220,
    // 40, 60) to (250, 250, 250) the differences are 30, 210 and 190, so the result is 210.
    auto distance = [](const engine::Color32& a, const engine::Color32& b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };
    // An edge is a step of a third of the range between neighbours: text, outlines, a shoe against
    // its backdrop. A gradient or a flat fill has none.
    constexpr int EdgeStep = 80;
    // One pixel in a thousand has to be an edge. BoxPanel at 540x960 covers 378 x 576 = 217728
    // pixels, so it needs at least 218 of them.
    constexpr double MinEdgeShare = 0.001;
    const engine::Color32 first = at(x0, top);
    bool oneColour = true;
    long edges = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = x0; x < x1; ++x) {
            const engine::Color32& p = at(x, y);
            // Differences of up to 2 still count as the same colour. Once a pixel differs, the
            // flag spares the comparison for the rest.
            if (oneColour && distance(p, first) > 2) oneColour = false;
            // Each pixel is compared with its right neighbour and, if that shows no edge, with the
            // one below. It counts once at most, which keeps the share between 0 and 1, and
            // neighbours outside the panel are not looked at.
            if (x + 1 < x1 && distance(p, at(x + 1, y)) >= EdgeStep) ++edges;
            else if (y + 1 < bottom && distance(p, at(x, y + 1)) >= EdgeStep) ++edges;
        }
    }
    // Such a panel would fail the edge test too; it is tested first to give the more exact
    // message.
    if (oneColour) return "the picture is one colour over its panel";
    const double share = static_cast<double>(edges) / (static_cast<double>(x1 - x0) * static_cast<double>(bottom - top));
    if (share < MinEdgeShare) return "the picture shows nothing over its panel (no sharp edge)";
    return {};
}

// Results come back in the order of the jobs, whichever run finishes first.
std::vector<Outcome> Run(const Options& options) {
    struct Job {
        const Shot* shot;
        Size size;
    };
    std::vector<Job> jobs;
    const std::vector<Size> sizes = options.sizes.empty() ? DefaultSizes() : options.sizes;
    for (const Shot& shot : Shots()) {
        // The two filters add up: a shot must be in the group and also among the names, and an
        // empty filter lets everything through. If nothing matches, the result is an empty list.
        if (!options.group.empty() && shot.group != options.group) continue;
        if (!options.only.empty() && std::find(options.only.begin(), options.only.end(), shot.name) == options.only.end())
            continue;
        for (const Size& size : sizes)
            jobs.push_back({&shot, size});
    }
    // The longest runs (a whole level) first, so the pool does not end on one of them.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        // Compares only whether a shot starts from a new player. The stable sort keeps the listed
        // order within both halves.
        return a.shot->seed == Seed::NewPlayer && b.shot->seed != Seed::NewPlayer;
    });
    std::error_code ec;
    fs::create_directories(options.out / "runs", ec);

    // Sized before the threads start, so each job writes to its own element without a lock.
    // Growing the vector during the runs would move elements that other threads are writing.
    std::vector<Outcome> outcomes(jobs.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands each index to exactly one worker, and a free worker takes the
        // next job at once. Each worker ends when it draws an index past the last job.
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            outcomes[i] = RunShot(options, *jobs[i].shot, jobs[i].size);
    };
    std::vector<std::thread> pool;
    // Never more threads than jobs, and at least one: a limit of 8 with 3 jobs starts 3. With no
    // jobs, the single thread finds nothing to do and ends.
    const int count = std::max(1, std::min(options.jobs, static_cast<int>(jobs.size())));
    for (int i = 0; i < count; ++i)
        pool.emplace_back(worker);
    // The workers refer to local variables of this function, so all of them must have ended before
    // it returns.
    for (std::thread& thread : pool)
        thread.join();
    return outcomes;
}

} // namespace tour
