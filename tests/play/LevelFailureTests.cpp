// How the level flow behaves when content or the disk lets it down, and when a stage is left halfway.

#include "tests/play/LevelFlowFixture.h"

#include "game/play/BoxingStateController.h"
#include "game/play/PaintingStateController.h"
#include "game/play/SectionSelector.h"
#include "game/play/SelfCenteredBrush.h"
#include "game/play/Shoe.h"
#include "game/state/GameManager.h"
#include "game/state/NormalLevelData.h"
#include "game/state/UserData.h"
#include "framework/Utils/PlayerNotice.h"

#include "engine/core/Prefabs.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace leveltest {
namespace {

using engine::LogLevel;

// SetUp registers the template under this key, the broken level refers to it, and TearDown removes
// it again, so all three have to use the same constant.
constexpr const char* NoShoeTemplate = "test/PaintingTemplateWithoutShoe";

// Adds a level whose painting template resolves to a bare object with no components. The broken
// level and design exist only in memory, so tests pass them straight to LoadLevel; the fixture's
// Load looks its records up by id in the catalogue and would not find them.
class LevelFailureTest : public LevelFlowFixture {
protected:
    void SetUp() override {
        LevelFlowFixture::SetUp();
        // The creator succeeds and returns a real object, so the load gets past instantiation and
        // fails at the search for the shoe. Registration goes through a static call and not
        // through the scene, which is why TearDown has to undo it.
        engine::Prefabs::Register(NoShoeTemplate, [](engine::Transform* parent) {
            return engine::GameObject::Create("Broken shoe", parent);
        });
        brokenLevel = std::make_shared<Vantorra::Data::NormalLevelData>();
        brokenLevel->SetId("Broken_Level");
        brokenLevel->paintingPrefab = NoShoeTemplate;
        brokenDesign = std::make_shared<Vantorra::Data::DesignData>();
        brokenDesign->SetId("Design1");
    }
    void TearDown() override {
        engine::Prefabs::Unregister(NoShoeTemplate);
        LevelFlowFixture::TearDown();
    }

    // A folder in the place of a texture file: nothing can be written or moved onto that name.
    void BlockFile(const std::string& name) { std::filesystem::create_directories(dataFolder / name); }

    // LoadLevel is given raw pointers, so these members keep the records alive for the whole test.
    std::shared_ptr<Vantorra::Data::NormalLevelData> brokenLevel;
    std::shared_ptr<Vantorra::Data::DesignData> brokenDesign;
};

// A load that fails halfway must leave no shoe, no active stage, no selection handler and no stray
// object behind. The state is checked straight after the call, the clean-up of the container only
// after some frames.
TEST_F(LevelFailureTest, ATemplateWithoutAShoeEndsTheLoadWithAnErrorAndNoStage) {
    engine::LogCapture capture;
    bool returnQueued = false;
    level->LoadLevel(brokenLevel.get(), brokenDesign.get());
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "Level Broken_Level has a PaintingPrefab with no Shoe script on the root"));
    EXPECT_EQ(level->CurrentShoe(), nullptr);
    // An empty optional means that none of the painting, lacing and boxing controllers is active,
    // so the painting stage has been closed again or was not left open.
    EXPECT_EQ(ActiveStage(), std::nullopt);
    EXPECT_FALSE(rig.sectionSelector->isPaintingState);
    EXPECT_FALSE(rig.brush->IsListeningToSelection());
    // The way back to the store is queued for the dispatcher, not taken inside the game manager's load.
    dispatcher->QueueAction([&] { returnQueued = true; });
    Step(3);
    EXPECT_TRUE(returnQueued);
    EXPECT_EQ(level->paintableShoeContainer->childCount(), 0) << "the unusable object is not left in the level";

    // Submitting or skipping what never loaded stays harmless.
    level->FinishPainting();
    // Both calls run with no current shoe. The 40 frames leave room for any delayed work they
    // might have started, and a rating of -1 shows that nothing was scored; an unpainted but
    // submitted design gets 0 instead.
    level->SkipLevel();
    Step(40);
    EXPECT_EQ(level->CurrentShoeRating(), -1);
}

// A failed load must not poison the next one. The Step in between lets work queued by the failure
// run first, so the good level is loaded on top of whatever that work leaves.
TEST_F(LevelFailureTest, AGoodLevelLoadsNormallyAfterABrokenOne) {
    engine::LogCapture quiet;
    level->LoadLevel(brokenLevel.get(), brokenDesign.get());
    Step();
    Load("Shoe_Runner");
    EXPECT_NE(level->CurrentShoe(), nullptr);
    EXPECT_EQ(ActiveStage(), GameState::Painting);
    EXPECT_TRUE(rig.brush->IsListeningToSelection());
}

TEST_F(LevelFailureTest, AnUnknownTemplateNameIsReportedWithTheLevel) {
    engine::LogCapture capture;
    // Unlike NoShoeTemplate, this name is not registered by the fixture, so the failure comes
    // before there is an object to inspect. The check looks for the level id alone and leaves the
    // rest of the wording free.
    brokenLevel->paintingPrefab = "prefabs/shoes/NoSuchShoe";
    level->LoadLevel(brokenLevel.get(), brokenDesign.get());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Broken_Level"));
    EXPECT_EQ(ActiveStage(), std::nullopt);
}

TEST_F(LevelFailureTest, AFailedCaptureIsReportedAndNoMissingFileIsHandedOn) {
    engine::LogCapture capture;
    // The folder has to be there before Submit, because the capture writes its temporary files
    // during the frames that Submit steps through.
    BlockFile(LevelManager::TempMetallicDesignName);
    Load("Shoe_Runner");
    Submit();
    // A failure must end the saving state as well, since StartBoxing waits while a capture is in
    // progress.
    EXPECT_FALSE(level->IsSavingTextures());
    EXPECT_FALSE(level->LastCaptureSucceeded());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "design textures could not be saved"));
    // Only the metallic name is blocked, yet the albedo name is empty too: one failed texture
    // invalidates the whole captured set.
    EXPECT_TRUE(level->CurrentShoeDesignTextures().AlbedoFilePath.empty());

    level->FinishLacing();
    level->StartBoxing();
    Step();
    EXPECT_FALSE(level->LastCommitSucceeded());
    const Vantorra::Game::SavedShoeTexturePaths& names = level->CurrentShoeDesignTextures();
    // Each recorded name must be either empty or backed by a file. Which of the other two textures
    // survive is left open; the metallic one has to be empty, because its capture could not be
    // written.
    for (const std::string* name : {&names.AlbedoFilePath, &names.MetallicFilePath, &names.NormalFilePath})
        EXPECT_TRUE(name->empty() || DataFileExists(*name)) << "recorded name without a file: " << *name;
    EXPECT_TRUE(names.MetallicFilePath.empty());
}

// The capture succeeds here and the later move to the final names fails. The order matters: Submit
// writes the three temporary files first, and only then is one final name blocked.
TEST_F(LevelFailureTest, ACommitOntoAnUnwritableNameKeepsOnlyTheNamesThatWereMoved) {
    engine::LogCapture capture;
    Load("Shoe_Runner");
    Submit();
    ASSERT_TRUE(level->LastCaptureSucceeded());
    // Final names are built from level id, design id and a suffix, so Shoe_Runner with Design1
    // gives Shoe_Runner_Design1_Normal.png for the normal map.
    BlockFile("Shoe_Runner_Design1_Normal.png");
    // The commit reports failure although two of its three moves worked. Those two are not rolled
    // back: albedo and metallic keep their final names, and only the normal name is cleared.
    EXPECT_FALSE(level->CommitShoeDesign());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "could not commit CurrentDesign_Normal.png"));
    const Vantorra::Game::SavedShoeTexturePaths& names = level->CurrentShoeDesignTextures();
    EXPECT_EQ(names.AlbedoFilePath, "Shoe_Runner_Design1.png");
    EXPECT_EQ(names.MetallicFilePath, "Shoe_Runner_Design1_Metallic.png");
    EXPECT_TRUE(names.NormalFilePath.empty());
}

TEST_F(LevelFailureTest, SkipLevelRecordsNothingWhenTheCaptureFailed) {
    engine::LogCapture capture;
    BlockFile(LevelManager::TempDesignName);
    Load("Shoe_Runner");
    level->SkipLevel();
    // Skipping spreads its work over several frames, so the result is read after a second of game
    // time.
    StepSeconds(1.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "not recorded"));
    // The blocked name was the albedo one, so the metallic texture could have been written. Its
    // absence under the final name shows that the commit was passed over as a whole.
    EXPECT_FALSE(DataFileExists("Shoe_Runner_Design1_Metallic.png"));
}

TEST_F(LevelFailureTest, StartBoxingRightAfterSubmissionWaitsForTheCapture) {
    engine::LogCapture quiet;
    Load("Shoe_SlipOn");
    // The two calls are made directly because Submit would also step five frames, enough for the
    // capture to finish before StartBoxing is reached.
    level->PreFinishPainting();
    level->FinishPainting();
    ASSERT_TRUE(level->IsSavingTextures());
    level->StartBoxing();
    // The repeated call arrives while the first is still waiting and must not queue a second
    // entry; the event count at the end proves it, going from 0 to exactly 1.
    level->StartBoxing();
    EXPECT_FALSE(level->IsActiveState(GameState::Boxing)) << "nothing is committed before the files exist";
    EXPECT_EQ(std::count(events.begin(), events.end(), "StartBoxing"), 0);
    Step(6);
    EXPECT_TRUE(level->IsActiveState(GameState::Boxing));
    EXPECT_TRUE(level->LastCommitSucceeded());
    EXPECT_TRUE(DataFileExists("Shoe_SlipOn_Design1.png"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "StartBoxing"), 1) << "two continues enter boxing once";
}

TEST_F(LevelFailureTest, LeavingTheLevelWhilePaintingRemovesTheBrushsSelectionHandler) {
    Load("Shoe_Runner");
    ASSERT_TRUE(rig.brush->IsListeningToSelection());
    // Counted while the brush is listening, so its handler is included. The event is static and
    // does not go away with the level object, so a handler that is not removed would stay
    // registered.
    const std::size_t handlers = Vantorra::Game::SectionSelector::OnSectionSelectionChanged.Count();
    rig.level->SetActive(false);
    EXPECT_FALSE(rig.brush->IsListeningToSelection());
    EXPECT_EQ(Vantorra::Game::SectionSelector::OnSectionSelectionChanged.Count(), handlers - 1);
    EXPECT_FALSE(rig.sectionSelector->isPaintingState);

    // Coming back to a level listens again, once.
    rig.level->SetActive(true);
    // Loading twice in a row checks that the second load does not subscribe again: the count
    // returns to the earlier value and not to one more.
    Load("Shoe_Runner");
    Load("Shoe_Runner");
    EXPECT_EQ(Vantorra::Game::SectionSelector::OnSectionSelectionChanged.Count(), handlers);
}

TEST_F(LevelFailureTest, ThePaintingControllerLetsGoOfTheBrushWhenItsStageEnds) {
    Load("Shoe_Runner");
    Vantorra::Game::PaintingStateController* painting = level->GetPaintingStateController();
    // The point is the centre of the 540 by 960 screen set up by the fixture. Press and pan are
    // both left unfinished, so ending the stage has two states to clear.
    painting->HandleLongPress(engine::Vector2(270, 480));
    painting->HandlePan();
    ASSERT_TRUE(painting->IsControlling());
    ASSERT_TRUE(rig.brush->IsControlled());
    level->PreFinishPainting();
    EXPECT_FALSE(painting->IsControlling());
    EXPECT_FALSE(painting->IsPanning());
    EXPECT_FALSE(rig.brush->IsControlled());

    // The next painting starts clean: a plain press is released by its own end.
    Load("Shoe_Runner");
    // A pan flag left over from the previous painting would show here, because the end of a press
    // keeps the brush while a pan is running.
    painting->HandleLongPress(engine::Vector2(270, 480));
    painting->HandlePressComplete();
    EXPECT_FALSE(painting->IsControlling());
}

struct PaintingGesture {
    const char* name;
    // Played in order; each entry has to be one of the four names compared in the test's loop,
    // since any other text is passed over without an error.
    std::vector<std::string> gestures;
    // Expected after the last gesture, for the controller and for the brush alike.
    bool controlling;
};

TEST_F(LevelFailureTest, PaintingGesturesTakeAndReleaseTheBrush) {
    // Press and pan each hold the brush, and it is released when neither remains. With LongPress,
    // Pan, PressComplete the pan still holds it, so the result is true; adding PanComplete makes
    // it false.
    const std::vector<PaintingGesture> cases = {
        {"long press", {"LongPress"}, true},
        {"press ended", {"LongPress", "PressComplete"}, false},
        {"press ended during a pan", {"LongPress", "Pan", "PressComplete"}, true},
        {"pan ended", {"LongPress", "Pan", "PressComplete", "PanComplete"}, false},
        {"pan alone", {"Pan"}, true},
    };
    Load("Shoe_Runner");
    Vantorra::Game::PaintingStateController* painting = level->GetPaintingStateController();
    for (const PaintingGesture& gesture : cases) {
        // Every case enters the painting stage afresh and leaves it at the end. Without that, the
        // first case, which ends with the brush still held, would carry over into the second.
        level->SetStateController(painting->gameObject());
        for (const std::string& g : gesture.gestures) {
            if (g == "LongPress") painting->HandleLongPress(engine::Vector2(10, 10));
            if (g == "Pan") painting->HandlePan();
            if (g == "PressComplete") painting->HandlePressComplete();
            if (g == "PanComplete") painting->HandlePanComplete();
        }
        EXPECT_EQ(painting->IsControlling(), gesture.controlling) << gesture.name;
        EXPECT_EQ(rig.brush->IsControlled(), gesture.controlling) << gesture.name;
        level->SetStateController(nullptr);
    }
}

TEST_F(LevelFailureTest, TheBoxingControllerDropsACarriedShoeWhenItsStageEnds) {
    engine::LogCapture quiet;
    Load("Shoe_Runner");
    Vantorra::Game::Shoe* shoe = level->CurrentShoe();
    shoe->LoadForBoxing();
    Vantorra::Game::BoxingStateController* boxing = level->boxingStateController.Get();
    // Switches the stage directly, without StartBoxing, which would commit the textures and
    // despawn the painted shoe this test wants to carry.
    level->SetStateController(boxing->gameObject());
    boxing->ControlShoe(shoe, engine::Vector2(100, 100));
    boxing->HandlePan(engine::Vector2(110, 100));
    ASSERT_EQ(boxing->CurrentControlledShoe(), shoe);
    ASSERT_TRUE(boxing->IsPanning());
    // Leaving the stage in the middle of a drag has to do what the end of the gesture would have
    // done: forget the shoe, clear the pan and release the shoe itself.
    level->SetStateController(nullptr);
    EXPECT_EQ(boxing->CurrentControlledShoe(), nullptr);
    EXPECT_FALSE(boxing->IsPanning());
    EXPECT_TRUE(shoe->shouldSendBoxedMessage()) << "the shoe was let go, not left hanging";
}

} // namespace
} // namespace leveltest

namespace leveltest {
namespace {

// Follows a failed capture through lacing and boxing to the point where a design would be
// recorded, and checks both the saved data and the message shown to the player.
TEST_F(LevelFailureTest, ADesignWhoseFilesCouldNotBeWrittenIsNotRecordedAndThePlayerIsTold) {
    engine::LogCapture capture;
    auto* game = engine::GameObject::Create("GameManager")->AddComponent<Vantorra::Game::GameManager>();
    game->userData = engine::GameObject::Create("UserData")->AddComponent<Vantorra::Game::UserData>();
    std::vector<std::string> notices;
    // Declared after the vector and therefore destroyed before it, which matters because the
    // handler holds the vector by reference.
    const engine::Subscription told(Kestrion::Utils::PlayerNotice::OnNotice,
                                    [&](const std::string& text) { notices.push_back(text); });
    // As on a full disk: the metallic capture cannot be written.
    BlockFile(LevelManager::TempMetallicDesignName);
    Load("Shoe_Runner");
    Submit();
    ASSERT_FALSE(level->LastCaptureSucceeded());
    level->FinishLacing();
    level->StartBoxing();
    Step();
    level->FinishBoxing();
    Step();
    EXPECT_EQ(game->userData->GetCompletedDesignCount(), 0) << "no design without its files";
    // Exactly one notice is expected although the flow passes several steps after the failed
    // write. It is an ASSERT because the next lines read the first element.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("could not be stored"), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find(LevelManager::TempMetallicDesignName), std::string::npos)
        << "the file and the reason are named: " << notices[0];
}

} // namespace
} // namespace leveltest

namespace leveltest {
namespace {

// The new user data holds no record of the file already on disk, so the commit must move that file
// aside instead of overwriting it.
TEST_F(LevelFailureTest, AFirstDesignKeepsFilesOfASaveThatWasSetAside) {
    engine::LogCapture capture;
    auto* game = engine::GameObject::Create("GameManager")->AddComponent<Vantorra::Game::GameManager>();
    game->userData = engine::GameObject::Create("UserData")->AddComponent<Vantorra::Game::UserData>();
    // Left by the player's earlier save, which a fresh start no longer knows.
    { std::ofstream(dataFolder / "Shoe_Runner_Design1.png") << "the earlier design"; }
    Load("Shoe_Runner");
    Submit();
    ASSERT_TRUE(level->CommitShoeDesign());
    // Calling rfind with position 0 is a prefix test: it matches only names that begin with the
    // text, whatever follows the dash.
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder))
        if (entry.path().filename().string().rfind("Shoe_Runner_Design1.kept-", 0) == 0)
            kept.push_back(entry.path().filename().string());
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream in(dataFolder / kept[0]);
    // Comparing the content shows that the old file itself was renamed, and not that a new one was
    // written under the kept name.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the earlier design");
    EXPECT_TRUE(DataFileExists("Shoe_Runner_Design1.png")) << "the new design takes the name";
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "belongs to no recorded design"));
}

} // namespace
} // namespace leveltest
