/*
 * Runs accessories, brushes and daily gifts against small JSON catalogues. Each library is parsed
 * from JSON and assigned to one ContentManager; gift entries hold only ids, which are resolved
 * through the other libraries when asked, so those must be assigned before a gift's item is read.
 * Translation, the list of unlocked items and the random source are process-wide hooks that tests
 * replace to make results predictable. The random gift tests depend on catalogue order, so moving
 * or adding a GiftOnly entry changes what they expect.
 */
#include "tests/state/CatalogueFixture.h"

#include "engine/localization/LocalizationManager.h"

using namespace Vantorra::Data;
using Vantorra::Game::AccessoryData;

namespace {

// Each section holds one GiftOnly item, which makes the pool for random gifts Laces_Gift,
// Box_Gift, Paint_Gift, in that order. The other unlock types are there to be kept out of it, and
// the "Fake" entry also to be left out of the unlockable ids.
const char* kAccessories = R"({
  "constants": {"localizationPrefix": "Kinds/"},
  "lacesAccessoryData": [
    {"id": "Laces_Default", "unlockType": "UnlockedByDefault"},
    {"id": "Laces_Gift", "unlockType": "GiftOnly"},
    {"id": "Laces_Placeholder", "unlockType": "Fake"}
  ],
  "shoeBoxAccessoryData": [
    {"id": "Box_RV", "unlockType": "RV"},
    {"id": "Box_Gift", "unlockType": "GiftOnly"}
  ],
  "premiumPaintAccessoryData": [
    {"id": "Paint_Gift", "unlockType": "GiftOnly", "paintType": "Metallic", "paintColour": "#C0C0C080"},
    {"id": "Paint_Cash", "unlockType": "Cash", "price": 120.5}
  ]
})";

// Brush_Gift is GiftOnly as well, but brushes live in their own library, so it must not turn up
// among accessories or random gifts.
const char* kBrushes = R"({
  "content": [
    {"id": "Brush_Round", "unlockType": "UnlockedByDefault"},
    {"id": "Brush_Gift", "unlockType": "GiftOnly"},
    {"id": "Brush_Placeholder", "unlockType": "Fake"}
  ],
  "brushSizeData": [{"id": "Size_S", "brushSizeType": "Small", "radius": 0.02}]
})";

class AccessoryTest : public statetest::CatalogueFixture {
protected:
    // Both item libraries are in place before each test, but no gift library; tests about gifts
    // add one with UseGifts.
    void SetUp() override {
        CatalogueFixture::SetUp();
        manager = CreateManager();
        manager->Assign(AccessoriesLibrary::FromJson(nlohmann::ordered_json::parse(kAccessories),
                                                     "AccessoriesLibrary.json"));
        manager->Assign(BrushLibrary::FromJson(nlohmann::ordered_json::parse(kBrushes), "BrushLibrary.json"));
    }
    // Takes just the array of gift entries and wraps it in the "content" member the library reads.
    // Calling it with "[]" gives a valid library without scheduled gifts.
    void UseGifts(const std::string& contentJson) {
        manager->Assign(DailyGiftLibrary::FromJson(
            nlohmann::ordered_json::parse(R"({"content": )" + contentJson + "}"), "DailyGiftLibrary.json"));
    }
    // Reads every pointer, so the list must hold no null; comparing ids checks membership and
    // order together.
    std::vector<std::string> Ids(const std::vector<AccessoryData*>& items) {
        std::vector<std::string> ids;
        for (const AccessoryData* item : items)
            ids.push_back(item->Id());
        return ids;
    }
    ContentManager* manager = nullptr;
};

TEST_F(AccessoryTest, ListsComeInKindOrderWithoutBrushes) {
    AccessoriesLibrary* library = manager->AccessoriesLibrary();
    // Sections follow one another as laces, shoe boxes, paints, and entries keep their catalogue
    // order within a section: 3 + 2 + 2 makes the 7 counted below.
    EXPECT_EQ(Ids(library->GetAllAccessoryData()),
              (std::vector<std::string>{"Laces_Default", "Laces_Gift", "Laces_Placeholder", "Box_RV",
                                        "Box_Gift", "Paint_Gift", "Paint_Cash"}));
    // Only the "Fake" entry drops out, leaving 6; gift, RV and cash items all count as unlockable.
    EXPECT_EQ(library->GetAllUnlockableAccessoryIds(),
              (std::vector<std::string>{"Laces_Default", "Laces_Gift", "Box_RV", "Box_Gift", "Paint_Gift",
                                        "Paint_Cash"}));
    EXPECT_EQ(Ids(library->GetRVAccessories()), (std::vector<std::string>{"Box_RV"}));
    EXPECT_EQ(library->Content().size(), 7u);
    EXPECT_EQ(manager->BrushLibrary()->GetAllUnlockableBrushDataIds(),
              (std::vector<std::string>{"Brush_Round", "Brush_Gift"}));

    // The cast succeeds only if the paint section made objects of the paint type, which the fields
    // below need.
    const auto* paint = dynamic_cast<const Vantorra::Game::PremiumPaintAccessoryData*>(
        library->GetAccessoryFromID("Paint_Gift"));
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->AccessoryType(), AccessoryType::PremiumPaint);
    EXPECT_EQ(paint->paintType, PremiumPaintType::Metallic);
    // The last two hex digits of #C0C0C080 are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(paint->paintColour.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(paint->textureScale, engine::Vector3::one()) << "default when the catalogue leaves it out";
    EXPECT_FLOAT_EQ(library->GetAccessoryFromID("Paint_Cash")->price, 120.5f);
}

TEST_F(AccessoryTest, UnknownAccessoryIdIsLoggedAndAnsweredWithNothing) {
    engine::LogCapture capture;
    EXPECT_EQ(manager->AccessoriesLibrary()->GetAccessoryFromID("Brush_Round"), nullptr)
        << "brushes are not accessories";
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Could not find accessory with ID Brush_Round"));
}

TEST_F(AccessoryTest, NounsAndLabelsGoThroughTranslation) {
    CatalogueHooks::Translate = [](const std::string& key) -> std::string {
        if (key == "Kinds/Laces") return "Laces!";
        if (key == "Kinds/ShoeBox") return "   ";
        if (key == "PremiumPaintTypes/Gloss") return "Gloss";
        return "";
    };
    EXPECT_EQ(AccessoriesLibrary::GetCollectiveNounForType(AccessoryType::Laces), "Laces!");
    // The stub answers with spaces only, so this shows that blank translations are reduced to an
    // empty string and not shown as they are.
    EXPECT_EQ(AccessoriesLibrary::GetCollectiveNounForType(AccessoryType::ShoeBox), "")
        << "blank reads as empty";
    EXPECT_EQ(AccessoriesLibrary::GetCollectiveNounForType(AccessoryType::Brush), "");
    // The key ends in "Gloss" although the enum value is Glossy, so it cannot be built from the
    // enum's name.
    EXPECT_EQ(Vantorra::Game::PremiumPaintAccessoryData::GetLabelFromType(PremiumPaintType::Glossy), "Gloss");
    // A value outside the enum gives an empty label instead of failing.
    EXPECT_EQ(Vantorra::Game::PremiumPaintAccessoryData::GetLabelFromType(static_cast<PremiumPaintType>(9)),
              "");

    std::vector<std::string> asked;
    CatalogueHooks::Translate = [&asked](const std::string& key) {
        asked.push_back(key);
        return std::string();
    };
    AccessoriesLibrary::GetCollectiveNounForType(AccessoryType::PremiumPaint);
    // The key is the prefix from the catalogue's "constants" followed by the type's name, and it
    // is asked for once. The returned text does not matter here, only the recorded keys.
    EXPECT_EQ(asked, (std::vector<std::string>{"Kinds/PremiumPaint"}));
}

TEST_F(AccessoryTest, TranslationsComeFromTheLocalisationTable) {
    // No stub is installed here, so the look-ups reach the real table. The Kinds/Laces row has
    // spaces as its text, to show that blanks are treated the same on this path.
    engine::LocalizationManager::LoadTermsFromCsv(
        "Key,English\nPremiumPaintTypes/Leather,Leather\nKinds/Laces,   \n", "terms.csv");
    EXPECT_EQ(Vantorra::Game::PremiumPaintAccessoryData::GetLabelFromType(PremiumPaintType::Leather),
              "Leather");
    EXPECT_EQ(AccessoriesLibrary::GetCollectiveNounForType(AccessoryType::Laces), "") << "blank text";
    EXPECT_EQ(GameLibrary::GetLocalizedString("Kinds/Missing"), "") << "no key echoed back";
    // The table is process-wide, so terms left in it would be visible to later tests.
    engine::LocalizationManager::Reset();
}

// With nothing unlocked, default and RV items can be viewed while GiftOnly and "Fake" ones cannot.
// Passing a list that holds the item's own id makes each of them viewable, "Fake" included.
TEST_F(AccessoryTest, GiftOnlyAndFakeItemsAreViewableOnlyOnceUnlocked) {
    AccessoriesLibrary* library = manager->AccessoriesLibrary();
    const struct {
        const char* id;
        bool viewableLocked;
    } cases[] = {
        {"Laces_Default", true}, {"Laces_Gift", false}, {"Laces_Placeholder", false}, {"Box_RV", true}};
    for (const auto& c : cases) {
        const AccessoryData* item = library->GetAccessoryFromID(c.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->IsViewable(), c.viewableLocked) << c.id;
        EXPECT_TRUE(item->IsViewable({c.id})) << c.id;
    }
    // Without an argument, IsViewable() takes the unlocked ids from this hook, so the same item
    // now gives the opposite answer.
    CatalogueHooks::UnlockedItemIds = [] { return std::vector<std::string>{"Laces_Gift"}; };
    EXPECT_TRUE(library->GetAccessoryFromID("Laces_Gift")->IsViewable());
}

// Day 2 has two entries and the first in catalogue order wins. A brush gift also answers through
// AccessoryData(), while a shoe gift has no accessory and answers through LevelData(); the
// accessory gift has no level. A day without an entry gives null, so callers must check before
// using the result.
TEST_F(AccessoryTest, GiftForDayAndItsItems) {
    UseGifts(R"([
        {"id": "G1", "dayUnlocked": 1, "giftType": "Accessory", "accessoryId": "Laces_Gift"},
        {"id": "G2", "dayUnlocked": 2, "giftType": "Brush", "brushId": "Brush_Gift"},
        {"id": "G2b", "dayUnlocked": 2, "giftType": "Accessory", "accessoryId": "Box_Gift"},
        {"id": "G3", "dayUnlocked": 3, "giftType": "Shoe", "shoeId": "VIP_Gold"}])");
    // The shoe gift's id is looked up among the levels, so VIP_Gold has to be present there.
    manager->Assign(LevelLibrary::FromJson(
        nlohmann::ordered_json::parse(R"({"vipLevelData": [{"id": "VIP_Gold", "unlockType": "GiftOnly"}]})"),
        "LevelLibrary.json"));
    DailyGiftLibrary* gifts = manager->DailyGiftLibrary();
    EXPECT_EQ(gifts->GetGiftForDay(2)->Id(), "G2") << "the first entry of the day";
    EXPECT_EQ(gifts->GetGiftForDay(9), nullptr);
    EXPECT_EQ(gifts->GetGiftForDay(1)->AccessoryData()->Id(), "Laces_Gift");
    EXPECT_EQ(gifts->GetGiftForDay(2)->AccessoryData()->Id(), "Brush_Gift");
    EXPECT_EQ(gifts->GetGiftForDay(3)->AccessoryData(), nullptr);
    ASSERT_NE(gifts->GetGiftForDay(3)->LevelData(), nullptr);
    EXPECT_EQ(gifts->GetGiftForDay(3)->LevelData()->Id(), "VIP_Gold");
    EXPECT_EQ(gifts->GetGiftForDay(1)->LevelData(), nullptr);
}

TEST_F(AccessoryTest, RandomUngiftedAccessoryLeavesOutOwnedAndScheduledItems) {
    // Scheduled: Laces_Gift. Owned: Paint_Gift. Left: Box_Gift only, whatever the random draw.
    UseGifts(R"([{"id": "G1", "dayUnlocked": 1, "giftType": "Accessory", "accessoryId": "Laces_Gift"},
                 {"id": "G2", "dayUnlocked": 2, "giftType": "Brush", "brushId": "Brush_Gift"}])");
    // 0 and 1 are the two ends of the random range. With one candidate left both must pick it, and
    // 1 must not reach past the end of the list.
    for (float unit : {0.0f, 1.0f}) {
        engine::Random::SetSource([unit] { return unit; });
        Vantorra::Game::AccessoryData* gift =
            manager->DailyGiftLibrary()->GetRandomUngiftedAccessory({"Paint_Gift"});
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(gift->Id(), "Box_Gift");
    }
}

// With nothing scheduled or owned, all three candidates remain: 0.0 picks index 0, 0.5 index 1 and
// 1.0 index 2, the last one.
TEST_F(AccessoryTest, RandomUngiftedAccessoryPicksAcrossCandidatesInOrder) {
    UseGifts("[]");
    const struct {
        float unit;
        const char* id;
    } cases[] = {{0.0f, "Laces_Gift"}, {0.5f, "Box_Gift"}, {1.0f, "Paint_Gift"}};
    for (const auto& c : cases) {
        engine::Random::SetSource([u = c.unit] { return u; });
        EXPECT_EQ(manager->DailyGiftLibrary()->GetRandomUngiftedAccessory({})->Id(), std::string(c.id))
            << c.unit;
    }
}

// Ids that match nothing remove nothing, so the pool still has three entries. The lowest and
// highest draws return its first and last, Laces_Gift and Paint_Gift, and the unknown accessory id
// is logged as an error without stopping the pick.
TEST_F(AccessoryTest, GiftEntryNamingNoAccessoryIsPassedOver) {
    UseGifts(R"([{"id": "G1", "dayUnlocked": 1, "giftType": "Accessory", "accessoryId": "Laces_Gone"},
                 {"id": "G2", "dayUnlocked": 2, "giftType": "Brush", "brushId": "Brush_Gone"}])");
    engine::LogCapture capture;
    std::vector<std::string> picked;
    for (float unit : {0.0f, 1.0f}) {
        engine::Random::SetSource([unit] { return unit; });
        Vantorra::Game::AccessoryData* gift = manager->DailyGiftLibrary()->GetRandomUngiftedAccessory({});
        ASSERT_NE(gift, nullptr);
        picked.push_back(gift->Id());
    }
    EXPECT_EQ(picked, (std::vector<std::string>{"Laces_Gift", "Paint_Gift"}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Laces_Gone"));
}

// Laces_Gift is scheduled and the other two are owned, so 3 - 1 - 2 leaves nothing. The result is
// null along with a logged error, and callers must be ready for it.
TEST_F(AccessoryTest, NoUngiftedAccessoryLeftIsAnError) {
    UseGifts(R"([{"id": "G1", "dayUnlocked": 1, "giftType": "Accessory", "accessoryId": "Laces_Gift"}])");
    // The call below passes no list, so the owned ids come from this hook.
    CatalogueHooks::UnlockedItemIds = [] { return std::vector<std::string>{"Box_Gift", "Paint_Gift"}; };
    engine::LogCapture capture;
    EXPECT_EQ(manager->DailyGiftLibrary()->GetRandomUngiftedAccessory(), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "No GiftOnly Accessories could be found that haven't been unlocked"));
}

} // namespace
