// The challenge manager over a fake clock: which set runs in each period, progress from currency,
// levels and new shoes, claims and big rewards, and the repairs it makes to saved state.

#include "tests/state/UserDataFixture.h"

#include "game/state/ChallengeData.h"
#include "game/state/ChallengeLibrary.h"
#include "game/state/ChallengeManager.h"
#include "game/state/LevelLibrary.h"
#include "ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <locale>

namespace {

using namespace userdatatest;
using Vantorra::Data::ChallengeData;
using Vantorra::Data::MissionType;
using Vantorra::Game::ChallengeManager;
using Vantorra::Game::ChallengeProgressData;

// The sets are small enough to check by hand: three daily and two weekly, with both big-reward
// increments at 100. A big reward is the set's base plus 100 times the saved rotation index, so
// the tests can tell an index of 2 from the index 0 it wraps to. D2 carries reward texts that are
// not numbers on purpose.
const char* kChallenges = R"({
  "constants": {"dailyBigRewardIncrement": 100, "weeklyBigRewardIncrement": 100},
  "dailyChallenges": [
    {"id": "D0", "missions": [
       {"missionType": "MakeXMoneyInADay", "startGoal": 100, "reward": {"rewardType": "FreeCurrency", "rewardValue": "20"}},
       {"missionType": "MakeNShoes", "startGoal": 2, "reward": {"rewardType": "FreeCurrency", "rewardValue": "15"}}],
     "bigReward": {"rewardType": "FreeCurrency", "rewardValue": "50"}},
    {"id": "D1", "missions": [
       {"missionType": "GetNStarsDesign", "startGoal": 4, "reward": {"rewardType": "FreeCurrency", "rewardValue": "25"}}],
     "bigReward": {"rewardType": "FreeCurrency", "rewardValue": "30"}},
    {"id": "D2", "missions": [
       {"missionType": "SpendXInShop", "startGoal": 50, "reward": {"rewardType": "FreeCurrency", "rewardValue": "lots"}}],
     "bigReward": {"rewardType": "FreeCurrency", "rewardValue": "many"}}
  ],
  "weeklyChallenges": [
    {"id": "W0", "missions": [
       {"missionType": "CompleteNChallenges", "startGoal": 2, "reward": {"rewardType": "FreeCurrency", "rewardValue": "40"}},
       {"missionType": "MakeShoesWorthXMoney", "startGoal": 50, "reward": {"rewardType": "FreeCurrency", "rewardValue": "10"}}],
     "bigReward": {"rewardType": "FreeCurrency", "rewardValue": "50"}},
    {"id": "W1", "missions": [
       {"missionType": "UnlockNShoes", "startGoal": 1, "reward": {"rewardType": "ShoeUnlock", "rewardValue": "1"}}],
     "bigReward": {"rewardType": "FreeCurrency", "rewardValue": "10"}}
  ]
})";

// Saved state and catalogue have to be in place before the manager exists, because it reads both
// while starting. SetUp therefore stops short of creating it, and each test changes indices,
// levels, flags or the catalogue first and then calls Start.
class ChallengeManagerTest : public UserDataFixture {
protected:
    /// A loaded player with challenges on and the catalogue above; the manager is created by Start.
    void SetUp() override {
        UserDataFixture::SetUp();
        user = StartLoaded(true);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // a player that did not load.
        ASSERT_TRUE(user->IsDataLoaded());
        Vantorra::Game::GameManager::Instance()->userData = user;
        UseCatalogue(kChallenges);
        engine::GameObject* ui = engine::GameObject::Create("UIManager");
        ui->AddComponent<engine::RectTransform>();
        ui->AddComponent<Vantorra::UI::UIManager>();
    }
    // Replaces just the challenge library, parsed from memory, and leaves the level library that
    // ShoeA reads alone. A test that wants other challenges calls this again before Start.
    void UseCatalogue(const char* json) {
        Vantorra::Data::ContentManager::Instance()->Assign(
            Vantorra::Data::ChallengeLibrary::FromJson(nlohmann::ordered_json::parse(json), "ChallengeLibrary.json"));
    }
    // Adding the component is not enough: the three steps give it frames in which to initialise.
    // The pointer is also kept in the fixture, so a test that loops can destroy the previous
    // manager before starting another.
    ChallengeManager* Start() {
        manager = engine::GameObject::Create("ChallengeManager")->AddComponent<ChallengeManager>();
        Step(3);
        return manager;
    }
    Vantorra::Data::LevelData* ShoeA() {
        return Vantorra::Data::ContentManager::Instance()->LevelLibrary()->GetLevelFromId("Shoe_A");
    }
    // Looks the entry up afresh on each call, since a rollover replaces the progress list and a
    // reference kept across one could dangle. A list that is too short makes at() throw, which
    // fails the test instead of reading past the end.
    const ChallengeProgressData& Daily(std::size_t i) const { return user->DailyChallengeProgress().at(i); }
    const ChallengeProgressData& Weekly(std::size_t i) const { return user->WeeklyChallengeProgress().at(i); }

    UserData* user = nullptr;
    ChallengeManager* manager = nullptr;
};

// Each case saves a period start, moves the clock, then starts a new manager, so this covers what
// happens on loading. The countdown during play is tested separately and treats the exact end of a
// period differently.
TEST_F(ChallengeManagerTest, PeriodsRotateAndRollOverOnTheLocalClock) {
    struct Case {
        const char* name;
        double hoursLater;      // clock move after the periods began
        int dailyIndex;         // saved rotation indices
        int weeklyIndex;
        // The index expected in saved state after loading. It is not reduced to the list's size: 7
        // stays 7, and wrapping applies only when a set is picked.
        int expectDaily;
        int expectWeekly;
        MissionType dailyFirst;
        MissionType weeklyFirst;
        bool dailyProgressKept; // the saved "42" survives
        float weeklyBigReward;
    };
    // With three daily sets, index 7 picks 7 % 3 = 1, which is D1; with two weekly sets, index 2
    // picks W0 but still pays 50 + 100 x 2 = 250. A week away moves the daily index by one step,
    // not seven, and W1 then pays 10 + 100 x 1 = 110. Negative indices are put back to 0. The
    // 23-hour case crosses midnight from 9:00 and still counts as the same day.
    const Case cases[] = {
        {"same day", 23.0, 0, 0, 0, 0, MissionType::MakeXMoneyInADay, MissionType::CompleteNChallenges, true, 50},
        {"a day passed", 25.0, 0, 0, 1, 0, MissionType::GetNStarsDesign, MissionType::CompleteNChallenges, false, 50},
        {"exactly a week", 24.0 * 7, 0, 0, 1, 1, MissionType::GetNStarsDesign, MissionType::UnlockNShoes, false, 110},
        {"clock set back", -72.0, 0, 0, 0, 0, MissionType::MakeXMoneyInADay, MissionType::CompleteNChallenges, true, 50},
        {"catalogue shrank", 1.0, 7, 2, 7, 2, MissionType::GetNStarsDesign, MissionType::CompleteNChallenges, true, 250},
        {"negative index", 1.0, -4, -1, 0, 0, MissionType::MakeXMoneyInADay, MissionType::CompleteNChallenges, true, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases moved the clock, in one case backwards, so it is set to a fixed moment
        // before the starts are saved.
        clock->Set(engine::DateTime(2024, 3, 5, 9, 0, 0, 0, engine::DateTimeKind::Utc));
        // The manager of the previous case has to go first, or two of them would work on the same
        // player.
        if (manager != nullptr) engine::Object::DestroyImmediate(manager->gameObject());
        user->SetDailyChallengeStart(engine::Clock::Now());
        user->SetWeeklyChallengeStart(engine::Clock::Now());
        user->SetDailyChallengeIndex(c.dailyIndex);
        user->SetWeeklyChallengeIndex(c.weeklyIndex);
        user->SetWeeklyChallengeProgress({});
        // Saved shorter than the set's missions: the one entry is kept, the rest padded.
        ChallengeProgressData saved;
        // The saved type is that of the set expected after loading, even when the day rolls over.
        // In those cases the "42" must therefore be dropped because a new period began, not
        // because the mission types differ.
        saved.ChallengeCategoryIndex = static_cast<int>(c.dailyFirst);
        saved.Progress = "42";
        saved.TargetGoal = 100;
        user->SetDailyChallengeProgress({saved});
        clock->Advance(engine::TimeSpan::FromHours(c.hoursLater));

        Start();
        ASSERT_TRUE(manager->Initialized());
        EXPECT_EQ(user->DailyChallengeIndex(), c.expectDaily);
        EXPECT_EQ(user->WeeklyChallengeIndex(), c.expectWeekly);
        ASSERT_FALSE(manager->DailyMissions().empty());
        EXPECT_EQ(manager->DailyMissions().front().missionType, c.dailyFirst);
        EXPECT_EQ(manager->WeeklyMissions().front().missionType, c.weeklyFirst);
        EXPECT_EQ(user->DailyChallengeProgress().size(), manager->DailyMissions().size());
        EXPECT_EQ(user->WeeklyChallengeProgress().size(), manager->WeeklyMissions().size());
        // Compares two booleans, so the one line checks both that "42" survives within a period
        // and that it is gone after a rollover.
        EXPECT_EQ(Daily(0).Progress == "42", c.dailyProgressKept);
        EXPECT_FLOAT_EQ(manager->WeeklyBigReward().RewardAmount, c.weeklyBigReward);
        // Whatever happened to the clock, the running periods end at most one period from now.
        EXPECT_LE((user->DailyChallengeStart() - engine::Clock::Now()).TotalSeconds(), 0.0);
        EXPECT_LE((user->WeeklyChallengeStart() - engine::Clock::Now()).TotalSeconds(), 0.0);
    }
}

// The countdown moves on only when strictly more than the period has passed: at exactly 24 hours
// nothing changes, and one second later the index goes up. Loading differs, as a start saved
// exactly one week ago already rolls over there.
TEST_F(ChallengeManagerTest, CountdownAdvanceWaitsUntilThePeriodHasPassed) {
    Start();
    clock->Advance(engine::TimeSpan::FromHours(24));
    manager->GoToNextDailyChallenge();
    EXPECT_EQ(user->DailyChallengeIndex(), 0);
    clock->Advance(engine::TimeSpan::FromSeconds(1));
    manager->GoToNextDailyChallenge();
    EXPECT_EQ(user->DailyChallengeIndex(), 1);
    EXPECT_EQ(manager->DailyMissions().front().missionType, MissionType::GetNStarsDesign);
    EXPECT_FLOAT_EQ(manager->DailyBigReward().RewardAmount, 130.0f); // "30" + 100 x 1
    EXPECT_EQ(user->DailyChallengeProgress().size(), 1u);

    // 24 hours and one second have already gone by, so six days less one second brings the total
    // to exactly seven days.
    clock->Advance(engine::TimeSpan::FromHours(24 * 6) - engine::TimeSpan::FromSeconds(1));
    manager->GoToNextWeeklyChallenge(); // exactly seven days: the countdown waits
    EXPECT_EQ(user->WeeklyChallengeIndex(), 0);
    clock->Advance(engine::TimeSpan::FromSeconds(1));
    manager->GoToNextWeeklyChallenge();
    EXPECT_EQ(user->WeeklyChallengeIndex(), 1);
}

// With no sets there are no missions or progress entries, so index 0 is already out of range.
// Earning and claiming must cope with that, and the balance stays at the 500 that was added.
TEST_F(ChallengeManagerTest, AnEmptyListSuppliesNoSetAndNothingBreaks) {
    UseCatalogue(R"({"dailyChallenges": [], "weeklyChallenges": []})");
    engine::LogCapture capture;
    Start();
    EXPECT_TRUE(manager->DailyMissions().empty());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no Daily challenges"));
    user->AddCurrency(500);
    manager->OnDailyChallengeClaimButtonPressed(0);
    manager->OnDailyChallengeBigRewardClaimButtonPressed();
    EXPECT_FLOAT_EQ(user->CurrentCurrency(), 500.0f);
}

TEST_F(ChallengeManagerTest, MissionsProgressFinishOnceAndPayTheirClaims) {
    std::vector<int> levels(UserData::MissionTypeCount, 0);
    // Level 2 scales the catalogue's values by 1 + 2: the goal becomes 100 x 3 = 300 and the
    // reward 20 x 3 = 60.
    levels[static_cast<int>(MissionType::MakeXMoneyInADay)] = 2;
    user->SetChallengeLevels(levels);
    Start();
    EXPECT_FLOAT_EQ(Daily(0).TargetGoal, 300.0f);
    EXPECT_EQ(Daily(0).RewardValue, "60");
    EXPECT_FLOAT_EQ(Weekly(1).TargetGoal, 50.0f);
    // This mission is at level 0, yet its reward is not the catalogue's "10": the expected 60
    // equals that 10 plus the goal of 50.
    EXPECT_EQ(Weekly(1).RewardValue, "60");

    engine::LogCapture capture;
    manager->OnDailyChallengeClaimButtonPressed(0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Claim button pressed on an unfinished Daily Challenge."));

    // Stops half a unit short of the goal of 300 and then lands on it exactly, which shows that
    // fractions are kept in the progress text and that reaching the goal is enough.
    user->AddCurrency(299.5f);
    EXPECT_EQ(Daily(0).Progress, "299.5");
    EXPECT_FALSE(Daily(0).Finished);
    user->AddCurrency(0.5f);
    EXPECT_TRUE(Daily(0).Finished);
    EXPECT_EQ(user->ChallengeLevels()[static_cast<int>(MissionType::MakeXMoneyInADay)], 3);
    EXPECT_EQ(Weekly(0).Progress, "1"); // a finished mission counts toward the weekly one
    EXPECT_EQ(manager->UnclaimedCount(), 1);

    // Of the three presses, only the first pays. The second finds the reward already claimed and
    // the third names a mission that does not exist.
    const float before = user->CurrentCurrency();
    manager->OnDailyChallengeClaimButtonPressed(0);
    manager->OnDailyChallengeClaimButtonPressed(0);
    manager->OnDailyChallengeClaimButtonPressed(9);
    EXPECT_FLOAT_EQ(user->CurrentCurrency(), before + 60.0f);
    EXPECT_TRUE(Daily(0).RewardClaimed);
    // The claim's own currency gain does not count the finished mission again.
    EXPECT_EQ(Weekly(0).Progress, "1");

    // Two levels finish the shoes mission; that is the second finished mission of the week.
    manager->OnLevelCompleted(ShoeA(), nullptr, 3);
    EXPECT_FALSE(Daily(1).Finished);
    manager->OnLevelCompleted(ShoeA(), nullptr, 3);
    EXPECT_TRUE(Daily(1).Finished);
    EXPECT_TRUE(Weekly(0).Finished);
    EXPECT_EQ(Weekly(0).Progress, "2");
}

// The daily and weekly big rewards keep separate claimed flags. Claiming one must not mark the
// other, and a daily rollover must clear only the daily flag.
TEST_F(ChallengeManagerTest, BigRewardsPayOncePerPeriodEachOnItsOwn) {
    user->SetWeeklyChallengeIndex(2); // wraps to W0: "50" + 100 x 2
    Start();
    EXPECT_FLOAT_EQ(manager->WeeklyBigReward().RewardAmount, 250.0f);
    const float start = user->CurrentCurrency();
    manager->OnDailyChallengeBigRewardClaimButtonPressed(); // missions unfinished: not offered
    EXPECT_FLOAT_EQ(user->CurrentCurrency(), start);

    // At level 0 the goals of D0 are 100 currency and two shoes, so these three calls finish the
    // whole daily set and make its big reward claimable.
    user->AddCurrency(100);
    manager->OnLevelCompleted(ShoeA(), nullptr, 3);
    manager->OnLevelCompleted(ShoeA(), nullptr, 3);
    // Read after the missions are finished, so the difference checked below is the big reward
    // alone: 50 + 100 x 0, paid once for two presses.
    const float earned = user->CurrentCurrency();
    manager->OnDailyChallengeBigRewardClaimButtonPressed();
    manager->OnDailyChallengeBigRewardClaimButtonPressed();
    EXPECT_FLOAT_EQ(user->CurrentCurrency(), earned + 50.0f);
    EXPECT_TRUE(user->DailyChallengeBigRewardClaimed());
    EXPECT_FALSE(user->WeeklyChallengeBigRewardClaimed());
    EXPECT_EQ(user->DailyBigRewardLevels()[1], 1);

    // The next day's big reward can be claimed again; the week's is still its own.
    clock->Advance(engine::TimeSpan::FromHours(25));
    manager->LoadChallenges(true);
    EXPECT_FALSE(user->DailyChallengeBigRewardClaimed());
    EXPECT_EQ(manager->ClaimCount(), 1);
}

TEST_F(ChallengeManagerTest, RewardTextThatIsNotANumberPaysNothing) {
    user->SetDailyChallengeIndex(2);
    engine::LogCapture capture;
    Start();
    EXPECT_EQ(Daily(0).RewardValue, "lots");
    // The index part is still paid when the base cannot be read: 0 + 100 x 2 = 200.
    EXPECT_FLOAT_EQ(manager->DailyBigReward().RewardAmount, 200.0f); // unreadable base counts 0
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "'many' is not a number"));
    // The player needs a balance before spending. The 50 spent then meets the goal of the spending
    // mission exactly.
    user->AddCurrency(100);
    user->SpendCurrency(50);
    ASSERT_TRUE(Daily(0).Finished);
    const float before = user->CurrentCurrency();
    manager->OnDailyChallengeClaimButtonPressed(0);
    EXPECT_FLOAT_EQ(user->CurrentCurrency(), before);
    // The claim is used up even though it paid nothing, so the mission does not stay claimable for
    // ever.
    EXPECT_TRUE(Daily(0).RewardClaimed);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "'lots' is not a number"));
}

// A locale whose decimal point is a comma, as many players' devices have.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_F(ChallengeManagerTest, NumberTextsStayInvariantUnderAnyLocale) {
    // The new locale owns the facet and deletes it with its last reference. Because this locale
    // has no name, the C library's locale stays as it was, so the test covers C++ streams and not
    // printf or strtof.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    Start();
    // 12.5 and 0.25 have exact binary forms, so the expected texts hold no rounding error.
    user->AddCurrency(12.5f);
    EXPECT_EQ(Daily(0).Progress, "12.5");
    user->AddCurrency(0.25f);
    EXPECT_EQ(Daily(0).Progress, "12.75");
    // The global locale outlives the test, so it must be put back. The checks above are non-fatal,
    // so a failed one still reaches this line.
    std::locale::global(previous);
}

// The flag has to be cleared before Start. The 1000 earned would otherwise finish the 100-currency
// mission of D0.
TEST_F(ChallengeManagerTest, NothingHappensWithTheFlagOff) {
    Vantorra::Analytics::ABTestingManager::Instance()->SetChallenges(false);
    Start();
    EXPECT_FALSE(manager->Initialized());
    user->AddCurrency(1000);
    manager->OnLevelCompleted(ShoeA(), nullptr, 5);
    EXPECT_TRUE(manager->DailyMissions().empty());
}

TEST(ChallengeDataTest, ProgressFractionIsNeverNaN) {
    struct Case {
        MissionType type;
        const char* progress;
        bool finished;
        float goal;
        float expected;
    };
    // The fraction is not clamped: 450 of 200 gives 2.25 and -3 of 5 gives -0.6. Empty or
    // unreadable text counts as 0. MakeNShoes ignores its partial count and gives 0 until
    // finished, then 1. A goal of zero or less gives 1, which avoids dividing 0 by 0.
    const Case cases[] = {
        {MissionType::MakeXMoneyInADay, "50", false, 200, 0.25f},
        {MissionType::MakeXMoneyInADay, "450", false, 200, 2.25f},
        {MissionType::GetNStarsDesign, "-3", false, 5, -0.6f},
        {MissionType::UnlockNShoes, "", false, 2, 0.0f},
        {MissionType::UnlockNShoes, "lots", false, 2, 0.0f},
        {MissionType::MakeNShoes, "1", false, 2, 0.0f},
        {MissionType::MakeNShoes, "1", true, 2, 1.0f},
        {MissionType::MakeXMoneyInAnHour, "0", false, 0, 1.0f},
        {MissionType::SpendXInShop, "7", false, -1, 1.0f},
    };
    for (const Case& c : cases) {
        ChallengeData mission;
        mission.missionType = c.type;
        ChallengeProgressData entry;
        entry.Progress = c.progress;
        entry.Finished = c.finished;
        const float fraction = mission.CalculateProgress(entry, c.goal);
        EXPECT_FALSE(std::isnan(fraction)) << c.progress;
        EXPECT_FLOAT_EQ(fraction, c.expected) << c.progress << " of " << c.goal;
    }
}

TEST(ChallengeDataTest, TitlesAndRewardTexts) {
    struct Case {
        MissionType type;
        float goal;
        const char* title;
    };
    // Money keeps its fraction while a count drops it, so 2.5 shoes reads as 2. A goal of 1 gets
    // its own wording for some types, such as "a new shoe".
    const Case cases[] = {
        {MissionType::MakeXMoneyInADay, 12.5f, "Make $12.5 today"},
        {MissionType::ReachXMoney, 1000, "Reach $1000 in total"},
        {MissionType::UnlockNShoes, 1, "Unlock a new shoe"},
        {MissionType::UnlockNShoes, 2.5f, "Unlock 2 new shoes"},
        {MissionType::MakeNShoes, 1, "Make any 1 shoe design"},
        {MissionType::MakeNCustomShoes, 3, "Make 3 custom shoe designs"},
        {MissionType::GetNStarsDesign, 4, "Get a 4 star shoe design"},
        {MissionType::UnlockNewShoebox, 2, "Unlock 2 new shoeboxes"},
        {MissionType::CompleteNChallenges, 1, "Complete a challenge"},
        {MissionType::MakeShoesWorthXMoney, 60, "Make shoes worth $60"},
        {MissionType::None, 1, "No Title"},
    };
    for (const Case& c : cases) {
        ChallengeData mission;
        mission.missionType = c.type;
        EXPECT_EQ(mission.GetMissionTitle(c.goal), c.title);
    }
    ChallengeData money;
    money.missionType = MissionType::SpendXInShop;
    money.reward.rewardType = Vantorra::Data::ChallengeRewardType::FreeCurrency;
    ChallengeProgressData entry;
    entry.RewardValue = "60";
    EXPECT_EQ(money.GetRewardText(entry), "$60");
    EXPECT_EQ(money.GetDisplayableProgress(entry, 10), "$0");
    EXPECT_EQ(entry.Progress, "0");
    // The entry still holds "60", but for an accessory the text comes from the reward type and the
    // value is ignored.
    money.reward.rewardType = Vantorra::Data::ChallengeRewardType::ShoeboxAccessory;
    EXPECT_EQ(money.GetRewardText(entry), "Shoebox");
}

} // namespace
