/*
 * Picks and loads the JSON document behind each catalogue library, hands the libraries out as raw
 * pointers and cross-checks the ids they use to name each other's records. A load failure is
 * logged and then rethrown, while a broken reference is only logged. The level library is special:
 * its asset name depends on the A/B test flags, and it can be replaced while the game runs.
 * Replaced level libraries are kept, because callers may still hold pointers into them.
 */
#include "game/state/ContentManager.h"

#include "game/state/ABTestingManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace Vantorra::Data {

namespace {
const std::string kContentFolder = "Content/";
}

std::string ContentManager::LibraryAssetName(const std::string& typeName) {
    std::string name = typeName;
    if (typeName != Data::LevelLibrary::TypeName) return name;
    const Analytics::ABTestingManager* ab = Analytics::ABTestingManager::Instance();
    // Until the test manager exists and is initialized, the plain name is used, so the timing of a
    // load can decide which level asset it gets.
    if (ab == nullptr || !ab->Initialized()) return name;
    // The suffixes are independent and their order is fixed: with SubsRework off and
    // LinearProgression on, the type name gains "_Old_Linear"; with SubsRework on and
    // LinearProgression off it stays plain.
    if (!ab->SubsRework()) name += "_Old";
    if (ab->LinearProgression()) name += "_Linear";
    return name;
}

std::optional<ContentManager::LoadedDocument> ContentManager::LoadDocument(const std::string& typeName) {
    std::string path = kContentFolder + LibraryAssetName(typeName);
    // The fallback drops both suffixes at once: if "_Old_Linear" has no asset, "_Old" alone is not
    // tried. An unsuffixed path skips this test and goes straight to loading.
    if (path != kContentFolder + typeName && !engine::Resources::Exists(path, {".json"})) {
        engine::Log::Info("[ContentManager]:: no '" + path + "', using '" + kContentFolder + typeName + "'");
        path = kContentFolder + typeName;
    }
    try {
        std::optional<nlohmann::ordered_json> json = engine::Resources::LoadJson(path);
        if (!json) return std::nullopt;
        // The extension is added back here so that the name kept with the document is that of the
        // actual file, including any variant or fallback chosen above.
        return LoadedDocument{std::move(*json), path + ".json"};
    } catch (const std::exception& e) {
        ReportLoadFailure(e);
        // A bare throw passes on the original exception with its type intact. Callers therefore
        // see two kinds of failure: an empty optional when LoadJson yields no document, and an
        // exception when loading breaks.
        throw;
    }
}

void ContentManager::ReportLoadFailure(const std::exception& error) {
    engine::Log::Error(std::string("[ContentManager]:: cannot load the catalogue: ") + error.what());
}

void ContentManager::Start() {
    Held(levelLibrary);
    Held(gameLibrary);
    Held(colorLibrary);
    Held(brushLibrary);
    Held(accessoriesLibrary);
    Held(designerLibrary);
    Held(environmentLibrary);
    Held(tutorialLibrary);
    Held(dailyGiftLibrary);
    // Must follow the calls above, since the checks skip any library whose pointer is still null.
    CheckReferences();
}

Data::LevelLibrary* ContentManager::LevelLibrary() {
    return Held(levelLibrary);
}
Data::GameLibrary* ContentManager::GameLibrary() {
    return Held(gameLibrary);
}
Data::ColorLibrary* ContentManager::ColorLibrary() {
    return Held(colorLibrary);
}
Data::BrushLibrary* ContentManager::BrushLibrary() {
    return Held(brushLibrary);
}
Data::AccessoriesLibrary* ContentManager::AccessoriesLibrary() {
    return Held(accessoriesLibrary);
}
Data::DesignerLibrary* ContentManager::DesignerLibrary() {
    return Held(designerLibrary);
}
Data::EnvironmentLibrary* ContentManager::EnvironmentLibrary() {
    return Held(environmentLibrary);
}
Data::TutorialLibrary* ContentManager::TutorialLibrary() {
    return Held(tutorialLibrary);
}
Data::DailyGiftLibrary* ContentManager::DailyGiftLibrary() {
    return Held(dailyGiftLibrary);
}
Data::ChallengeLibrary* ContentManager::ChallengeLibrary() {
    return Held(challengeLibrary);
}

void ContentManager::ReloadLevelLibrary() {
    // The new library goes into a local first, so a null result or an exception leaves the current
    // one in place.
    std::shared_ptr<Data::LevelLibrary> reloaded = GetLibrary<Data::LevelLibrary>();
    if (!reloaded) {
        engine::Log::Error(
            "[ContentManager]:: the level library could not be loaded again; keeping the current one");
        return;
    }
    // Moving the old library here keeps its records alive for pointers handed out earlier. The
    // list gains one entry per successful reload that replaces a library, so memory use grows with
    // it.
    if (levelLibrary) retiredLevelLibraries.push_back(std::move(levelLibrary));
    levelLibrary = std::move(reloaded);
    CheckReferences();
}

// Changes no data: each check runs only when the libraries it needs are present, and each mismatch
// is logged separately, so one pass lists them all.
void ContentManager::CheckReferences() {
    auto report = [](const std::string& what) { engine::Log::Error("[ContentManager]:: " + what); };

    if (levelLibrary && designerLibrary) {
        auto checkLevel = [&](const LevelData& level) {
            // Fake levels are exempt, and an empty designer id counts as no designer rather than a
            // broken reference.
            if (level.isFakeData) return;
            const std::string& id = level.designer.designerId;
            if (!id.empty() && designerLibrary->FindItemById(id) == nullptr)
                report("level '" + level.Id() + "' names unknown designer '" + id + "'");
        };
        for (const auto& level : levelLibrary->NormalLevelData())
            checkLevel(*level);
        for (const auto& level : levelLibrary->VIPLevelData())
            checkLevel(*level);
    }

    // Dereferences accessoriesLibrary without a test, so each caller must check that pointer
    // first, as the && order below does.
    auto hasAccessory = [this](const std::string& id) {
        for (const auto& item : accessoriesLibrary->Content())
            if (item->Id() == id) return true;
        return false;
    };
    if (dailyGiftLibrary) {
        for (const auto& gift : dailyGiftLibrary->Content()) {
            // Only these three gift types carry an id checked here; other types pass silently.
            // Unlike the designer and default ids, an empty id is not exempt.
            switch (gift->giftType) {
            case DailyGiftType::Accessory:
                if (accessoriesLibrary && !hasAccessory(gift->accessoryId))
                    report("daily gift '" + gift->Id() + "' names unknown accessory '" + gift->accessoryId +
                           "'");
                break;
            case DailyGiftType::Brush:
                if (brushLibrary && brushLibrary->FindItemById(gift->brushId) == nullptr)
                    report("daily gift '" + gift->Id() + "' names unknown brush '" + gift->brushId + "'");
                break;
            case DailyGiftType::Shoe:
                if (levelLibrary && levelLibrary->FindVIPLevelById(gift->shoeId) == nullptr)
                    report("daily gift '" + gift->Id() + "' names unknown VIP level '" + gift->shoeId + "'");
                break;
            }
        }
    }

    if (accessoriesLibrary) {
        const AccessoriesConstants& constants = accessoriesLibrary->GetConstants();
        if (!constants.defaultUnlockedLacesId.empty() && !hasAccessory(constants.defaultUnlockedLacesId))
            report("default laces '" + constants.defaultUnlockedLacesId + "' are not in the catalogue");
        if (!constants.defaultUnlockedShoeBoxId.empty() && !hasAccessory(constants.defaultUnlockedShoeBoxId))
            report("default shoe box '" + constants.defaultUnlockedShoeBoxId + "' is not in the catalogue");
    }
    if (brushLibrary) {
        const BrushConstants& constants = brushLibrary->GetConstants();
        if (!constants.defaultSetBrushId.empty() &&
            brushLibrary->FindItemById(constants.defaultSetBrushId) == nullptr)
            report("default brush '" + constants.defaultSetBrushId + "' is not in the catalogue");
        // An empty default size starts out as found, so it is never reported; otherwise one
        // matching size record is enough.
        bool sizeFound = constants.defaultSetBrushSize.empty();
        for (const auto& size : brushLibrary->BrushSizeData())
            if (size->Id() == constants.defaultSetBrushSize) sizeFound = true;
        if (!sizeFound)
            report("default brush size '" + constants.defaultSetBrushSize + "' is not in the catalogue");
    }
}

} // namespace Vantorra::Data
