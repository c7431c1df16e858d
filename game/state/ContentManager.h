#pragma once
// Owns one library of each kind of content and hands them to every other subsystem.
//
// Libraries not assigned beforehand are loaded before the manager's first frame from
// "Content/<TypeName>.json" (the challenge library only on first use). The level library is looked up
// under a variant name once the A/B flags are known (see LibraryAssetName) and loaded again with
// ReloadLevelLibrary when the remote values arrive. A replaced level library is kept alive, so
// records that code holds stay valid for the manager's whole life.
//
// A library file that does not parse, or whose members do not have the library's shape, is logged as
// an error naming the file and the exception is passed on: the catalogue is part of the build, and a
// broken one must not start a game with half its content.

#include "framework/Utils/MonoSingleton.h"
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

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vantorra::Data {

class ContentManager : public Kestrion::Utils::MonoSingleton<ContentManager> {
public:
    void Init() override { MonoSingleton::Init(); }
    /// Loads every library that is not held yet, except the challenge library, then reports
    /// references between libraries that name no record.
    void Start() override;

    /// The held library; when none is held it is loaded, kept and returned (nullptr when its file
    /// is missing). Throws CatalogueError / AssetError (after logging) for a malformed file.
    Data::LevelLibrary* LevelLibrary();
    Data::GameLibrary* GameLibrary();
    Data::ColorLibrary* ColorLibrary();
    Data::BrushLibrary* BrushLibrary();
    Data::AccessoriesLibrary* AccessoriesLibrary();
    Data::DesignerLibrary* DesignerLibrary();
    Data::EnvironmentLibrary* EnvironmentLibrary();
    Data::TutorialLibrary* TutorialLibrary();
    Data::DailyGiftLibrary* DailyGiftLibrary();
    Data::ChallengeLibrary* ChallengeLibrary();

    /// Loads the level library again (now under the A/B flags' variant name) and replaces the held
    /// one; the replaced library stays alive. When nothing can be loaded the held one is kept.
    void ReloadLevelLibrary();

    /// Holds `library` as if the scene had assigned it (loading then skips that kind).
    void Assign(std::shared_ptr<Data::LevelLibrary> library) { levelLibrary = std::move(library); }
    void Assign(std::shared_ptr<Data::GameLibrary> library) { gameLibrary = std::move(library); }
    void Assign(std::shared_ptr<Data::ColorLibrary> library) { colorLibrary = std::move(library); }
    void Assign(std::shared_ptr<Data::BrushLibrary> library) { brushLibrary = std::move(library); }
    void Assign(std::shared_ptr<Data::AccessoriesLibrary> library) {
        accessoriesLibrary = std::move(library);
    }
    void Assign(std::shared_ptr<Data::DesignerLibrary> library) { designerLibrary = std::move(library); }
    void Assign(std::shared_ptr<Data::EnvironmentLibrary> library) {
        environmentLibrary = std::move(library);
    }
    void Assign(std::shared_ptr<Data::TutorialLibrary> library) { tutorialLibrary = std::move(library); }
    void Assign(std::shared_ptr<Data::DailyGiftLibrary> library) { dailyGiftLibrary = std::move(library); }
    void Assign(std::shared_ptr<Data::ChallengeLibrary> library) { challengeLibrary = std::move(library); }

    /// Loads the library of type T from "Content/" + its asset name, falling back to the plain type
    /// name when a level library variant is missing; nullptr when neither exists.
    template <typename T> static std::shared_ptr<T> GetLibrary() {
        std::optional<LoadedDocument> document = LoadDocument(T::TypeName);
        if (!document) return nullptr;
        try {
            return T::FromJson(document->json, document->fileName);
        } catch (const std::exception& e) {
            ReportLoadFailure(e);
            throw;
        }
    }

    /// The asset name the library of `typeName` is looked for under: for "LevelLibrary", once the A/B
    /// manager is initialised, "_Old" is appended while SubsRework is off and then "_Linear" while
    /// LinearProgression is on; any other library's name is its type name.
    static std::string LibraryAssetName(const std::string& typeName);

    /// Logs (as errors) every reference between libraries that names no record: level designers,
    /// daily gift items, default laces, box, brush and brush size. Start runs it; it changes nothing.
    void CheckReferences();

private:
    struct LoadedDocument {
        nlohmann::ordered_json json;
        std::string fileName;
    };
    static std::optional<LoadedDocument> LoadDocument(const std::string& typeName);
    static void ReportLoadFailure(const std::exception& error);

    template <typename T> static T* Held(std::shared_ptr<T>& slot) {
        if (!slot) slot = GetLibrary<T>();
        return slot.get();
    }

    std::shared_ptr<Data::LevelLibrary> levelLibrary;
    std::shared_ptr<Data::GameLibrary> gameLibrary;
    std::shared_ptr<Data::ColorLibrary> colorLibrary;
    std::shared_ptr<Data::BrushLibrary> brushLibrary;
    std::shared_ptr<Data::AccessoriesLibrary> accessoriesLibrary;
    std::shared_ptr<Data::DesignerLibrary> designerLibrary;
    std::shared_ptr<Data::EnvironmentLibrary> environmentLibrary;
    std::shared_ptr<Data::TutorialLibrary> tutorialLibrary;
    std::shared_ptr<Data::DailyGiftLibrary> dailyGiftLibrary;
    std::shared_ptr<Data::ChallengeLibrary> challengeLibrary;
    /// Level libraries replaced by a reload, kept so that their records stay valid.
    std::vector<std::shared_ptr<Data::LevelLibrary>> retiredLevelLibraries;
};

} // namespace Vantorra::Data
