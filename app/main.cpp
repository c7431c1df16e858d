// The sneakers executable: parses the options and hands over to the run loop, which builds the game
// scene and runs frames until the player (or --frames / --seconds) quits.

#include "app/AppOptions.h"
#include "app/GameLoop.h"
#include "content/scene/StartupScene.h"
#include "engine/core/Application.h"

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

    app::GameLoop loop(*options);
    return loop.Run([](engine::Scene&) { Vantorra::Content::StartupScene::Build(); });
}
