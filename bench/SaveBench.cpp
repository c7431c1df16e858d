// Saving and starting with a long-played state: a player with 100 completed designs. Goals: one save
// (serialise the state and commit it to the preferences file, synced to disk) under 5 ms; a headless
// cold start (building the whole game scene, loading the catalogue and that save, until the store is
// shown) under 0.5 s.

#include "content/scene/GameScene.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScreen.h"
#include "framework/Managers/SoundManager.h"
#include "framework/Save/SaveManager.h"
#include "game/state/ContentManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelLibrary.h"
#include "game/state/UserData.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

using namespace Vantorra;
namespace fs = std::filesystem;

namespace {

constexpr int kDesigns = 100;
constexpr float kFrameTime = 1.0f / 60.0f;

// Null while there is no game manager, so callers can ask before the scene is up.
Game::UserData* Player() {
    Game::GameManager* game = Game::GameManager::Instance();
    return game ? game->UserData() : nullptr;
}

// Tests run from left to right: the manager and the user must exist before their state is read,
// and the data must be loaded before the store counts as showing.
bool InStore() {
    Game::GameManager* game = Game::GameManager::Instance();
    Game::UserData* user = Player();
    return game != nullptr && user != nullptr && user->IsDataLoaded() && game->IsSceneSetToStore();
}

// Steps the game scene until the store shows (or a bound of frames passes); false when it never did.
bool StepToStore(engine::Engine& engine) {
    // 600 frames at 1/60 s bound the wait to ten seconds of game time.
    for (int frame = 0; frame < 600; ++frame) {
        engine.Step(kFrameTime);
        if (InStore()) return true;
    }
    return false;
}

// The saved document of a fresh player with `kDesigns` completed designs spread over the catalogue's
// normal levels, as a long-played save would hold them.
std::string LongPlayedDocument() {
    // An empty in-memory store gives the game a fresh player and keeps this preparation off the
    // disk. It is set before the engine is built, so the game starts from it.
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPrefsStore>());
    std::string document;
    {
        engine::Engine engine;
        engine.GetScene().Load([](engine::Scene&) { Content::GameScene::Build(); });
        StepToStore(engine);
        // Lets the game write its own document first. The designs are then added to that, so the
        // other fields keep the form the game gives them.
        if (SaveManager* store = SaveManager::Instance()) store->Save();
        document = engine::PlayerPrefs::GetString(SaveManager::SAVE_KEY);
        Data::ContentManager* content = Data::ContentManager::Instance();
        // A reference into the library's own list, used only while this engine is alive. The list
        // must not be empty, since its size is the divisor below.
        const auto& levels = content->LevelLibrary()->NormalLevelData();
        nlohmann::ordered_json outer = nlohmann::ordered_json::parse(document);
        // The player's state is a JSON text stored as a string inside the outer JSON, so it takes
        // a second parse.
        nlohmann::ordered_json player = nlohmann::ordered_json::parse(outer["UserData"].get<std::string>());
        nlohmann::ordered_json completed = nlohmann::ordered_json::array();
        for (int i = 0; i < kDesigns; ++i) {
            // Walks the levels in order and starts over after the last. With 7 levels, design 8 (i
            // = 7) goes back to the first.
            const std::string levelId = levels[static_cast<std::size_t>(i) % levels.size()]->Id();
            if (completed.empty() || completed.back()["LevelID"] != levelId || i % 10 == 0)
                completed.push_back({{"LevelID", levelId}, {"Designs", nlohmann::ordered_json::array()}});
            // Numbered from 1 across all levels, so the hundred ids are distinct.
            const std::string design = "Design" + std::to_string(i + 1);
            completed.back()["Designs"].push_back({{"DesignID", design},
                                                   {"Rating", 4},
                                                   {"SavedTexturePath", levelId + "_" + design + ".png"},
                                                   {"SavedMetallicTexturePath", ""},
                                                   {"SavedNormalTexturePath", ""},
                                                   {"Price", 45.0},
                                                   {"LifetimeValue", 1234.5},
                                                   {"BoxId", "ShoeBox_Default"},
                                                   {"LacesId", "Laces_Default"}});
        }
        player["completedLevels"] = completed;
        player["currentCurrency"] = 98765.0;
        // Put back as dumped text, not as a nested object, to match the form it was read in.
        outer["UserData"] = player.dump();
        document = outer.dump();
    }
    // The store is dropped only after the engine above has been destroyed, so the game has a store
    // through its whole life.
    engine::PlayerPrefs::SetStore(nullptr);
    return document;
}

// A temporary folder that stands in for the game's data path and is deleted with the object. The
// process id in the name keeps two runs at the same time apart.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("sneakers-bench-save-" + std::to_string(::getpid()));
    Folder() {
        // Clears what an earlier process with the same id may have left, then creates the folder
        // anew.
        fs::remove_all(path);
        fs::create_directories(path);
        engine::Application::SetPersistentDataPath(path.string());
    }
    ~Folder() { fs::remove_all(path); }
    fs::path Prefs() const { return path / engine::SqlitePrefsStore::FileName; }
    // Replaces the preferences file with one that holds just the given document. The local store
    // is destroyed on return, so call this while no other store has the file open.
    void Seed(const std::string& document) const {
        fs::remove(Prefs());
        engine::SqlitePrefsStore store(Prefs());
        store.Set(SaveManager::SAVE_KEY, document);
        store.Save();
    }
};

// Limits the console to errors and gives the screen and canvas a size, since no window exists to
// supply one. Both benchmarks call it before building a scene.
void Quiet() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Screen::SetResolution(540, 960);
    engine::CanvasScreen::SetSize(540, 960);
}

void BM_SaveHundredDesigns(benchmark::State& state) {
    Quiet();
    const std::string document = LongPlayedDocument();
    Folder folder;
    // The file is written first and then opened as the live store, so the game below loads the
    // hundred designs.
    folder.Seed(document);
    engine::PlayerPrefs::SetStore(std::make_unique<engine::SqlitePrefsStore>(folder.Prefs()));
    {
        // This inner scope destroys the engine before the store is reset after it.
        engine::Engine engine;
        engine.GetScene().Load([](engine::Scene&) { Content::GameScene::Build(); });
        if (!StepToStore(engine)) state.SkipWithError("the store never showed");
        Game::UserData* user = Player();
        std::size_t bytes = 0;
        for (auto _ : state) {
            // A sale changes the state, so every save writes.
            user->AddCurrency(1.0f);
            SaveManager::Instance()->Save();
            // Reads the document back from the preferences, so the reported size is that of the
            // last saved state.
            bytes = engine::PlayerPrefs::GetString(SaveManager::SAVE_KEY).size();
        }
        // Asked of the loaded player, not taken from kDesigns, so the counter shows whether the
        // prepared save was really read.
        state.counters["designs"] = user->GetCompletedDesignCount();
        state.counters["document_bytes"] = static_cast<double>(bytes);
    }
    engine::PlayerPrefs::SetStore(nullptr);
}
BENCHMARK(BM_SaveHundredDesigns)->Unit(benchmark::kMillisecond);

void BM_ColdStartToStore(benchmark::State& state) {
    Quiet();
    const std::string document = LongPlayedDocument();
    Folder folder;
    for (auto _ : state) {
        // Preparing the file is not part of a start, so the timer stands still. The file is
        // rewritten for each pass because the game may have saved over it in the one before.
        state.PauseTiming();
        folder.Seed(document);
        state.ResumeTiming();
        // What the executable does before its first frame: the preferences, the sound recipes, then
        // the scene, stepped at the headless frame time until the store shows.
        engine::PlayerPrefs::SetStore(std::make_unique<engine::SqlitePrefsStore>(folder.Prefs()));
        std::unique_ptr<engine::AudioMixer> mixer = engine::AudioMixer::Create(false);
        // A recipe file that does not resolve is skipped and the start goes on without it.
        for (const char* recipes : {"audio/mixer.json", "audio/sfx.json", "audio/music.json"})
            if (auto path = engine::Resources::Resolve(recipes)) mixer->LoadRecipes(*path);
        // The sound manager gets a bare pointer while this loop body keeps ownership, so the mixer
        // has to outlive the engine scope below.
        Kestrion::Managers::SoundManager::SetMixer(mixer.get());
        {
            engine::Engine engine;
            engine.GetScene().Load([](engine::Scene&) { Content::GameScene::Build(); });
            if (!StepToStore(engine)) state.SkipWithError("the store never showed");
            // Uses the player's pointer so that the compiler can't treat the result of the start
            // as unused.
            benchmark::DoNotOptimize(Player());
        }
        // Withdraws the pointer after the engine is gone and before the mixer is freed at the end
        // of the pass.
        Kestrion::Managers::SoundManager::SetMixer(nullptr);
        engine::PlayerPrefs::SetStore(nullptr);
    }
}
// Fixed at five passes, since each builds a whole game scene and the library would otherwise pick
// the number itself.
BENCHMARK(BM_ColdStartToStore)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
