// The sneakers executable: builds the game scene and runs frames until the player (or --frames /
// --seconds) quits.

#include "app/AppOptions.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cstdio>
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
    if (!options->headless) {
        engine::Log::Warning("sneakers: no window backend in this build yet; running headless");
    }

    engine::Engine engine;
    engine.GetScene().Load(nullptr);

    const float frameTime = 1.0f / 60.0f;
    long frame = 0;
    while (!engine::Application::QuitRequested()) {
        if (options->frames && frame >= *options->frames) break;
        if (options->seconds && engine::Time::timeAsDouble() >= *options->seconds) break;
        engine.Step(frameTime);
        ++frame;
        if (!options->frames && !options->seconds && options->headless && frame >= 600) break;
    }
    engine.NotifyQuit();
    engine.Shutdown();
    return 0;
}
