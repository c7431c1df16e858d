/*
 * Checks how a level library rates scores, finds levels and designs, and decides when a VIP level
 * is offered. The rating tests mostly use a default-constructed library and so pin the built-in
 * thresholds, while the lookup and offer tests parse the JSON text below through one helper. Each
 * test builds its own library, so the only state they share is the global random source, which a
 * guard object resets.
 */
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/state/LevelLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Vantorra::Data;

namespace {

// The fake entry sits between two real ones so that list index and content position differ: Shoe_B
// is 2 in its list but 1 in the content. Both VIP levels carry the count 6, so only their unlock
// type can make their offers differ.
const char* kLevels = R"({
  "constants": {},
  "normalLevelData": [
    {"id": "Shoe_A", "ratingValues": [10, 20, 30, 40, 50], "designs": [
        {"id": "D1", "designType": "Guided"}, {"id": "D2", "designType": "FreeStyle"}]},
    {"id": "Shoe_Fake", "isFakeData": true},
    {"id": "Shoe_B", "designsToUnlock": 3, "displayType": "Special"}
  ],
  "vipLevelData": [
    {"id": "VIP_Count", "unlockType": "DesignCount", "offeredAfterDesignCount": 6, "designs": [{"id": "V1"}]},
    {"id": "VIP_Gift", "unlockType": "GiftOnly", "offeredAfterDesignCount": 6}
  ]
})";

std::shared_ptr<LevelLibrary> Levels(const char* text = kLevels) {
    return LevelLibrary::FromJson(nlohmann::ordered_json::parse(text), "LevelLibrary.json");
}

// Fixes every random draw to one value for the guard's lifetime. The destructor sets a null source
// rather than the previous one, so guards must not be nested: the inner one would end the outer
// one's effect.
class RandomSourceGuard {
public:
    explicit RandomSourceGuard(float value) {
        engine::Random::SetSource([value] { return value; });
    }
    ~RandomSourceGuard() { engine::Random::SetSource(nullptr); }
};

TEST(LevelLibraryTest, ColourRatingAtAndJustBelowEveryThreshold) {
    const LevelLibrary library;
    const LevelConstants& c = library.GetConstants();
    const float thresholds[] = {c.rankAThreshold, c.rankBThreshold, c.rankCThreshold, c.rankDThreshold,
                                c.rankEThreshold};
    // Thresholds run from A to E, so index 0 means 5 stars and index 4 means 1. Stepping to the
    // neighbouring float on each side pins the comparison as inclusive.
    for (int i = 0; i < 5; ++i) {
        const float t = thresholds[i];
        const int stars = 5 - i;
        EXPECT_EQ(library.GetColourRating(t), stars) << "at " << t;
        EXPECT_EQ(library.GetColourRating(std::nextafter(t, 2.0f)), stars) << "just above " << t;
        EXPECT_EQ(library.GetColourRating(std::nextafter(t, -1.0f)), stars - 1) << "just below " << t;
    }
}

TEST(LevelLibraryTest, ColourRatingOfNamedScores) {
    const LevelLibrary library;
    // NaN has to end at 0 stars because it compares false with every threshold.
    const struct {
        float score;
        int stars;
    } cases[] = {
        {0.9f, 5},
        {0.8999f, 4},
        {0.49f, 0},
        {1.0f, 5},
        {0.0f, 0},
        {-0.5f, 0},
        {std::numeric_limits<float>::infinity(), 5},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(library.GetColourRating(c.score), c.stars) << c.score;
}

TEST(LevelLibraryTest, AuthoredThresholdsWin) {
    // Only A and C are authored, the rest keep their defaults. 0.9 earns 5 stars by default but
    // misses 0.95 here, and 0.74 just misses C and drops to 2.
    auto library = Levels(R"({"constants": {"rankAThreshold": 0.95, "rankCThreshold": 0.75}})");
    EXPECT_EQ(library->GetColourRating(0.9f), 4);
    EXPECT_EQ(library->GetColourRating(0.95f), 5);
    EXPECT_EQ(library->GetColourRating(0.74f), 2);
}

TEST(LevelLibraryTest, RandomRatingSpansRankCToOneInclusive) {
    const LevelLibrary library;
    // Unit value 0 lands on the rank C threshold itself, which is 3 stars, and 1 lands on a score
    // of 1.0, so both ends of the range can be drawn.
    const struct {
        float unit;
        int stars;
    } cases[] = {{0.0f, 3}, {1.0f, 5}, {0.5f, 4}};
    for (const auto& c : cases) {
        RandomSourceGuard guard(c.unit);
        EXPECT_EQ(library.GetRandomRating(), c.stars) << "unit value " << c.unit;
    }
}

TEST(LevelLibraryTest, RatingValueOutsideTheListIsZero) {
    auto library = Levels();
    const LevelData* level = library->GetLevelFromId("Shoe_A");
    ASSERT_NE(level, nullptr);
    // Ratings count from 1 while the list counts from 0: rating 1 reads the first entry, 10, and
    // rating 5 the last, 50.
    const struct {
        int rating;
        int value;
    } cases[] = {{-1, 0}, {0, 0}, {1, 10}, {5, 50}, {6, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(level->GetRatingValue(c.rating), c.value) << c.rating;
}

TEST(LevelLibraryTest, FakeLevelsKeepTheirIndexButStayOutOfContent) {
    auto library = Levels();
    ASSERT_EQ(library->Content().size(), 4u);
    EXPECT_EQ(library->Content()[0]->Id(), "Shoe_A");
    EXPECT_EQ(library->Content()[1]->Id(), "Shoe_B");
    EXPECT_EQ(library->Content()[2]->Id(), "VIP_Count");
    EXPECT_EQ(&library->Content(), &library->Content()) << "built once and cached";

    const NormalLevelData* fake = library->FindNormalLevelById("Shoe_Fake");
    ASSERT_NE(fake, nullptr);
    // Asked by pointer, a fake level has its place in the list. Asked by id it gives -1, as the
    // next test shows.
    EXPECT_EQ(library->GetLevelIndex(fake), 1);
    EXPECT_EQ(library->GetLevelFromId("Shoe_Fake"), nullptr);
    EXPECT_EQ(library->GetLevelIndex("Shoe_B"), 2) << "the fake level still counts in the index";
    EXPECT_EQ(library->GetLevelIndex("VIP_Gift"), 1) << "VIP levels index their own list";
    EXPECT_EQ(library->FindVIPLevelById("Shoe_A"), nullptr);
    EXPECT_EQ(library->FindNormalLevelById("Shoe_B")->displayType, DisplayType::Special);
}

TEST(LevelLibraryTest, UnknownLevelIdsAreLoggedAndAnsweredWithNothing) {
    auto library = Levels();
    engine::LogCapture capture;
    EXPECT_EQ(library->GetLevelIndex("Shoe_Nope"), -1);
    EXPECT_EQ(library->GetLevelIndex("Shoe_Fake"), -1) << "fake levels are not in Content";
    EXPECT_EQ(library->GetLevelIndex(static_cast<const LevelData*>(nullptr)), -1);
    EXPECT_EQ(library->GetDesignFromId("Shoe_Nope", "D1"), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Shoe_Nope"));

    ASSERT_NE(library->GetDesignFromId("Shoe_A", "D2"), nullptr);
    EXPECT_EQ(library->GetDesignFromId("Shoe_A", "D2")->designType, DesignType::FreeStyle);
    EXPECT_EQ(library->GetDesignFromId("Shoe_A", "D9"), nullptr);
}

TEST(LevelLibraryTest, VipOfferOnlyByDesignCountAndOnlyAtTheExactCount) {
    auto library = Levels();
    const VIPLevelData* byCount = library->FindVIPLevelById("VIP_Count");
    const VIPLevelData* giftOnly = library->FindVIPLevelById("VIP_Gift");
    ASSERT_TRUE(byCount && giftOnly);
    // 7 and 100 matter as much as 5: the count must equal 6, so an offer that was passed over does
    // not come back later.
    for (int count : {0, 5, 6, 7, 100}) {
        EXPECT_EQ(byCount->ShouldOfferLevel(count), count == 6) << count;
        EXPECT_FALSE(giftOnly->ShouldOfferLevel(count)) << count;
    }
    EXPECT_TRUE(byCount->IsUnlockedByDesign());
    EXPECT_FALSE(giftOnly->IsUnlockedByDesign());
    ASSERT_NE(byCount->VIPDesignData(), nullptr);
    EXPECT_EQ(byCount->VIPDesignData()->Id(), "V1");
    EXPECT_EQ(giftOnly->VIPDesignData(), nullptr);
    EXPECT_EQ(byCount->LevelType(), LevelType::VIP);
}

} // namespace
