// The player state's record and operations: currency events, completed designs and their
// attribution milestones, consent reads, and the saved entry's members.

#include "tests/state/UserDataFixture.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace userdatatest;
using Vantorra::Game::LevelCompleteData;
using Vantorra::Game::ShoeUnlockToken;
using UserDataRecordTest = UserDataFixture;

// Drives the player state through its public setters and checks what comes back from its getters,
// its events, the captured log and the stored JSON entry. Most tests call StartLoaded(), attach a
// counter to an event and then act, so a handler sees just the changes made after it was added.
// Completed() builds the input for the completion tests, with texture paths derived from the ids:
// "Shoe_A" and "A1" give "Shoe_A_A1.png". The load and save test takes another route: it seeds an
// entry first and keeps the start-up routine from finishing, so that the data comes through
// untouched.
LevelCompleteData Completed(const std::string& level, const std::string& design, int rating,
                            bool premium = false) {
    LevelCompleteData data;
    data.LevelId = level;
    data.DesignId = design;
    data.Rating = rating;
    // The order is base, metallic, normal. All three paths are filled even when premium is false,
    // so a record whose extra channels end up empty shows that the flag decided it, not missing
    // input.
    data.TexturePaths = {level + "_" + design + ".png", level + "_" + design + "_Metallic.png",
                         level + "_" + design + "_Normal.png"};
    data.UsedPremiumPaints = premium;
    return data;
}

// The cases run in order on one balance, so each "before" is the "after" of the case above: 0 + 5
// = 5, + 10 = 15, - 20 = -5, + 7.5 = 2.5, - 2.5 = 0. Inserting or moving a case means recomputing
// those that follow.
TEST_F(UserDataRecordTest, EveryCurrencyChangeRaisesOnceWithBalanceBeforeAndAfter) {
    UserData* data = StartLoaded();
    struct Case {
        bool spend;
        float amount;
        float before;
        float after;
        // True just for the spend that takes the balance below zero. That spend is still carried
        // out and still raises the event.
        bool error;
    } cases[] = {
        {false, 5.0f, 0.0f, 5.0f, false},  {false, 10.0f, 5.0f, 15.0f, false},
        {true, 20.0f, 15.0f, -5.0f, true}, {false, 7.5f, -5.0f, 2.5f, false},
        {true, 2.5f, 2.5f, 0.0f, false},
    };
    std::vector<std::pair<float, float>> raised;
    int dataChanged = 0;
    UserData::OnCurrencyChanged.Add([&raised](float prev, float now) { raised.emplace_back(prev, now); });
    data->OnDataChanged.Add([&dataChanged] { ++dataChanged; });
    for (const Case& c : cases) {
        raised.clear();
        dataChanged = 0;
        // Created inside the loop so that the error logged by the third case cannot be found again
        // by the cases after it.
        engine::LogCapture capture;
        c.spend ? data->SpendCurrency(c.amount) : data->AddCurrency(c.amount);
        ASSERT_EQ(raised.size(), 1u) << c.amount;
        EXPECT_FLOAT_EQ(raised[0].first, c.before);
        EXPECT_FLOAT_EQ(raised[0].second, c.after);
        EXPECT_FLOAT_EQ(data->CurrentCurrency(), c.after);
        EXPECT_EQ(dataChanged, 1);
        // The last case lands on exactly 0 and expects no error, which pins the limit as below
        // zero rather than at zero.
        EXPECT_EQ(capture.Contains(engine::LogLevel::Error,
                                   "Current currency value is less than 0. Currency Spent: 20"),
                  c.error);
    }
}

TEST_F(UserDataRecordTest, SaleLedgerCreditsOnceAndAddsLifetimeValue) {
    UserData* data = StartLoaded();
    // Both designs need a record before the ledger runs, because the lifetime checks at the end
    // dereference GetCompletedDesign() without a null check.
    data->SetLevelCompleted(Completed("Shoe_A", "A1", 3));
    data->SetLevelCompleted(Completed("Shoe_B", "B1", 4));
    int raises = 0;
    UserData::OnCurrencyChanged.Add([&raises](float, float) { ++raises; });
    data->ProcessSaleLedger({{"Shoe_A", "A1", 2.0f}, {"Shoe_B", "B1", 3.0f}, {"Shoe_A", "A1", 1.5f}});
    // Three ledger rows give one raise: the sum 2 + 3 + 1.5 = 6.5 is credited in one go. Lifetime
    // value is kept per design, so A1 collects 2 + 1.5 = 3.5 from its two rows.
    EXPECT_EQ(raises, 1);
    EXPECT_FLOAT_EQ(data->CurrentCurrency(), 6.5f);
    EXPECT_FLOAT_EQ(data->GetCompletedDesign("Shoe_A", "A1")->LifetimeValue, 3.5f);
    EXPECT_FLOAT_EQ(data->GetCompletedDesign("Shoe_B", "B1")->LifetimeValue, 3.0f);
}

TEST_F(UserDataRecordTest, RepeatedDesignKeepsOneRecordBestRatingAndCurrentAccessories) {
    UserData* data = StartLoaded();
    data->SetLevelCompleted(Completed("Shoe_A", "A1", 4, true));
    // The price is set between the two completions so that the second one has an earlier price to
    // carry into the held sale as PreviousSalePrice.
    data->SetDesignPrice("Shoe_A", "A1", 120.0f);
    // Laces and box are chosen after the first completion, so the record can show them only if the
    // repeated completion writes the current selection into it.
    data->SetSelectedLaces("Laces_Red");
    data->SetSelectedShoeBox("Box_Free");

    data->SetLevelCompleted(Completed("Shoe_A", "A1", 2, false));
    // The pointer is fetched once and read again after the third completion, so the test also
    // relies on a repeated design being updated in place. Replacing or moving the record would
    // leave the pointer dangling.
    const auto* design = data->GetCompletedDesign("Shoe_A", "A1");
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(data->GetCompletedDesignCount(), 1);
    // The repeat was rated 2, so the earlier 4 stays. The completion rated 5 further down does
    // replace it.
    EXPECT_EQ(design->Rating, 4);
    EXPECT_EQ(design->LacesId, "Laces_Red");
    EXPECT_EQ(design->BoxId, "Box_Free");
    EXPECT_EQ(design->SavedTexturePath, "Shoe_A_A1.png");
    EXPECT_EQ(design->SavedMetallicTexturePath, "") << "no premium paint this time clears the extra channels";
    EXPECT_EQ(design->SavedNormalTexturePath, "");
    ASSERT_TRUE(data->HoldSaleShoeData().has_value());
    EXPECT_FLOAT_EQ(data->HoldSaleShoeData()->PreviousSalePrice, 120.0f);

    data->SetLevelCompleted(Completed("Shoe_A", "A1", 5, true));
    EXPECT_EQ(design->Rating, 5);
    EXPECT_EQ(design->SavedMetallicTexturePath, "Shoe_A_A1_Metallic.png");
    EXPECT_EQ(design->SavedNormalTexturePath, "Shoe_A_A1_Normal.png");
}

TEST_F(UserDataRecordTest, VipAndUnknownLevelsLeaveTheDesignCountAndHeldSale) {
    UserData* data = StartLoaded();
    data->SetLevelCompleted(Completed("VIP_One", "V1", 5));
    EXPECT_EQ(data->GetCompletedDesignCount(), 0);
    // A held sale belongs to normal levels. The VIP completion is stored, as the lookup below
    // shows, but sets up no sale.
    EXPECT_FALSE(data->HoldSaleShoeData().has_value());
    EXPECT_NE(data->GetCompletedDesign("VIP_One", "V1"), nullptr);
    EXPECT_FALSE(data->GetCompletedDesignIds("VIP_One").has_value()) << "VIP records are not normal levels";

    // Neither id may create a level record, so the list stays empty and the lookup gives null.
    data->SetLevelCompleted(Completed("Shoe_Gone", "X", 5));
    data->SetLevelCompleted(Completed("Shoe_Fake", "X", 5));
    EXPECT_EQ(data->GetCompletedLevels().size(), 0u);
    EXPECT_EQ(data->GetCompletedLevel("Shoe_Gone"), nullptr);
}

TEST_F(UserDataRecordTest, EachMilestoneIsReportedOnceWhenTheCountReachesIt) {
    UserData* data = StartLoaded();
    // Maps a design count to the token reported when that count is reached. Thresholds 1, 2 and 3
    // make each growth of the count hit a milestone.
    data->shoeUnlockTokens = {{1, "tok_first"}, {2, "tok_second"}, {3, "tok_third"}};
    std::vector<std::string> reported;
    UserData::OnAttributionMilestone.Add(
        [&reported](const std::string& token) { reported.push_back(token); });

    // The steps share one player state, so their order matters: the count runs 1, 1, 2, 2, 3, 3.
    // The steps that leave it unchanged must not report the token of the current count again.
    const struct Step {
        LevelCompleteData completion;
        std::vector<std::string> expected;
    } steps[] = {
        {Completed("Shoe_A", "A1", 3), {"tok_first"}},  // new level: counted, then checked
        {Completed("Shoe_A", "A1", 4), {}},             // repeated design: the count did not grow
        {Completed("Shoe_A", "A2", 3), {"tok_second"}}, // new design of a known level
        {Completed("VIP_One", "V1", 5), {}},            // VIP designs do not count
        {Completed("Shoe_B", "B1", 2), {"tok_third"}},
        {Completed("Shoe_B", "B1", 5), {}},
    };
    for (const Step& step : steps) {
        reported.clear();
        data->SetLevelCompleted(step.completion);
        EXPECT_EQ(reported, step.expected) << step.completion.LevelId << "/" << step.completion.DesignId;
    }
}

TEST_F(UserDataRecordTest, ConsentReadsFollowTheAnswersOnlyOnceConsentIsRequired) {
    UserData* data = StartLoaded();
    int changes = 0;
    data->OnDataChanged.Add([&changes] { ++changes; });
    // The first answer is for analytics and the second for ads, as the reads after the requirement
    // is switched on show. Subscribers get three notifications from this single call.
    data->SetConsent(false, true);
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(data->HasProvidedConsent());
    EXPECT_TRUE(data->CanCollectAnalyticsData()) << "not required: every read answers true";
    EXPECT_TRUE(data->CanCollectAdData());
    // The answers are not given again here. Switching the requirement on is enough to make the
    // stored refusal for analytics count.
    data->SetGDPRConsentRequired(true);
    EXPECT_FALSE(data->CanCollectAnalyticsData());
    EXPECT_TRUE(data->CanCollectAdData());
}

TEST_F(UserDataRecordTest, UnlocksAddOnceAndRaiseOnlyWhenAdded) {
    UserData* data = StartLoaded();
    int changes = 0;
    data->OnDataChanged.Add([&changes] { ++changes; });
    data->UnlockAccessory("Laces_White"); // unlocked by the first start already
    data->UnlockAccessory("Paint_Gold");
    data->UnlockBrush("Brush_Flat");
    data->UnlockBrush("Brush_Flat");
    // Four calls, two additions: the laces were owned already and the second Brush_Flat repeats
    // the first.
    EXPECT_EQ(changes, 2);
    // The order is part of the check: accessories come first and brushes after them, with a new
    // item at the end of its own group.
    EXPECT_EQ(data->GetAllUnlockedItemIds(),
              (std::vector<std::string>{"Box_Free", "Laces_White", "Box_Plain", "Paint_Gold", "Brush_Round",
                                        "Brush_Star", "Brush_Flat"}));

    engine::LogCapture capture;
    // A brush id is not an accessory, so this call must log an error that names the id.
    data->UnlockAndSetAccessory("Brush_Flat");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Brush_Flat"));
    data->UnlockAndSetAccessory("Laces_Red");
    EXPECT_EQ(data->SelectedLacesId(), "Laces_Red");
    data->UnlockAndSetAccessory("Paint_Gold");
    EXPECT_EQ(data->SelectedShoeBoxId(), "Box_Plain") << "a paint is only unlocked";
}

TEST_F(UserDataRecordTest, DecorationsAreBoughtOnceAndDebugPurchasesAreFree) {
    UserData* data = StartLoaded();
    data->AddCurrency(100.0f);
    auto* environments = Vantorra::Data::ContentManager::Instance()->EnvironmentLibrary();
    data->UnlockNewUpgrade(environments->FindItemById("Env_Plant"), false);
    data->UnlockNewUpgrade(environments->FindItemById("Env_Plant"), false);
    data->UnlockNewUpgrade(environments->FindItemById("Env_Rug"), true);
    data->UnlockNewUpgrade(nullptr, false);
    // Only 40 of the 100 may be gone after four calls. The repeated plant, the debug purchase and
    // the null item must add no cost.
    EXPECT_FLOAT_EQ(data->CurrentCurrency(), 60.0f);
    EXPECT_EQ(data->UnlockedEnvironmentIds(), (std::vector<std::string>{"Env_Plant", "Env_Rug"}));
    data->RemoveUnlockedUpgrade(environments->FindItemById("Env_Plant"));
    EXPECT_EQ(data->UnlockedEnvironmentIds(), (std::vector<std::string>{"Env_Rug"}));
}

TEST_F(UserDataRecordTest, TutorialIdIsRecordedAndSavedOnce) {
    UserData* data = StartLoaded();
    int saves = 0;
    SaveManager::OnSave.Add([&saves](const std::string&) { ++saves; });
    data->SetTutorialCompleted("PaintingTutorial");
    data->SetTutorialCompleted("PaintingTutorial");
    EXPECT_EQ(saves, 1);
    // Nothing here calls Save(), so finding the id in the stored entry shows that
    // SetTutorialCompleted() saves by itself. The repeated call neither adds a second id nor saves
    // again.
    EXPECT_EQ(StoredEntry()["completedTutorials"], nlohmann::ordered_json::parse(R"(["PaintingTutorial"])"));
}

TEST_F(UserDataRecordTest, IdleBonusLastsFiveMinutesWhileTheFlagAllowsIt) {
    // The first two cases sit one second either side of the limit, at 299 and 301 seconds. The
    // third is well within the time but has the flag off.
    struct Case {
        bool flagOn;
        double minutesLater;
        bool valid;
    } cases[] = {{true, 4.0 + 59.0 / 60.0, true}, {true, 5.0 + 1.0 / 60.0, false}, {false, 1.0, false}};
    UserData* data = StartLoaded();
    auto* ab = Vantorra::Analytics::ABTestingManager::Instance();
    for (const Case& c : cases) {
        ab->SetIdleBonuses(c.flagOn);
        // Switched on again for each case, because the clock has moved on and an invalid bonus
        // does not stay on.
        data->EnableIdleBonusMultiplier(true);
        clock->Advance(engine::TimeSpan::FromMinutes(c.minutesLater));
        EXPECT_EQ(data->IsIdleBonusValid(), c.valid) << c.minutesLater;
        EXPECT_EQ(data->EarningsMultiplier(), c.valid) << "an invalid bonus is switched off";
    }
}

// Every member in saved order, with a value that tells it apart, nulls where a list may be null.
const char* kFullEntry = R"({
  "appVersion": "1.4.2", "cumulativeDaysPlayed": 7, "lastLogin": "2024-03-04T00:00:00+01:00",
  "lastActivity": "2024-03-05T09:30:15.25+01:00", "sessionCount": 12, "audioAdsThisSession": 1,
  "hasSeenNoInternetPopup": true, "unlockedGiftIds": null,
  "completedLevels": [{"LevelID": "Shoe_A", "Designs": [{"DesignID": "A1", "Rating": 4,
      "SavedTexturePath": "Shoe_A_A1.png", "SavedMetallicTexturePath": "Shoe_A_A1_Metallic.png",
      "SavedNormalTexturePath": "Shoe_A_A1_Normal.png", "Price": 120.0, "LifetimeValue": 33.25,
      "BoxId": "Box_Plain", "LacesId": "Laces_Red"}], "DisplayDesignIndex": 0}],
  "unlockedAccessoryIds": ["Laces_White", "Laces_Red"], "unlockedBrushIds": ["Brush_Round"],
  "unlockedLevelIds": ["Shoe_A", "Shoe_B"], "addedProgressToNextLevel": 0.5, "previouslyShownProgress": 2.0,
  "offeredVIPLevels": null, "completedVIPLevels": [], "earningsMultiplier": true,
  "earningMultiplerStartTime": "2024-03-05T09:00:00+01:00", "challengeLevels": [1, 2, 3],
  "dailyBigRewardLevels": [0, 1, 0, 0, 0, 0], "dailyChallengeStart": "2024-03-05T00:00:00+01:00",
  "dailyChallengeProgress": [{"ChallengeCategoryIndex": 5, "RewardClaimed": false, "Finished": true,
      "Progress": "3", "RewardValue": "50", "TargetGoal": 3.0}],
  "dailyChallengeIndex": 2, "dailyChallengeBigRewardClaimed": true, "weeklyBigRewardLevels": null,
  "weeklyChallengeStart": "2024-03-04T00:00:00+01:00", "weeklyChallengeProgress": [], "weeklyChallengeIndex": 1,
  "weeklyChallengeBigRewardClaimed": false, "selectedLacesId": "Laces_Red", "selectedShoeBoxId": "Box_Plain",
  "selectedBrushTypeId": "Brush_Round", "selectedBrushSizeId": "Size_L", "hasSeenFirstAccessoryOffer": true,
  "currentCurrency": 250.75, "hasProvidedConsent": true, "canCollectAnalyticsData": false,
  "canCollectAdData": true, "completedTutorials": ["PaintingTutorial"], "enableVibration": false,
  "enableSFX": true, "hasSeenRatePopup": true, "hasSeenSharePopup": false, "adWatchCounts": {"store": 2},
  "unlockedEnvironmentIds": ["Env_Rug"]
})";

TEST_F(UserDataRecordTest, EveryMemberSurvivesLoadAndSaveUnderItsNameAndPlace) {
    // An ordered parse keeps the members in the order written, so comparing the dumped text checks
    // names and places as well as values.
    const auto entry = nlohmann::ordered_json::parse(kFullEntry);
    // Guards the literal itself: a member added to the saved entry has to be added to kFullEntry
    // and counted here.
    ASSERT_EQ(entry.size(), 45u);
    // Seeded before the store and the player state exist, so that the entry is there for them to
    // load.
    SeedEntry(entry);
    SaveManager* store = CreateStore();
    UserData* data = CreateUserData(); // no game manager: the start-up routine waits, nothing is repaired
    Step(2);
    ASSERT_FALSE(data->IsDataLoaded());
    // A text comparison, so a list loaded as null has to be written as null and not as [].
    // Fractions such as 33.25 and 250.75 are exact in binary, so passing through a float does not
    // alter their digits.
    EXPECT_EQ(SaveManager::SerializeSaveable(*data), entry.dump());

    store->Save();
    EXPECT_EQ(StoredEntry().dump(), entry.dump());
    EXPECT_FLOAT_EQ(data->CurrentCurrency(), 250.75f);
    EXPECT_EQ(data->UnlockedGiftIds().size(), 0u) << "a null list reads as empty";
}

TEST_F(UserDataRecordTest, QuitSaveStampsTheLastActivity) {
    StartLoaded();
    clock->Advance(engine::TimeSpan::FromMinutes(42));
    // The quit hook is called directly and the stored entry is read afterwards, so the stamp must
    // be set before the entry is written. The expected 10:42 is the clock's starting time of 10:00
    // plus the 42 minutes.
    SaveManager::Instance()->OnApplicationQuit();
    const auto entry = StoredEntry();
    ASSERT_TRUE(entry.is_object());
    EXPECT_EQ(entry["lastActivity"], "2024-03-05T10:42:00+01:00");
}

} // namespace
