/*
 * Checks that the assets folder holds one JSON file for each listed library and a fixed set of
 * data folders, and builds the text shown when it does not. AssetsProblem stops at the first thing
 * missing, and its result is what AssetsProblemMessage expects as `problem`. Files are tested for
 * presence only; their contents are not read.
 */
#include "app/AssetsCheck.h"

#include "engine/assets/Resources.h"
#include "game/state/AccessoriesLibrary.h"
#include "game/state/BrushLibrary.h"
#include "game/state/ChallengeLibrary.h"
#include "game/state/ColorLibrary.h"
#include "game/state/DailyGiftLibrary.h"
#include "game/state/DesignerLibrary.h"
#include "game/state/EnvironmentLibrary.h"
#include "game/state/GameLibrary.h"
#include "game/state/LevelLibrary.h"
#include "game/state/TutorialLibrary.h"

#include <cstdlib>
#include <filesystem>

namespace app {

namespace fs = std::filesystem;

std::optional<std::string> AssetsProblem(const std::string& root) {
    // With an error code the file tests return false instead of throwing, so an unreadable path is
    // reported as missing.
    std::error_code ec;
    if (root.empty() || !fs::is_directory(root, ec)) return "the assets folder " + root + " does not exist";
    namespace D = Vantorra::Data;
    for (const char* library : {D::GameLibrary::TypeName, D::LevelLibrary::TypeName, D::ColorLibrary::TypeName,
                                D::BrushLibrary::TypeName, D::AccessoriesLibrary::TypeName,
                                D::DesignerLibrary::TypeName, D::EnvironmentLibrary::TypeName,
                                D::DailyGiftLibrary::TypeName, D::TutorialLibrary::TypeName,
                                D::ChallengeLibrary::TypeName}) {
        // The file name comes from the library's own TypeName, so a name "X" is looked for at
        // <root>/Content/X.json.
        const fs::path file = fs::path(root) / "Content" / (std::string(library) + ".json");
        if (!fs::is_regular_file(file, ec)) return "the assets folder " + root + " is incomplete: no " + file.string();
    }
    // The shoe models, materials, animators, sprites, texts and sound recipes the scene is built from.
    for (const char* folder : {"shoes", "materials", "animators", "sprites", "icons", "localization", "audio"}) {
        const fs::path path = fs::path(root) / folder;
        if (!fs::is_directory(path, ec)) return "the assets folder " + root + " is incomplete: no " + path.string();
    }
    return std::nullopt;
}

std::string AssetsProblemMessage(const std::string& problem) {
    std::string message = "sneakers: cannot start: " + problem + "\n";
    const char* env = std::getenv("SNEAKERS_ASSETS_DIR");
    // A variable set to an empty text counts as unset, and the searched folders are listed
    // instead.
    if (env != nullptr && *env != '\0') {
        message += "  (SNEAKERS_ASSETS_DIR is set to " + std::string(env) + ")\n";
    } else {
        message += "  looked in:\n";
        for (const std::string& folder : engine::Resources::SearchOrder()) message += "    " + folder + "\n";
    }
    message += "  Set SNEAKERS_ASSETS_DIR to the game's assets folder, or install the game with "
               "'cmake --install <build folder>'.\n";
    return message;
}

} // namespace app
