/*
 * Checks how the content manager picks, parses, links and replaces its catalogue libraries, first
 * with small files or in-memory JSON and then with the shipped catalogue. A library's file name is
 * chosen from the A/B flags, its JSON is turned into records, and references between records are
 * looked up by id through the current manager. Missing files and unknown ids are logged and read
 * as null, whereas malformed files throw. The later tests hold the shipped data to rules on order,
 * unique ids and prices.
 */
#include "tests/state/CatalogueFixture.h"
#include "tests/support/GameAssets.h"

#include "engine/core/Object.h"
#include "game/state/ColorSelector.h"

#include <functional>
#include <set>

using namespace Vantorra::Data;
using Vantorra::Analytics::ABTestingManager;

namespace {

// Builds the smallest level library that can be told apart by its one level id. The id is pasted
// into the JSON without escaping, so it must contain no quotes or backslashes.
std::string LevelFile(const std::string& levelId) {
    return R"({"normalLevelData": [{"id": ")" + levelId + R"(", "designs": [{"id": "D1"}]}]})";
}

class ContentManagerTest : public statetest::CatalogueFixture {};

// All four files exist, so the fallback cannot hide a wrong choice. Without the subscription
// rework "_Old" is added, and with linear progression "_Linear" follows it, which gives
// "LevelLibrary_Old_Linear" when both apply.
TEST_F(ContentManagerTest, LevelLibraryVariantFollowsTheFlagsOnceInitialised) {
    WriteContent("LevelLibrary", LevelFile("Plain"));
    WriteContent("LevelLibrary_Old", LevelFile("Old"));
    WriteContent("LevelLibrary_Linear", LevelFile("Linear"));
    WriteContent("LevelLibrary_Old_Linear", LevelFile("OldLinear"));
    const struct {
        bool subsRework;
        bool linear;
        const char* name;
    } cases[] = {{false, false, "LevelLibrary_Old"},
                 {true, false, "LevelLibrary"},
                 {true, true, "LevelLibrary_Linear"},
                 {false, true, "LevelLibrary_Old_Linear"}};
    // Runs parallel to the cases: entry i is the level id inside the file that case i should load,
    // so the content is checked as well as the name.
    const char* loaded[] = {"Old", "Plain", "Linear", "OldLinear"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ABTestingManager* ab = CreateInitializedAB(cases[i].subsRework, cases[i].linear);
        EXPECT_EQ(ContentManager::LibraryAssetName("LevelLibrary"), cases[i].name);
        EXPECT_EQ(ContentManager::LibraryAssetName("BrushLibrary"), "BrushLibrary")
            << "only the level library varies";
        auto library = ContentManager::GetLibrary<LevelLibrary>();
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->Content().front()->Id(), loaded[i]) << cases[i].name;
        // Removed at once, so that the next case's A/B component is the only one present.
        engine::Object::DestroyImmediate(ab->gameObject());
    }
}

// Only the plain file is written. Three of the four flag pairs ask for a variant that is not there
// and must still get this library instead of null.
TEST_F(ContentManagerTest, MissingVariantFallsBackToThePlainName) {
    WriteContent("LevelLibrary", LevelFile("Plain"));
    for (bool subs : {false, true})
        for (bool linear : {false, true}) {
            ABTestingManager* ab = CreateInitializedAB(subs, linear);
            EXPECT_EQ(ContentManager::GetLibrary<LevelLibrary>()->Content().front()->Id(), "Plain");
            engine::Object::DestroyImmediate(ab->gameObject());
        }
}

TEST_F(ContentManagerTest, BeforeTheABManagerIsInitialisedThePlainLibraryLoads) {
    WriteContent("LevelLibrary", LevelFile("Plain"));
    // Flags that are both off select this file once the A/B component is initialised. Its presence
    // is what makes loading "Plain" below prove that uninitialised flags are ignored.
    WriteContent("LevelLibrary_Old", LevelFile("Old"));
    EXPECT_EQ(ContentManager::GetLibrary<LevelLibrary>()->Content().front()->Id(), "Plain")
        << "no A/B manager";
    auto* ab = engine::GameObject::Create("AB")->AddComponent<ABTestingManager>();
    EXPECT_FALSE(ab->Initialized());
    EXPECT_EQ(ContentManager::GetLibrary<LevelLibrary>()->Content().front()->Id(), "Plain")
        << "not initialised";
}

// A file that does not exist is a warning and a null library, unlike a malformed one, which
// throws. Callers therefore have to check for null.
TEST_F(ContentManagerTest, MissingLibraryReadsAsNothing) {
    engine::LogCapture capture;
    ContentManager* manager = CreateManager();
    EXPECT_EQ(manager->BrushLibrary(), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Content/BrushLibrary"));
}

// Every failure has to lead a catalogue editor to the spot: the message names the file and, where
// a value is at fault, its path within the JSON, such as normalLevelData[0].designsToUnlock.
TEST_F(ContentManagerTest, MalformedCatalogueFileIsNamedInTheErrorAndTheException) {
    using Loader = std::function<void()>;
    // The cases cover broken syntax, a wrong type, an unknown enum name, an id with a path in it,
    // an absent id, 1e300 as a number too large for a float, a five-digit colour, a vector with
    // too few parts, a top level that is not an object, and a fraction where a whole number is
    // needed. The loader is a function because each library is a different template argument.
    const struct {
        const char* file;
        const char* text;
        const char* fragment;
        Loader load;
    } cases[] = {
        {"LevelLibrary", R"({"normalLevelData": [{"id": "A"}, )", "LevelLibrary",
         [] { ContentManager::GetLibrary<LevelLibrary>(); }},
        {"LevelLibrary", R"({"normalLevelData": [{"id": "A", "designsToUnlock": "three"}]})",
         "normalLevelData[0].designsToUnlock", [] { ContentManager::GetLibrary<LevelLibrary>(); }},
        {"LevelLibrary",
         R"({"normalLevelData": [{"id": "A", "designs": [{"id": "D", "designType": "Sketch"}]}]})",
         "normalLevelData[0].designs[0].designType", [] { ContentManager::GetLibrary<LevelLibrary>(); }},
        {"LevelLibrary", R"({"normalLevelData": [{"id": "../escape"}]})", "cannot be part of a file name",
         [] { ContentManager::GetLibrary<LevelLibrary>(); }},
        {"LevelLibrary", R"({"normalLevelData": [{"name": "no id"}]})", "missing \"id\"",
         [] { ContentManager::GetLibrary<LevelLibrary>(); }},
        {"LevelLibrary", R"({"constants": {"rankAThreshold": 1e300}})", "constants.rankAThreshold",
         [] { ContentManager::GetLibrary<LevelLibrary>(); }},
        {"ColorLibrary", R"({"content": [{"id": "C", "_color": "#12345"}]})", "content[0]._color",
         [] { ContentManager::GetLibrary<ColorLibrary>(); }},
        {"BrushLibrary", R"({"brushSizeData": [{"id": "S", "size": [1, 2]}]})", "brushSizeData[0].size",
         [] { ContentManager::GetLibrary<BrushLibrary>(); }},
        {"GameLibrary", R"([1, 2, 3])", "GameLibrary.json",
         [] { ContentManager::GetLibrary<GameLibrary>(); }},
        {"DailyGiftLibrary", R"({"content": [{"id": "G", "dayUnlocked": 1.5}]})", "content[0].dayUnlocked",
         [] { ContentManager::GetLibrary<DailyGiftLibrary>(); }},
    };
    for (const auto& c : cases) {
        // Several cases share a file name; each write replaces the text left by the one before.
        WriteContent(c.file, c.text);
        // Created anew for each case, so an error logged for an earlier case with the same file
        // name cannot satisfy the check.
        engine::LogCapture capture;
        try {
            c.load();
            ADD_FAILURE() << "no exception for " << c.text;
        } catch (const engine::AssetError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(std::string(c.file) + ".json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
        }
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, std::string(c.file) + ".json")) << c.text;
    }
}

// One bad id must not cost the player the rest of the catalogue: the record that holds it stays,
// and only the link is dropped or reads as null.
TEST_F(ContentManagerTest, UnknownReferencesAreLoggedAndSkipped) {
    WriteContent("EnvironmentLibrary", R"({"content": [
        {"id": "Env_A", "unlockOrder": 1},
        {"id": "Env_B", "unlockOrder": 2, "occludedUpgrades": [{"environmentId": "Env_Gone"}, {"environmentId": "Env_A"}]}]})");
    WriteContent("LevelLibrary",
                 R"({"normalLevelData": [{"id": "Shoe", "designer": {"designerId": "Nobody"}}]})");
    WriteContent("DesignerLibrary", R"({"content": [{"id": "Somebody"}]})");
    WriteContent("DailyGiftLibrary",
                 R"({"content": [{"id": "G", "giftType": "Brush", "brushId": "Brush_Gone"}]})");
    // An empty library, not an absent one, so the lookup of Brush_Gone fails on the id itself.
    WriteContent("BrushLibrary", R"({"content": []})");
    // Starts before the manager is created, so errors logged during creation are caught along with
    // those of the first step.
    engine::LogCapture capture;
    CreateManager();
    Step();
    ContentManager* manager = ContentManager::Instance();
    const EnvironmentData* b = manager->EnvironmentLibrary()->FindItemById("Env_B");
    // Two upgrades were listed and the unknown one came first. The list shrinks to one, so Env_A
    // moves to index 0.
    ASSERT_EQ(b->occludedUpgrades.size(), 1u);
    EXPECT_EQ(b->occludedUpgrades[0].environmentData, manager->EnvironmentLibrary()->FindItemById("Env_A"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Env_Gone"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Nobody"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Brush_Gone"));
    EXPECT_EQ(manager->LevelLibrary()->GetLevelFromId("Shoe")->designer.DesignerData(), nullptr);
}

// A selector stores an id and finds its record on demand. A miss must not be remembered, since the
// library may be assigned later, while a hit is kept even after the library is replaced.
TEST_F(ContentManagerTest, SelectorsResolveOnceAndRetryAfterAMiss) {
    ContentManager* manager = CreateManager();
    manager->Assign(LevelLibrary::FromJson(
        nlohmann::ordered_json::parse(
            R"({"normalLevelData": [{"id": "Shoe", "designer": {"designerId": "Mira"}}]})"),
        "LevelLibrary.json"));
    manager->Assign(DesignerLibrary::FromJson(nlohmann::ordered_json::parse(R"({"content": []})"),
                                              "DesignerLibrary.json"));
    // Refers into the level record itself. It stays usable through the swaps below because only
    // the designer library is replaced.
    const DesignerSelector& selector = manager->LevelLibrary()->GetLevelFromId("Shoe")->designer;
    EXPECT_EQ(selector.DesignerData(), nullptr);
    manager->Assign(DesignerLibrary::FromJson(
        nlohmann::ordered_json::parse(R"({"content": [{"id": "Mira", "backgroundTopColour": "#FF000080"}]})"),
        "DesignerLibrary.json"));
    const DesignerData* designer = selector.DesignerData();
    ASSERT_NE(designer, nullptr);
    // Eight digits are read as red, green, blue, alpha, so the final 80 is 0x80 = 128 of 255. The
    // bottom colour is not in the JSON and falls back to white.
    EXPECT_EQ(designer->backgroundTopColour, engine::Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(designer->backgroundBottomColour, engine::Color::white());
    // The new library has no Mira, so a selector that looked her up again would now return null.
    manager->Assign(DesignerLibrary::FromJson(nlohmann::ordered_json::parse(R"({"content": []})"),
                                              "DesignerLibrary.json"));
    EXPECT_EQ(selector.DesignerData(), designer) << "a hit stays cached (and alive)";

    manager->Assign(ColorLibrary::FromJson(
        nlohmann::ordered_json::parse(R"({"content": [{"id": "Red", "_name": "Red", "_color": "#FF0000"}]})"),
        "ColorLibrary.json"));
    ColorSelector colour;
    colour.colorId = "Red";
    ASSERT_NE(colour.ColorData(), nullptr);
    EXPECT_EQ(colour.ColorData()->Name(), "Red");
    EXPECT_EQ(colour.ColorData()->Color(), engine::Color::red());
}

// Game code keeps plain pointers to levels and designs, so a reload must not invalidate them. The
// test holds two such pointers and reads them after one reload and again after a second.
TEST_F(ContentManagerTest, RecordsStayValidAcrossReloadLevelLibrary) {
    WriteContent("LevelLibrary", LevelFile("Plain"));
    WriteContent("LevelLibrary_Old", LevelFile("Old"));
    ContentManager* manager = CreateManager();
    LevelLibrary* first = manager->LevelLibrary();
    const LevelData* heldLevel = first->GetLevelFromId("Plain");
    const DesignData* heldDesign = first->GetDesignFromId("Plain", "D1");
    ASSERT_TRUE(heldLevel && heldDesign);

    // Only now is there an initialised A/B component. The first load used the plain name, and with
    // both flags off the reload picks "LevelLibrary_Old".
    CreateInitializedAB(false, false);
    manager->ReloadLevelLibrary();
    EXPECT_NE(manager->LevelLibrary(), first);
    EXPECT_EQ(manager->LevelLibrary()->Content().front()->Id(), "Old");
    // The replaced library is retired, not freed: what code held still reads (AddressSanitizer checks this).
    EXPECT_EQ(heldLevel->Id(), "Plain");
    EXPECT_EQ(heldDesign->Id(), "D1");
    EXPECT_EQ(first->Content().size(), 1u);

    // A second reload shows that retired libraries add up: keeping only the latest one would free
    // the records held since the start.
    manager->ReloadLevelLibrary();
    EXPECT_EQ(heldLevel->Id(), "Plain");
}

// Unlock order 1 is shared by E2, E4 and E6, and 3 by E1 and E5. The sort has to be stable to keep
// each group in file order.
TEST_F(ContentManagerTest, EnvironmentsSortByUnlockOrderKeepingCatalogueOrderOnTies) {
    auto library = EnvironmentLibrary::FromJson(nlohmann::ordered_json::parse(R"({"content": [
        {"id": "E1", "unlockOrder": 3}, {"id": "E2", "unlockOrder": 1}, {"id": "E3", "unlockOrder": 2},
        {"id": "E4", "unlockOrder": 1}, {"id": "E5", "unlockOrder": 3}, {"id": "E6", "unlockOrder": 1}]})"),
                                                "EnvironmentLibrary.json");
    std::vector<std::string> ids;
    for (const EnvironmentData* e : library->SoretedEnvironmentData())
        ids.push_back(e->Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"E2", "E4", "E6", "E3", "E1", "E5"}));
    // Equal addresses mean that both calls return the same stored list, so callers may keep the
    // reference without a new list being built for each call.
    EXPECT_EQ(&library->SoretedEnvironmentData(), &library->SoretedEnvironmentData());
    EXPECT_EQ(library->Content().front()->Id(), "E1") << "Content keeps asset order";
}

// The switch is read on each call, not while loading: the records exist before the hook is set,
// and their answers change at once. The fixture's TearDown resets the hook for later tests.
TEST_F(ContentManagerTest, AlternativeShoeAssetsOnlyWhileTheDebugSwitchIsOn) {
    auto library = LevelLibrary::FromJson(nlohmann::ordered_json::parse(R"({"normalLevelData": [
        {"id": "A", "paintingPrefab": "p", "shopPrefab": "s", "copyrightPaintingPrefab": "cp",
         "designs": [{"id": "D", "referenceImage": "r", "copyrightReferenceImage": "cr"}]},
        {"id": "B", "paintingPrefab": "p", "shopPrefab": "s"}]})"),
                                          "LevelLibrary.json");
    const LevelData* a = library->GetLevelFromId("A");
    const LevelData* b = library->GetLevelFromId("B");
    EXPECT_EQ(a->PaintingPrefab(), "p");
    EXPECT_EQ(a->designs[0]->ReferenceImage(), "r");
    CatalogueHooks::AreShoesIllegal = [] { return true; };
    EXPECT_EQ(a->PaintingPrefab(), "cp");
    EXPECT_EQ(a->ShopPrefab(), "s") << "no alternative set";
    EXPECT_EQ(a->designs[0]->ReferenceImage(), "cr");
    // Level B names no alternative at all, so the switch makes no difference to it.
    EXPECT_EQ(b->PaintingPrefab(), "p");
}

// The shipped catalogue: it loads cleanly and holds what the rest of the game relies on.
class ShippedCatalogueTest : public statetest::CatalogueFixture {
protected:
    // The base SetUp must run first because it records the real assets root that is then restored.
    // If the game's assets are not found, the assertion keeps the test bodies from running.
    void SetUp() override {
        CatalogueFixture::SetUp();
        UseShippedCatalogue();
        ASSERT_TRUE(testsupport::GameAssetsFound());
    }
};

TEST_F(ShippedCatalogueTest, LoadsWithoutErrorsAndIsConsistent) {
    engine::LogCapture capture;
    ContentManager* manager = CreateManager();
    Step();
    ASSERT_EQ(capture.Count(engine::LogLevel::Error), 0u);

    LevelLibrary* levels = manager->LevelLibrary();
    ASSERT_NE(levels, nullptr);
    // The first six shoes are fixed in this order. More may follow them, which is why the size
    // check below sets only a minimum.
    const std::vector<std::string> shoes = {"Shoe_Runner", "Shoe_HighTop", "Shoe_Court",
                                            "Shoe_Skate",  "Shoe_Trail",   "Shoe_SlipOn"};
    ASSERT_GE(levels->NormalLevelData().size(), shoes.size());
    // Starts below any valid threshold so that the first level passes. From then on thresholds may
    // repeat but never fall, so shoes unlock in list order.
    int previousThreshold = -1;
    for (std::size_t i = 0; i < levels->NormalLevelData().size(); ++i) {
        const NormalLevelData& level = *levels->NormalLevelData()[i];
        if (i < shoes.size()) {
            EXPECT_EQ(level.Id(), shoes[i]);
        }
        if (i == 0) {
            EXPECT_EQ(level.designsToUnlock, 0);
        }
        EXPECT_GE(level.designsToUnlock, previousThreshold) << level.Id();
        previousThreshold = level.designsToUnlock;
        // Fatal, because the lines below index designs 0 to 3. The first is guided and the other
        // three are free style.
        ASSERT_EQ(level.designs.size(), 4u) << level.Id();
        EXPECT_EQ(level.designs[0]->designType, DesignType::Guided);
        for (int d = 1; d < 4; ++d)
            EXPECT_EQ(level.designs[d]->designType, DesignType::FreeStyle);
        EXPECT_NE(level.designer.DesignerData(), nullptr) << level.Id();
        EXPECT_EQ(level.ratingValues.size(), 5u);
        // The sale income divides by this value, so zero must never reach it.
        EXPECT_GE(level.sellFrequency, 1);
    }
    // These two checks are fatal because the results are dereferenced straight afterwards.
    ASSERT_NE(levels->FindVIPLevelById("Shoe_VIP_Luxe"), nullptr);
    ASSERT_NE(levels->FindVIPLevelById("Shoe_VIP_Gold"), nullptr);
    EXPECT_EQ(levels->FindVIPLevelById("Shoe_VIP_Gold")->unlockType, VIPUnlockType::GiftOnly);
    EXPECT_EQ(levels->FindVIPLevelById("Shoe_VIP_Luxe")->VIPDesignData()->designType, DesignType::Guided);

    EXPECT_GE(manager->ColorLibrary()->Content().size(), 16u);
    // The set drops repeats, so it matches the library in size only when no id occurs twice.
    std::set<std::string> colourIds;
    for (const auto& c : manager->ColorLibrary()->Content())
        colourIds.insert(c->Id());
    EXPECT_EQ(colourIds.size(), manager->ColorLibrary()->Content().size()) << "colour ids are unique";

    BrushLibrary* brushes = manager->BrushLibrary();
    EXPECT_EQ(brushes->Content().size(), 4u);
    ASSERT_EQ(brushes->BrushSizeData().size(), 3u);
    EXPECT_EQ(brushes->BrushSizeData()[0]->brushSizeType, BrushSizeType::Small);
    EXPECT_EQ(brushes->BrushSizeData()[1]->brushSizeType, BrushSizeType::Medium);
    EXPECT_EQ(brushes->BrushSizeData()[2]->brushSizeType, BrushSizeType::Large);

    AccessoriesLibrary* accessories = manager->AccessoriesLibrary();
    EXPECT_FALSE(accessories->LacesAccessoryData().empty());
    EXPECT_FALSE(accessories->ShoeBoxAccessoryData().empty());
    std::set<PremiumPaintType> paintTypes;
    for (const auto& paint : accessories->PremiumPaintAccessoryData())
        paintTypes.insert(paint->paintType);
    EXPECT_EQ(paintTypes.size(), 3u);

    EXPECT_FALSE(manager->EnvironmentLibrary()->SoretedEnvironmentData().empty());
    EXPECT_NE(manager->DailyGiftLibrary()->GetGiftForDay(1), nullptr);
    // The gift type decides which link has to resolve: a shoe points to a level, and every other
    // type to an accessory.
    for (const auto& gift : manager->DailyGiftLibrary()->Content()) {
        if (gift->giftType == DailyGiftType::Shoe) {
            EXPECT_NE(gift->LevelData(), nullptr) << gift->Id();
        } else {
            EXPECT_NE(gift->AccessoryData(), nullptr) << gift->Id();
        }
    }
    EXPECT_NE(manager->GameLibrary()->GetConstants().DebugLevelData(), nullptr);
    EXPECT_FALSE(manager->TutorialLibrary()->GetConstants().PopUps().empty());
    EXPECT_FALSE(manager->ChallengeLibrary()->DailyChallenges().empty());
    EXPECT_FALSE(manager->ChallengeLibrary()->WeeklyChallenges().empty());
    // Counted again because the lookups above may themselves log errors, for example for an id
    // that does not resolve.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

// The economy of the shipped catalogue. A design on its shelf earns price / sellFrequency a second,
// so it earns its own price back in sellFrequency seconds. Everything on sale is meant to be within
// reach after a few designs: modelled as the first eight designs in play order, each taking two
// minutes, with every earlier design selling meanwhile at its five-star price.
TEST_F(ShippedCatalogueTest, DesignsPayForThemselvesInMinutesAndPricesAreReachedAfterAFewDesigns) {
    ContentManager* manager = CreateManager();
    Step();
    ASSERT_NE(manager->LevelLibrary(), nullptr);
    // Static, so that the lambda below can pass it by reference to the failure message without
    // capturing it.
    static constexpr int DesignsToReach = 8;
    constexpr float SecondsPerDesign = 120.0f;
    float earned = 0.0f;
    float perSecond = 0.0f;
    int played = 0;
    // Goes on after the eighth design, since the limits on sell frequency apply to every real
    // level and only the income model stops at eight.
    for (const auto& level : manager->LevelLibrary()->NormalLevelData()) {
        if (level->isFakeData) continue;
        SCOPED_TRACE(level->Id());
        EXPECT_GE(level->sellFrequency, 60) << "a design takes at least a minute to earn its price";
        EXPECT_LE(level->sellFrequency, 300) << "and at most five";
        for (std::size_t d = 0; d < level->designs.size() && played < DesignsToReach; ++d, ++played) {
            // Income is added before the new design joins the shelf, so a design earns nothing
            // while it is being made. Eight designs give 0 + 1 + ... + 7 = 28 design-intervals of
            // 120 seconds; if each had a price of 60 and a frequency of 60, they would earn 28 x
            // 120 = 3360.
            earned += perSecond * SecondsPerDesign;
            perSecond += level->ratingValues.back() / static_cast<float>(level->sellFrequency);
        }
    }
    // With fewer designs the modelled income would be too low and the price checks below would
    // mislead.
    ASSERT_EQ(played, DesignsToReach);
    // Copies the total, so it has to be defined after the loop has finished adding to it.
    const auto reachable = [earned](float cost, const std::string& id) {
        EXPECT_LE(cost, earned) << id << " costs more than " << DesignsToReach << " designs earn";
    };
    // Only items bought with cash are held to the limit, and brushes likewise. Decorations are
    // checked without exception.
    for (const auto* item : manager->AccessoriesLibrary()->GetAllAccessoryData())
        if (item->unlockType == AccessoryUnlockType::Cash) reachable(item->price, item->Id());
    for (const auto& brush : manager->BrushLibrary()->Content())
        if (brush->unlockType == AccessoryUnlockType::Cash) reachable(brush->price, brush->Id());
    for (const auto& decoration : manager->EnvironmentLibrary()->Content())
        reachable(static_cast<float>(decoration->cost), decoration->Id());
}

TEST_F(ShippedCatalogueTest, DefaultFlagsLoadTheOldVariantWithTheSameIds) {
    // No A/B component exists yet, so this manager starts with the plain level library. Its ids
    // are copied as strings for comparison after the reload.
    ContentManager* manager = CreateManager();
    std::vector<std::string> plainIds;
    for (const auto& level : manager->LevelLibrary()->Content())
        plainIds.push_back(level->Id());
    CreateInitializedAB(false, false);
    // Without this check a lost "_Old" file would go unnoticed: the reload would fall back to the
    // plain library and the ids would match trivially.
    ASSERT_TRUE(engine::Resources::Exists("Content/LevelLibrary_Old", {".json"}));
    manager->ReloadLevelLibrary();
    std::vector<std::string> oldIds;
    for (const auto& level : manager->LevelLibrary()->Content())
        oldIds.push_back(level->Id());
    EXPECT_EQ(oldIds, plainIds) << "saved progress refers to the same ids in every variant";
}

} // namespace
