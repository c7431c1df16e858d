// The sneakers executable: parses the options and hands over to the run loop, which builds the game
// scene and runs frames until the player (or --frames / --seconds) quits.

#include "app/AppOptions.h"
#include "app/DataFolder.h"
#include "app/AdAutoplay.h"
#include "app/AssetsCheck.h"
#include "app/ConsentAutoplay.h"
#include "app/BoxingAutoplay.h"
#include "app/GameLoop.h"
#include "app/LacingAutoplay.h"
#include "app/LevelDetailsAutoplay.h"
#include "app/MetaAutoplay.h"
#include "app/SystemAutoplay.h"
#include "app/PaintingAutoplay.h"
#include "app/ReportHooks.h"
#include "services/publisher/PLAudioAdProvider.h"
#include "services/publisher/PLEventFile.h"
#include "app/ShoeProgressAutoplay.h"
#include "app/StopPoints.h"
#include "app/StoreAutoplay.h"
#include "app/TutorialAutoplay.h"
#include "content/scene/GameScene.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "framework/Managers/SoundManager.h"
#include "framework/UI/ScreenManager.h"
#include "framework/UI/UIView.h"
#include "ui/UIManager.h"
#include "framework/Save/SaveManager.h"

#include <filesystem>
#include <iostream>
#include <memory>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::cerr << "sneakers: " << error << "\n" << app::UsageText();
        return 2;
    }
    if (options->showHelp) {
        std::cout << app::UsageText();
        return 0;
    }
    if (options->showVersion) {
        std::cout << "sneakers " << engine::Application::version() << "\n";
        return 0;
    }
    if (auto problem = app::AssetsProblem(engine::Resources::AssetsRoot())) {
        std::cerr << app::AssetsProblemMessage(*problem);
        return 3;
    }
    if (options->dataDir) engine::Application::SetPersistentDataPath(*options->dataDir);
    if (std::string reason; !app::PrepareDataFolder(engine::Application::persistentDataPath(), reason)) {
        std::cerr << "sneakers: " << reason << "; nothing was started, so nothing is lost\n";
        return 1;
    }

    // The saved game lives in the preferences file of the data folder, so a run continues where the
    // last one stopped.
    auto prefs = std::make_unique<engine::SqlitePrefsStore>(
        std::filesystem::path(engine::Application::persistentDataPath()) / engine::SqlitePrefsStore::FileName);
    if (!prefs->IsOpen()) {
        std::cerr << "sneakers: the saved game \"" << prefs->Path().string()
                  << "\" cannot be opened (see the message above); nothing was started\n";
        return 1;
    }
    engine::PlayerPrefs::SetStore(std::move(prefs));
    // The consent prompts come before anything else can be pressed.
    app::ConsentAutoplay::Install();
    // Next, so it can take the level-complete screen for a share before the footer is pressed.
    app::SystemAutoplay::Install();
    app::TutorialAutoplay::Install();
    app::PaintingAutoplay::Install();
    app::LacingAutoplay::Install();
    app::BoxingAutoplay::Install();
    app::StoreAutoplay::Install();
    app::ShoeProgressAutoplay::Install();
    app::LevelDetailsAutoplay::Install();
    app::AdAutoplay::Install();
    app::MetaAutoplay::Install();
    app::StopPoints::InstallGamePoints();
    app::ReportHooks::Register("topScreen", []() -> nlohmann::ordered_json {
        Vantorra::UI::UIManager* ui = Vantorra::UI::UIManager::Instance();
        Kestrion::UI::ScreenManager* stack = ui != nullptr ? ui->ScreenManager() : nullptr;
        Kestrion::UI::UIView* top = stack != nullptr ? stack->CurrentView() : nullptr;
        if (top == nullptr) return nullptr;
        return top->Name();
    });
    app::ReportHooks::Register("currency", [] { return Vantorra::Content::GameScene::CurrencyReport(); });
    app::ReportHooks::Register("assetsDir", [] { return nlohmann::ordered_json(engine::Resources::AssetsRoot()); });
    app::ReportHooks::Register("completedDesigns",
                               [] { return Vantorra::Content::GameScene::CompletedDesignsReport(); });
    app::ReportHooks::Register("audioAds", [] {
        return nlohmann::ordered_json{{"played", Pellora::PLAudioAdProvider::PlayedCount()},
                                      {"skipped", Pellora::PLAudioAdProvider::SkippedCount()}};
    });
    app::ReportHooks::Register("analyticsEvents", [] {
        nlohmann::ordered_json counts = nlohmann::ordered_json::object();
        for (const auto& [name, count] : Pellora::PLEventFile::Counts()) counts[name] = count;
        return counts;
    });

    // Sounds are synthesised from their recipes at start; without an audio device (headless, CI) the
    // null backend keeps the same mixer logic running silently.
    std::unique_ptr<engine::AudioMixer> mixer = engine::AudioMixer::Create(!options->headless);
    for (const char* recipes : {"audio/mixer.json", "audio/sfx.json", "audio/music.json", "audio/ads.json"})
        if (auto path = engine::Resources::Resolve(recipes)) mixer->LoadRecipes(*path);
    Kestrion::Managers::SoundManager::SetMixer(mixer.get());

    app::GameLoop loop(*options);
    const int code = loop.Run([&mixer](engine::Scene&) {
        engine::AudioMixer* m = mixer.get();
        engine::Engine::Current()->AddStageHook(engine::FrameStage::Animation,
                                                [m](float dt) { m->Update(dt); });
        m->PlaylistStart("Music");
        Vantorra::Content::GameScene::Build();
    });
    // A slow host must not hold the exit: whatever is still on the wire is dropped.
    engine::HttpClient::CancelAll();
    // In the window the player was shown the failure; a headless run reports it to its caller.
    int status = code;
    if (SaveManager::FailedSaveCount() > 0 && options->headless) {
        std::cerr << "sneakers: " << SaveManager::FailedSaveCount() << " save(s) could not be written\n";
        if (status == 0) status = 4;
    }
    Kestrion::Managers::SoundManager::SetMixer(nullptr);
    engine::PlayerPrefs::SetStore(nullptr);
    return status;
}
