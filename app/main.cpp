// The sneakers executable: parses the options and hands over to the run loop, which builds the game
// scene and runs frames until the player (or --frames / --seconds) quits.

#include "app/AppOptions.h"
#include "app/GameLoop.h"
#include "content/scene/StartupScene.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "framework/Managers/SoundManager.h"

#include <iostream>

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
    if (options->dataDir) engine::Application::SetPersistentDataPath(*options->dataDir);

    // Sounds are synthesised from their recipes at start; without an audio device (headless, CI) the
    // null backend keeps the same mixer logic running silently.
    std::unique_ptr<engine::AudioMixer> mixer = engine::AudioMixer::Create(!options->headless);
    for (const char* recipes : {"audio/mixer.json", "audio/sfx.json", "audio/music.json"})
        if (auto path = engine::Resources::Resolve(recipes)) mixer->LoadRecipes(*path);
    Kestrion::Managers::SoundManager::SetMixer(mixer.get());

    app::GameLoop loop(*options);
    const int code = loop.Run([&mixer](engine::Scene&) {
        engine::AudioMixer* m = mixer.get();
        engine::Engine::Current()->AddStageHook(engine::FrameStage::Animation, [m](float dt) { m->Update(dt); });
        m->PlaylistStart("Music");
        Vantorra::Content::StartupScene::Build();
    });
    Kestrion::Managers::SoundManager::SetMixer(nullptr);
    return code;
}
