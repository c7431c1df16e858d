/*
 * Checks what completed designs earn, from the rounding of a single price to the earnings of a
 * long absence. Most tests start the fixture's store, record designs with a price, run a sales
 * cycle and compare the returned total with the player's currency and the ledger sent by the sales
 * event. A cycle can value sales without crediting them, so the two effects are tested apart. The
 * offline test instead seeds a save and lets start-up do the valuing.
 */
#include "tests/state/StoreFixture.h"

#include "engine/core/Log.h"
#include "game/state/SalesManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Vantorra::Game::SalesLedgerItem;
using Vantorra::Game::SalesManager;

class SalesManagerTest : public storetest::StoreFixture {};

// Prices are rounded as the float's exact value reads: a float just under a midpoint rounds down,
// an exact midpoint goes to the even cent.
TEST(SalesRoundingTest, CentsAreTheFloatsExactValueWithTiesToEven) {
    // 10 / 60 is 0.1666..., an ordinary case that rounds up to 0.17. The negative midpoint also
    // goes to the even cent, and 1200.0001 shows that a tiny excess on a large amount disappears.
    const struct Case {
        float value;
        float expected;
    } cases[] = {
        {0.005f, 0.00f}, // 0.004999999888...
        {0.015f, 0.01f}, // 0.014999999664...
        {0.125f, 0.12f}, // exact midpoint, 12 is even
        {0.375f, 0.38f}, // exact midpoint, 38 is even
        {0.625f, 0.62f}, // exact midpoint, 62 is even
        {10.0f / 60.0f, 0.17f}, {-0.125f, -0.12f}, {1200.0001f, 1200.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SalesManager::RoundToCents(c.value), c.expected) << c.value;
}

TEST_F(SalesManagerTest, ProcessCycleValuesOneDesignByPriceFrequencyHoldAndBonus) {
    // A sale is price / sell frequency x seconds, rounded to cents before the multiplier applies.
    // 10 / 60 gives 0.17, so x5 is 0.85 and not the 0.83 that late rounding would give. Time comes
    // before rounding: 7200 s earn 1200, not 7200 x 0.17 = 1224. The idle bonus adds one to the
    // multiplier, turning 1 into 2 and 5 into 6. 1 / 200 rounds to 0.00 and is lifted to 0.01.
    const struct Case {
        const char* name;
        const char* levelId;
        const char* designId;
        float price;
        bool held;        // the design is held at a previous price
        float heldPrice;  // that previous price
        bool idleBonuses; // the A/B flag
        bool bonusOn;     // the player switched the idle bonus on
        float cycleTime;
        float mult;
        float expected;
    } cases[] = {
        {"10 over 60 for 1 s", "Shoe_Ten", "T1", 10.0f, false, 0, false, false, 1.0f, 1.0f, 0.17f},
        {"below a cent earns the minimum", "Shoe_Penny", "P1", 1.0f, false, 0, false, false, 1.0f, 1.0f,
         0.01f},
        {"held design at price 0 earns 0", "Shoe_Ten", "T1", 10.0f, true, 0.0f, false, false, 1.0f, 1.0f,
         0.0f},
        {"held design sells at its previous price", "Shoe_Ten", "T1", 10.0f, true, 30.0f, false, false, 1.0f,
         1.0f, 0.5f},
        {"the idle bonus doubles", "Shoe_Ten", "T1", 10.0f, false, 0, true, true, 1.0f, 1.0f, 0.34f},
        {"x5 offline reward", "Shoe_Ten", "T1", 10.0f, false, 0, true, false, 1.0f, 5.0f, 0.85f},
        {"x5 becomes x6 with the bonus", "Shoe_Ten", "T1", 10.0f, false, 0, true, true, 1.0f, 5.0f, 1.02f},
        {"the bonus counts only while the flag is on", "Shoe_Ten", "T1", 10.0f, false, 0, false, true, 1.0f,
         1.0f, 0.17f},
        {"two hours away", "Shoe_Ten", "T1", 10.0f, false, 0, false, false, 7200.0f, 1.0f, 1200.0f},
        {"no sell frequency earns nothing", "Shoe_Zero", "Z1", 10.0f, false, 0, false, false, 1.0f, 1.0f,
         0.0f},
    };
    for (const Case& c : cases) {
        // The test framework has already run SetUp once, so each case first tears that state down
        // and starts with a fresh player. The last case is torn down by the framework.
        TearDown();
        SetUp();
        StartStore(false, c.idleBonuses);
        Complete(c.levelId, c.designId, c.price);
        // The hold has to be set after Complete, which clears any held item as its last step.
        if (c.held)
            user->SetHoldSaleItem(Vantorra::Game::HoldSaleShoeData{c.heldPrice, c.levelId, c.designId});
        if (c.bonusOn) user->EnableIdleBonusMultiplier(true);
        const float before = user->CurrentCurrency();
        EXPECT_FLOAT_EQ(sales->ProcessCycle(c.cycleTime, false, c.mult), c.expected) << c.name;
        EXPECT_EQ(user->CurrentCurrency(), before) << c.name << ": valuing only credits nothing";
    }
}

TEST_F(SalesManagerTest, EveryDesignOfEveryNormalLevelSellsAndIsCreditedWithOneEvent) {
    StartStore();
    Complete("Shoe_Ten", "T1", 10.0f);
    Complete("Shoe_Ten", "T2", 30.0f);
    Complete("Shoe_Penny", "P1", 1.0f);
    std::vector<std::vector<SalesLedgerItem>> heard;
    engine::Subscription listen(
        SalesManager::OnSalesUpdated,
        [&heard](const std::vector<SalesLedgerItem>& ledger) { heard.push_back(ledger); });
    const float before = user->CurrentCurrency();

    const float total = sales->ProcessCycle(1.0f, true, 1.0f);

    // Each sale is rounded before it is added. The raw sum, 0.1667 + 0.5 + 0.005, would round to
    // 0.67 instead of 0.68.
    EXPECT_FLOAT_EQ(total, 0.17f + 0.5f + 0.01f);
    EXPECT_FLOAT_EQ(user->CurrentCurrency() - before, total);
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_EQ(heard[0].size(), 3u);
    EXPECT_EQ(heard[0][1].LevelId, "Shoe_Ten");
    EXPECT_EQ(heard[0][1].DesignId, "T2");
    EXPECT_FLOAT_EQ(heard[0][1].SaleAmount, 0.5f);
    EXPECT_FLOAT_EQ(user->GetCompletedDesign("Shoe_Ten", "T2")->LifetimeValue, 0.5f);
}

TEST_F(SalesManagerTest, ALevelWithoutSellFrequencyIsLeftOutWithAWarningInsteadOfDividingByZero) {
    engine::LogCapture capture;
    StartStore();
    Complete("Shoe_Zero", "Z1", 10.0f);
    Complete("Shoe_Ten", "T1", 10.0f);
    std::vector<SalesLedgerItem> heard;
    engine::Subscription listen(SalesManager::OnSalesUpdated,
                                [&heard](const std::vector<SalesLedgerItem>& ledger) { heard = ledger; });

    const float total = sales->ProcessCycle(1.0f, true, 1.0f);

    // A float divided by zero gives infinity instead of stopping the program, so a level that
    // slipped through would show up here as an infinite total.
    EXPECT_TRUE(std::isfinite(total));
    EXPECT_FLOAT_EQ(total, 0.17f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].LevelId, "Shoe_Ten");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Shoe_Zero"));
}

TEST_F(SalesManagerTest, ARecordWhoseLevelLeftTheCatalogueEarnsNothing) {
    StartStore();
    Complete("Shoe_Ten", "T1", 10.0f);
    // A record of a level the catalogue does not know (written by an older version).
    auto& records = const_cast<std::vector<Vantorra::Game::UserLevelSaveData>&>(user->GetCompletedLevels());
    Vantorra::Game::UserLevelSaveData gone;
    gone.LevelID = "Shoe_Gone";
    gone.Designs.push_back(Vantorra::Game::UserLevelDesignData{"G1", 3, "", "", "", 100.0f, 0.0f, "", ""});
    // This goes into the player state's own list, so the cycle meets the record. At a price of 100
    // it would visibly raise the 0.17 that T1 earns alone.
    records.push_back(gone);

    EXPECT_FLOAT_EQ(sales->ProcessCycle(1.0f, false, 1.0f), 0.17f);
}

TEST_F(SalesManagerTest, SalesAreCreditedOnceASecondOfGameTime) {
    StartStore();
    Complete("Shoe_Ten", "T1", 10.0f);
    int cycles = 0;
    engine::Subscription listen(SalesManager::OnSalesUpdated,
                                [&cycles](const std::vector<SalesLedgerItem>&) { ++cycles; });
    const float before = user->CurrentCurrency();

    // The extra 0.05 s makes sure the third full second is reached despite rounding in the summed
    // frame times, while staying well short of a fourth cycle.
    StepSeconds(3.05f);

    EXPECT_EQ(cycles, 3);
    EXPECT_NEAR(user->CurrentCurrency() - before, 3 * 0.17f, 1e-5f);
}

TEST_F(SalesManagerTest, EightHoursAwayAreValuedAsTheTwoHourCap) {
    nlohmann::ordered_json entry;
    entry["lastActivity"] = "2024-03-05T10:00:00+01:00";
    entry["completedLevels"] = nlohmann::ordered_json::array(
        {{{"LevelID", "Shoe_Ten"},
          {"Designs", nlohmann::ordered_json::array({{{"DesignID", "T1"}, {"Rating", 3}, {"Price", 10.0}}})},
          {"DisplayDesignIndex", 0}}});
    SeedEntry(entry);
    // The save and the clock must be in place before StartStore, because the time away is worked
    // out while the player state loads. Eight hours are 28800 s, cut to 7200 s, and 10 / 60 x 7200
    // gives 1200.
    clock->Advance(engine::TimeSpan::FromHours(8));

    StartStore();

    EXPECT_EQ(user->OfflineEarningSeconds(), 7200.0f);
    EXPECT_FLOAT_EQ(user->OfflineEarningAmount(), 1200.0f);
    EXPECT_EQ(user->CurrentCurrency(), 0.0f) << "the offline reward screen credits it, not start-up";
}

} // namespace
