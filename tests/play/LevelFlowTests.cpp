// The level's stage machine, its events and the rating at submission, on the real shoe templates.

#include "tests/play/LevelFlowFixture.h"

#include "game/play/PaintManager.h"
#include "game/state/PremiumPaintAccessoryData.h"
#include "game/play/SectionSelector.h"
#include "game/play/SelfCenteredBrush.h"
#include "game/play/Shoe.h"
#include "game/state/NormalLevelData.h"

#include "engine/core/Prefabs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <memory>

namespace leveltest {
namespace {

using engine::LogLevel;

// The stage events without the paint reports, which the shoe sends after every read-back of its
// counters, whatever the stage.
std::vector<std::string> StageEvents(const std::vector<std::string>& events) {
    // Order and repeats are kept, so an event raised twice still breaks a comparison.
    // StartPainting, PaintUpdated, FinishPainting becomes StartPainting, FinishPainting.
    std::vector<std::string> result;
    for (const std::string& name : events)
        if (name != "PaintUpdated") result.push_back(name);
    return result;
}

// One row of a stage table: what to call, and which stage must be active afterwards.
struct StageStep {
    // Has to match a key of the action map in the test exactly.
    const char* action;
    // An empty value means that no stage controller may be active.
    std::optional<GameState> expected;
};

struct StageCase {
    // Used both to load the level and as the suffix of the generated test name, so it may contain
    // only letters, digits and underscores.
    const char* levelId;
    std::vector<StageStep> steps;
};

class LevelStageTest : public LevelFlowFixture, public ::testing::WithParamInterface<StageCase> {};

// Plays the steps of one case on a single level without resetting in between, so each expected
// stage depends on the steps before it.
TEST_P(LevelStageTest, EachStepLeavesExactlyTheExpectedControllerActive) {
    const StageCase& stageCase = GetParam();
    // Each action brings the frames it needs: painting is finished with five frames for the
    // texture capture, and boxing gets one. Actions without a Step are expected to take effect
    // within the call.
    const std::map<std::string, std::function<void()>> actions = {
        {"LoadLevel", [&] { Load(stageCase.levelId); }},
        {"PreFinishPainting", [&] { level->PreFinishPainting(); }},
        {"FinishPainting", [&] { level->FinishPainting(); Step(5); }},
        {"FinishLacing", [&] { level->FinishLacing(); }},
        {"StartBoxing", [&] { level->StartBoxing(); Step(); }},
        {"DiscardAllPaint", [&] { level->DiscardAllPaint(); }},
    };
    for (const StageStep& step : stageCase.steps) {
        // An unknown action name makes at() throw, so a typing error in a table fails the test
        // instead of skipping a step.
        actions.at(step.action)();
        // ActiveStage also fails by itself when two controllers are active, so this one line
        // checks both which stage is active and that it is alone.
        EXPECT_EQ(ActiveStage(), step.expected) << stageCase.levelId << " after " << step.action;
    }
}

// Repeated actions are deliberate rows. PreFinishPainting turns Painting into no stage, changes
// nothing the second time, and leaves Lacing alone when it comes late; the final LoadLevel shows
// that a new level can start out of Boxing.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelStageTest,
    ::testing::Values(
        // A laced model goes through lacing; the lacing controller stays active on the design-complete
        // screen, and a second continue changes nothing.
        StageCase{"Shoe_Runner",
                  {{"LoadLevel", GameState::Painting},
                   {"DiscardAllPaint", GameState::Painting},
                   {"PreFinishPainting", std::nullopt},
                   {"PreFinishPainting", std::nullopt},
                   {"FinishPainting", GameState::Lacing},
                   {"FinishLacing", GameState::Lacing},
                   {"PreFinishPainting", GameState::Lacing},
                   {"StartBoxing", GameState::Boxing},
                   {"StartBoxing", GameState::Boxing},
                   {"LoadLevel", GameState::Painting}}},
        // A model without laces goes from submission straight to the design-complete screen.
        StageCase{"Shoe_SlipOn",
                  {{"LoadLevel", GameState::Painting},
                   {"PreFinishPainting", std::nullopt},
                   {"FinishPainting", std::nullopt},
                   {"StartBoxing", GameState::Boxing}}}),
    [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.levelId); });

TEST_F(LevelFlowFixture, StageEventsComeInTheOrderOfOneLevel) {
    engine::LogCapture quiet;
    Load("Shoe_Runner");
    // Reported by hand, so a paint event is certain to be present before submission without
    // waiting for the counters.
    level->OnShoePaintUpdated(0.5f);
    Submit();
    level->FinishLacing();
    level->StartBoxing();
    Step();
    level->FinishBoxing();
    level->OnBoxCompleteDisplayed();
    Step();
    EXPECT_EQ(StageEvents(events),
              (std::vector<std::string>{"StartPainting", "FinishPainting", "StartLacing", "FinishLacing", "StartBoxing",
                                        "FinishBoxing", "BoxComplete"}));
    // Only the first report is compared, because later ones may fall anywhere. If there were none,
    // find would return end() and the comparison would fail.
    const auto firstPaint = std::find(events.begin(), events.end(), "PaintUpdated");
    EXPECT_LT(firstPaint, std::find(events.begin(), events.end(), "FinishPainting"));
}

// Going from submission directly to boxing must not raise the lacing events as empty formalities;
// listeners see three events in all.
TEST_F(LevelFlowFixture, AShoeWithoutLacesRaisesNoLacingEvents) {
    engine::LogCapture quiet;
    Load("Shoe_SlipOn");
    Submit();
    level->StartBoxing();
    Step();
    EXPECT_EQ(StageEvents(events), (std::vector<std::string>{"StartPainting", "FinishPainting", "StartBoxing"}));
}

TEST_F(LevelFlowFixture, PaintingStartsWithItsControllerActiveBeforeTheShoeSpawns) {
    // Both flags start at the value the test rejects, so it also fails when the event is not
    // raised at all.
    bool paintingActiveAtRaise = false;
    bool shoeAtRaise = true;
    // The handler samples the level at the moment of the event. Checking after Load would be too
    // late, since the shoe exists by then.
    engine::Subscription probe(LevelManager::OnStartPainting, [&] {
        paintingActiveAtRaise = level->IsActiveState(GameState::Painting);
        shoeAtRaise = level->CurrentShoe() != nullptr;
    });
    Load("Shoe_Runner");
    EXPECT_TRUE(paintingActiveAtRaise);
    EXPECT_FALSE(shoeAtRaise);
    ASSERT_NE(level->CurrentShoe(), nullptr);
    EXPECT_EQ(level->CurrentShoe()->transform()->parent(), level->paintableShoeContainer.Get());
    EXPECT_TRUE(rig.sectionSelector->isPaintingState);
}

TEST_F(LevelFlowFixture, ANewLoadReplacesThePreviousShoe) {
    Load("Shoe_Runner");
    // Kept for comparison only; the object behind it may be gone after the second load.
    Vantorra::Game::Shoe* first = level->CurrentShoe();
    Load("Shoe_Court");
    EXPECT_NE(level->CurrentShoe(), first);
    // Counting shoes in the whole level hierarchy shows that the old one was removed and not
    // merely replaced as the current shoe.
    EXPECT_EQ(rig.level->GetComponentsInChildren<Vantorra::Game::Shoe>(true).size(), 1u);
}

TEST_F(LevelFlowFixture, AnUnpaintedGuidedDesignScoresItsDistanceToTheTargetsAndNoStars) {
    Load("Shoe_Runner", 0);
    StepSeconds(1.0f); // the counters' first read-back
    Submit();
    // Every texel uncounted is at distance 1 of its target: 1 - 1/sqrt(3).
    EXPECT_NEAR(level->CurrentShoeAccuracy(), 1.0f - 1.0f / std::sqrt(3.0f), 1e-3f);
    EXPECT_EQ(level->CurrentShoeRating(), 0);
    EXPECT_FLOAT_EQ(level->CurrentShoePercentagePainted(), 0.0f);
}

TEST_F(LevelFlowFixture, AFreeStyleDesignGetsAtLeastTheRankCStarsWhateverIsPainted) {
    // The rating may differ from run to run, so several submissions are checked against the range
    // 3 to 5 and not against one value.
    for (int run = 0; run < 5; ++run) {
        Load("Shoe_Runner", 1);
        // Guards the assumption about the shipped catalogue: if the design at index 1 changed its
        // type, the star range would mean nothing.
        ASSERT_EQ(Design("Shoe_Runner", 1)->designType, Vantorra::Data::DesignType::FreeStyle);
        Submit();
        EXPECT_GE(level->CurrentShoeRating(), 3);
        EXPECT_LE(level->CurrentShoeRating(), 5);
    }
}

TEST_F(LevelFlowFixture, PremiumPaintIsRememberedUntilAllPaintIsDiscarded) {
    Load("Shoe_Runner");
    EXPECT_FALSE(level->HasUsedPremiumPaint());
    Vantorra::Game::PremiumPaintAccessoryData gold;
    rig.paintManager->PremiumPaintChosen(gold);
    // The flag is read after a paint report that follows the choice, so the sequence is choose,
    // paint, then check.
    level->OnShoePaintUpdated(0.1f);
    EXPECT_TRUE(level->HasUsedPremiumPaint());
    // Going back to a plain colour does not clear it; only discarding the paint does.
    rig.paintManager->SetDefaultPaintSettings();
    level->OnShoePaintUpdated(0.2f);
    EXPECT_TRUE(level->HasUsedPremiumPaint());
    level->DiscardAllPaint();
    EXPECT_FALSE(level->HasUsedPremiumPaint());
}

TEST_F(LevelFlowFixture, SubmissionWritesTheThreeTemporaryTexturesAndContinuingCommitsThem) {
    Load("Shoe_Runner");
    Submit();
    EXPECT_TRUE(level->LastCaptureSucceeded());
    // Until the commit, the recorded name refers to the temporary file; after boxing starts, the
    // same record holds the final names.
    EXPECT_EQ(level->CurrentShoeDesignTextures().AlbedoFilePath, LevelManager::TempDesignName);
    for (const std::string& name : {LevelManager::TempDesignName, LevelManager::TempMetallicDesignName,
                                    LevelManager::TempNormalDesignName})
        EXPECT_TRUE(DataFileExists(name)) << name;

    // Called from the lacing stage without FinishLacing. The capture finished during Submit, so
    // the commit can run at once.
    level->StartBoxing();
    Step();
    EXPECT_TRUE(level->LastCommitSucceeded());
    const Vantorra::Game::SavedShoeTexturePaths& names = level->CurrentShoeDesignTextures();
    EXPECT_EQ(names.AlbedoFilePath, "Shoe_Runner_Design1.png");
    EXPECT_EQ(names.MetallicFilePath, "Shoe_Runner_Design1_Metallic.png");
    EXPECT_EQ(names.NormalFilePath, "Shoe_Runner_Design1_Normal.png");
    for (const std::string* name : {&names.AlbedoFilePath, &names.MetallicFilePath, &names.NormalFilePath})
        EXPECT_TRUE(DataFileExists(*name)) << *name;
    // The temporary file is gone, so committing moves the textures and does not copy them.
    EXPECT_FALSE(DataFileExists(LevelManager::TempDesignName));
    EXPECT_EQ(level->CurrentShoe(), nullptr) << "the painted shoe is despawned when boxing starts";
}

TEST_F(LevelFlowFixture, AbandoningAtTheDesignCompleteScreenDeletesOnlyTheTemporaryAlbedo) {
    engine::LogCapture quiet;
    Load("Shoe_SlipOn");
    Submit();
    // Boxing was not started, so nothing has been committed and all three textures still carry
    // their temporary names when the shoe is discarded.
    level->DespawnShoe(false);
    level->DiscardShoe();
    EXPECT_FALSE(DataFileExists(LevelManager::TempDesignName));
    EXPECT_TRUE(DataFileExists(LevelManager::TempMetallicDesignName));
    EXPECT_TRUE(DataFileExists(LevelManager::TempNormalDesignName));
}

TEST_F(LevelFlowFixture, SkipLevelWithoutAShoeDoesNothing) {
    engine::LogCapture capture;
    level->SkipLevel();
    // A delayed skip would have time to run here; the missing temporary file then shows that no
    // capture was started.
    StepSeconds(1.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "currentShoe is null, so cannot skip the level"));
    EXPECT_FALSE(DataFileExists(LevelManager::TempDesignName));
}

TEST_F(LevelFlowFixture, StartBoxingWithoutAShoeLogsAndStillEntersBoxing) {
    engine::LogCapture capture;
    // With no shoe there is no capture to wait for, so the stage is active as soon as the call
    // returns and no Step is needed before the check.
    level->StartBoxing();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "currentShoe is null at StartBoxing"));
    EXPECT_EQ(ActiveStage(), GameState::Boxing);
}

} // namespace
} // namespace leveltest
