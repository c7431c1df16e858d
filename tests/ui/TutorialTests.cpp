// The one-time hints on the built HUD and lacing layout, driven through a real level with a player
// state behind the game manager, stepped at a fixed 1/60 s.

#include "tests/play/LevelFlowFixture.h"
#include "tests/support/PlayerStateStatics.h"

#include "content/ui/InGameScreenLayout.h"
#include "content/ui/LayoutBlocks.h"
#include "content/ui/TutorialLayouts.h"
#include "framework/Save/SaveManager.h"
#include "framework/UI/ScreenManager.h"
#include "framework/UI/UIView.h"
#include "game/play/PaintManager.h"
#include "game/play/SectionSelector.h"
#include "game/play/SelfCenteredBrush.h"
#include "game/state/GameManager.h"
#include "game/state/UserData.h"
#include "ui/BoxingTutorialController.h"
#include "ui/CustomShoeTutorialController.h"
#include "ui/InGameScreen.h"
#include "ui/LacingTutorialController.h"
#include "ui/PaintingTutorialController.h"
#include "ui/TutorialStepIndicator.h"
#include "ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using namespace Vantorra;
// One frame at 60 per second, so stepping 0.5 s takes about 30 frames.
constexpr float Dt = 1.0f / 60.0f;

// Puts a player state and the real HUD around the level from LevelFlowFixture. Build makes one
// complete session; Restart and FreshStart replace it within a test, with the old preferences or
// with empty ones. After either of them, references into the earlier HUD are stale and have to be
// fetched again.
class TutorialTest : public leveltest::LevelFlowFixture {
protected:
    void SetUp() override {
        // The store is installed here and not in Build, so that Restart can build a new session on
        // the preferences the old one saved.
        engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPrefsStore>());
        Build();
    }
    void TearDown() override {
        LevelFlowFixture::TearDown();
        // Undoes the 540 x 960 size set by Build, so that tests run later in the same process
        // don't inherit it.
        engine::CanvasScreen::SetSize(1080, 1920);
        testsupport::ResetPlayerStateStatics();
    }

    // The game closed and opened again on the same saved preferences.
    void Restart() {
        // Calls the base version on purpose: this class's own TearDown would also reset the player
        // state statics, which a plain restart leaves as they are.
        LevelFlowFixture::TearDown();
        Build();
    }

    // A new player on a new install.
    void FreshStart() {
        // Differs from Restart in two ways: the player state statics are reset and an empty
        // preference store replaces the old one, so hints recorded as seen are forgotten.
        LevelFlowFixture::TearDown();
        testsupport::ResetPlayerStateStatics();
        engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPrefsStore>());
        Build();
    }

    // No A/B component: the game manager's start-up waits for one, so it never takes the player to
    // the store under the test.
    void Build() {
        // The old view belonged to the previous scene. Null makes CloseHud create a new one in the
        // scene built next.
        store = nullptr;
        LevelFlowFixture::SetUp();
        engine::CanvasScreen::SetSize(540, 960);
        {
            // New objects wake after this scope has closed, so references such as game->userData
            // can still be filled in within the block.
            engine::Scene::BuildScope scope(*engine::Scene::Current());
            engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
            game = engine::GameObject::Create("GameManager")->AddComponent<Game::GameManager>();
            user = engine::GameObject::Create("UserData")->AddComponent<Game::UserData>();
            game->userData = user;
            engine::GameObject* uiObject = engine::GameObject::Create("UIManager");
            uiObject->AddComponent<engine::RectTransform>();
            uiObject->AddComponent<engine::Canvas>();
            registry = uiObject->AddComponent<UI::UIManager>();
            screen = Content::InGameScreenLayout::BuildInto(*registry);
        }
        // Gives the new objects a few frames to wake and start before a test uses them.
        Step(3);
    }

    // Loads the same design into the HUD and into the level, then steps until the level is in its
    // painting state and the HUD has finished opening. The wait is capped at 300 frames, 5 s at
    // 1/60 s, so a level that never gets there fails the assertion instead of hanging.
    void StartLevel(std::size_t designIndex = 0) {
        UI::InGameScreenData data;
        data.DesignData = Design("Shoe_Runner", designIndex);
        screen->Load(data, false);
        Load("Shoe_Runner", designIndex);
        for (int i = 0; i < 300 && !(level->IsActiveState(leveltest::GameState::Painting) && screen->HasFinishedOpening());
             ++i)
            Step();
        ASSERT_TRUE(level->IsActiveState(leveltest::GameState::Painting));
    }

    // The HUD leaves the screen stack, as when the player goes back to the store.
    void CloseHud() {
        // The view to go to is made on first use and kept for the rest of the session. It starts
        // inactive, leaving it to the screen manager to show it.
        if (store == nullptr) {
            engine::Scene::BuildScope scope(*engine::Scene::Current());
            engine::GameObject* object = engine::GameObject::Create("StoreView", registry->ScreenManager()->transform());
            object->AddComponent<engine::RectTransform>();
            store = object->AddComponent<Kestrion::UI::UIView>();
            object->SetActive(false);
        }
        registry->ScreenManager()->GoToView(store);
        // The HUD takes some frames to close and is done when its object goes inactive. The wait
        // ends after 240 frames, 4 s, at the latest.
        for (int i = 0; i < 240 && screen->gameObject()->activeSelf(); ++i) Step();
        ASSERT_FALSE(screen->gameObject()->activeSelf());
    }

    bool Seen(const std::string& id) const {
        const auto& list = user->CompletedTutorials();
        return std::find(list.begin(), list.end(), id) != list.end();
    }
    // Tells whether the player can paint now. A missing selector counts as off, while a missing
    // brush is no obstacle: with the selector enabled and no brush the answer is true.
    bool BrushControlsOn() const {
        Game::SectionSelector* selector = level->sectionSelector.Get();
        Game::SelfCenteredBrush* brush = level->GetPaintManager()->Brush();
        return selector != nullptr && selector->enabled() && (brush == nullptr || brush->enabled());
    }
    UI::PaintingTutorialController& Painting() const { return *screen->paintingTutorial.Get(); }

    // These point into the current scene and are set again by Build. The store view is the
    // exception: it stays null until the first CloseHud.
    Game::GameManager* game = nullptr;
    Game::UserData* user = nullptr;
    UI::UIManager* registry = nullptr;
    UI::InGameScreen* screen = nullptr;
    Kestrion::UI::UIView* store = nullptr;
};

// The painting hint from the level's start to the first paint: what shows at each step.
TEST_F(TutorialTest, PaintingHintStepsFromPopupToRingToFadeOut) {
    StartLevel();
    UI::PaintingTutorialController& hint = Painting();
    ASSERT_TRUE(hint.IsActive());
    EXPECT_TRUE(Seen("PaintingTutorial")) << "recorded as soon as it starts";

    // One action and the state expected after it. An empty optional means that the item isn't
    // checked in that row, which differs from expecting false.
    struct Row {
        const char* what;
        std::function<void()> act;
        float seconds; // stepped after the action
        int step;
        bool active;
        bool popup;
        bool brush;
        std::optional<std::string> label;
        std::optional<std::string> clip;
        std::optional<bool> continueReady;
        std::optional<bool> ring;
    };
    // Insists that the button is ready before pressing it. The row for the late second press calls
    // Press directly, because there the button is expected to be off.
    auto press = [&] {
        ASSERT_TRUE(hint.continueButton->interactable());
        hint.continueButton->Press();
    };
    auto paint = [] { leveltest::LevelManager::OnPaintUpdated.Raise(0.05f); };
    // The times straddle the 2 s delay of the continue button: it is off after 0.5 s and on after
    // 0.5 + 1.7 = 2.2 s, and a press starts the same wait for the second step. Step indices count
    // from 0 and labels from 1, so index 1 goes with label "2".
    const Row rows[] = {
        {"popup, step 1", [] {}, 0.5f, 0, true, true, false, "1", "painting_step1", false, false},
        {"continue pops up after 2 s", [] {}, 1.7f, 0, true, true, false, "1", "painting_step1", true, false},
        {"step 2", press, 0.5f, 1, true, true, false, "2", "painting_step2", false, false},
        {"continue again", [] {}, 1.7f, 1, true, true, false, "2", "painting_step2", true, false},
        {"ring over the reference", press, 1.0f, 2, true, false, true, std::nullopt, std::nullopt, false, true},
        {"a late second press on the fading popup", [&] { hint.continueButton->Press(); }, 0.1f, 2, true, false, true,
         std::nullopt, std::nullopt, false, true},
        {"first paint ends it", paint, 1.0f, 3, false, false, true, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"later paint changes nothing", paint, 0.1f, 3, false, false, true, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt},
    };
    // The rows share one hint and continue from each other's state, so their order matters and
    // none can be run alone.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.act();
        StepSeconds(row.seconds, Dt);
        EXPECT_EQ(hint.StepIndex(), row.step);
        EXPECT_EQ(hint.IsActive(), row.active);
        EXPECT_EQ(hint.popupCanvas->gameObject()->activeInHierarchy(), row.popup);
        EXPECT_EQ(BrushControlsOn(), row.brush);
        if (row.label) {
            EXPECT_EQ(hint.currentStepLabel->text(), *row.label);
        }
        if (row.clip) {
            ASSERT_NE(hint.videoPlayer->clip(), nullptr);
            EXPECT_EQ(hint.videoPlayer->clip()->name(), *row.clip);
            EXPECT_TRUE(hint.videoPlayer->isPlaying());
            EXPECT_TRUE(hint.videoRenderer->enabled());
            // A dot is lit when its step number, written as text, equals the label: with label "2"
            // the dot of step 2 has the active sprite and the others the inactive one.
            for (const auto& dot : hint.stepIndicators)
                EXPECT_EQ(dot->indicatorImage->sprite(),
                          std::to_string(dot->step) == *row.label ? dot->activeSprite : dot->inactiveSprite);
        }
        if (row.continueReady) {
            EXPECT_EQ(hint.continueButton->interactable(), *row.continueReady);
            // The button's scale is checked while the popup shows: 1 when ready, 0 when not. Once
            // the popup has gone, its being off is enough.
            if (row.popup) {
                EXPECT_FLOAT_EQ(hint.continueButton->transform()->localScale().x, *row.continueReady ? 1.0f : 0.0f);
            }
        }
        if (row.ring) {
            EXPECT_EQ(hint.matchImage->gameObject()->activeInHierarchy(), *row.ring);
            if (*row.ring) {
                EXPECT_FLOAT_EQ(hint.matchImage->alpha(), 1.0f);
                const float scale = hint.matchImage->transform()->localScale().x;
                // The ring pulses between 1 and 1.08, so any value in that range is accepted, but
                // exactly 1 would mean that the pulse isn't running.
                EXPECT_GT(scale, 1.0f);
                EXPECT_LE(scale, 1.08f);
                EXPECT_FALSE(hint.videoRenderer->enabled());
            }
        }
    }
    // The last rows left the hint finished; what remains is to check that the canvas has faded,
    // lets input through and has shrunk the ring to nothing.
    EXPECT_FLOAT_EQ(hint.tutorialCanvas->alpha(), 0.0f);
    EXPECT_FALSE(hint.tutorialCanvas->interactable());
    EXPECT_FLOAT_EQ(hint.matchImage->transform()->localScale().x, 0.0f);
    EXPECT_FALSE(engine::DOTween::IsTweening(hint.matchImage->transform())) << "the pulse ends with the hint";
}

// Leaving the level while the popup holds the brush: the brush and selection come back, the clip
// stops and the ring's tweens die, in either popup step; the next level paints without the hint.
TEST_F(TutorialTest, LeavingDuringThePopupGivesTheBrushBack) {
    for (int pressed = 0; pressed < 2; ++pressed) {
        SCOPED_TRACE(pressed == 0 ? "step 1" : "step 2");
        // The first pass recorded the hint as seen, so without a new player the hint wouldn't
        // start in the second.
        if (pressed == 1) FreshStart();
        StartLevel();
        UI::PaintingTutorialController& hint = Painting();
        // Just over the 2 s after which the continue button becomes ready, so the second pass can
        // press it.
        StepSeconds(2.2f, Dt);
        if (pressed == 1) {
            hint.continueButton->Press();
            StepSeconds(0.5f, Dt);
        }
        ASSERT_TRUE(hint.IsActive());
        ASSERT_FALSE(BrushControlsOn());

        CloseHud(); // back to the store
        EXPECT_TRUE(BrushControlsOn());
        EXPECT_FALSE(hint.IsActive());
        EXPECT_FALSE(hint.videoPlayer->isPlaying());
        EXPECT_FALSE(engine::DOTween::IsTweening(hint.matchImage->transform()));
        EXPECT_FALSE(engine::DOTween::IsTweening(hint.continueButton->transform()));

        // Same session and same HUD object, so the hint reference is still valid. Design 1 shows
        // that the record covers the player and not a single design.
        StartLevel(1);
        EXPECT_FALSE(hint.IsActive()) << "seen already";
        EXPECT_FALSE(hint.tutorialCanvas->gameObject()->activeSelf());
        EXPECT_TRUE(BrushControlsOn());
    }
}

TEST_F(TutorialTest, SubmittingMidHintRemovesItsCanvasAtOnce) {
    StartLevel();
    UI::PaintingTutorialController& hint = Painting();
    ASSERT_TRUE(hint.tutorialCanvas->gameObject()->activeSelf());
    // No frame is stepped between this event and the checks, so the hint has to clear up inside
    // the event handler and can't leave it to a fade.
    leveltest::LevelManager::OnFinishPainting.Raise(nullptr, nullptr);
    EXPECT_FALSE(hint.tutorialCanvas->gameObject()->activeSelf());
    EXPECT_FALSE(hint.IsActive());
    EXPECT_TRUE(BrushControlsOn());
}

// Every hint is recorded as it starts, saved at once, and never shows again after a restart.
TEST_F(TutorialTest, EachHintShowsOnceAcrossASaveAndReload) {
    StartLevel();
    ASSERT_TRUE(Painting().IsActive());
    screen->StartBoxing();
    ASSERT_TRUE(screen->boxingTutorial->IsActive());
    EXPECT_TRUE(Seen("PaintingTutorial"));
    EXPECT_TRUE(Seen("BoxingTutorial"));

    // Replaces the HUD but not the preferences. The checks below go through Painting() and screen
    // again, so they read the new objects.
    Restart();
    EXPECT_TRUE(Seen("PaintingTutorial")) << "loaded from the save";
    EXPECT_TRUE(Seen("BoxingTutorial"));
    StartLevel();
    EXPECT_FALSE(Painting().IsActive());
    EXPECT_FALSE(Painting().tutorialCanvas->gameObject()->activeSelf());
    EXPECT_TRUE(BrushControlsOn());
    screen->StartBoxing();
    EXPECT_FALSE(screen->boxingTutorial->IsActive());
    // Time for a fade-in to show, if one had been started by mistake.
    StepSeconds(1.0f, Dt);
    EXPECT_FLOAT_EQ(screen->boxingTutorial->tutorialCanvas->alpha(), 0.0f);
}

// The boxing hint: the tapping hand over the box, the drag from the left shoe, the fade at the
// grab; the box-closed call afterwards does nothing; closing the screen kills the endless drag.
TEST_F(TutorialTest, BoxingHintStepsAndTheDragDiesWithTheScreen) {
    StartLevel();
    UI::BoxingTutorialController& hint = *screen->boxingTutorial.Get();
    // Values chosen by the test, so the expected path doesn't depend on the layout's own offsets.
    hint.shoeStartOffset = engine::Vector2(10, -20);
    hint.shoeMoveDistance = engine::Vector2(200, -100);
    screen->StartBoxing();
    ASSERT_TRUE(hint.IsActive());
    EXPECT_FALSE(hint.tutorialTextContainer->activeSelf());
    EXPECT_NEAR((hint.handRT->position() - hint.boxPosition->position()).magnitude(), 0.0f, 1e-3f);
    StepSeconds(0.7f, Dt);
    EXPECT_FLOAT_EQ(hint.tutorialCanvas->alpha(), 1.0f);
    EXPECT_FALSE(hint.tutorialCanvas->interactable());
    // The hand alternates between two looks, so the sprite seen now must differ from the one 0.5 s
    // later.
    const auto firstSprite = hint.handImage->sprite();
    StepSeconds(0.5f, Dt);
    EXPECT_NE(hint.handImage->sprite(), firstSprite) << "the hand taps";

    // The shoe's position has to be known before the next step, because the drag starts from the
    // spawn position worked out from it.
    screen->SetShoePosition(engine::Vector3(0, 0, 1.5f));
    screen->NextBoxingTutorialStep();
    const engine::Vector2 start = hint.ShoeSpawnPosition() + hint.shoeStartOffset;
    EXPECT_TRUE(hint.tutorialTextContainer->activeSelf());
    EXPECT_FALSE(hint.tutorialText->text().empty());
    EXPECT_EQ(hint.handImage->sprite(), hint.touchHandOn);
    // Checked before any frame is stepped: the hand jumps to the start of the drag and doesn't
    // travel there from the box.
    EXPECT_NEAR((hint.handRT->anchoredPosition() - start).magnitude(), 0.0f, 1e-3f);
    StepSeconds(1.0f, Dt);
    const engine::Vector2 halfway = hint.handRT->anchoredPosition();
    // The whole move (200, -100) is about 223.6 long. After 1 s the hand must be more than 20 from
    // the start but not yet at the end.
    EXPECT_GT((halfway - start).magnitude(), 20.0f);
    EXPECT_LT((halfway - start).magnitude(), hint.shoeMoveDistance.magnitude());
    const auto spriteWhileDragging = hint.handImage->sprite();
    StepSeconds(1.0f, Dt);
    EXPECT_EQ(hint.handImage->sprite(), spriteWhileDragging) << "no tapping during the drag";
    EXPECT_TRUE(engine::DOTween::IsTweening(hint.handRT.Get()));

    screen->NextBoxingTutorialStep(); // a shoe grabbed
    EXPECT_FALSE(hint.IsActive());
    StepSeconds(0.8f, Dt);
    EXPECT_FLOAT_EQ(hint.tutorialCanvas->alpha(), 0.0f);
    EXPECT_FALSE(engine::DOTween::IsTweening(hint.handRT.Get()));
    screen->NextBoxingTutorialStep(); // the box closed
    // The index went from 0 to 1 with the drag and to 2 with the grab; the third call must not
    // raise it to 3.
    EXPECT_EQ(hint.StepIndex(), 2);
}

TEST_F(TutorialTest, ClosingTheScreenMidDragKillsTheHandsTweens) {
    StartLevel();
    UI::BoxingTutorialController& hint = *screen->boxingTutorial.Get();
    screen->StartBoxing();
    screen->SetShoePosition(engine::Vector3(0, 0, 1.5f));
    screen->NextBoxingTutorialStep();
    StepSeconds(0.5f, Dt);
    ASSERT_TRUE(engine::DOTween::IsTweening(hint.handRT.Get()));
    // Here no shoe is grabbed, so closing the screen is what has to end the drag, which would
    // otherwise repeat without end.
    CloseHud();
    EXPECT_FALSE(engine::DOTween::IsTweening(hint.handRT.Get()));
    EXPECT_FALSE(hint.IsActive());
}

// The free-style hint shows for a design without a reference only.
TEST_F(TutorialTest, FreeStyleHintShowsForAFreeStyleDesignUntilContinued) {
    // Holds the index of the last free-style design, as the loop doesn't stop at the first match.
    // It stays empty when the level has none, and the test is then skipped after its guided half.
    std::optional<std::size_t> freeStyle;
    const auto& designs = Level("Shoe_Runner")->designs;
    for (std::size_t i = 0; i < designs.size(); ++i)
        if (designs[i]->designType == Data::DesignType::FreeStyle) freeStyle = i;
    UI::CustomShoeTutorialController& hint = *screen->customShoeTutorial.Get();
    StartLevel(0);
    EXPECT_FALSE(hint.IsActive()) << "guided design";
    EXPECT_FALSE(Seen("CustomShoeTutorial"));
    if (!freeStyle) GTEST_SKIP() << "no free-style design in the shipped first level";
    CloseHud();
    StartLevel(*freeStyle);
    // These assertions come before the one on the hint, so a failure shows whether the screen, the
    // design or the hint's own object was at fault.
    ASSERT_TRUE(screen->isActiveAndEnabled());
    ASSERT_EQ(level->CurrentDesignData()->designType, Data::DesignType::FreeStyle);
    ASSERT_TRUE(hint.isActiveAndEnabled());
    ASSERT_TRUE(hint.IsActive());
    EXPECT_TRUE(Seen("CustomShoeTutorial"));
    // The title must carry its rich-text colour tag; the wording itself is left open.
    EXPECT_NE(hint.tutorialTitleText->text().find("<color=#CE13CF>"), std::string::npos);
    EXPECT_FALSE(hint.tutorialDescText->text().empty());
    StepSeconds(1.0f, Dt);
    EXPECT_FLOAT_EQ(hint.popupCanvas->alpha(), 1.0f);
    hint.continueButton->Press();
    StepSeconds(1.0f, Dt);
    EXPECT_FALSE(hint.tutorialCanvas->gameObject()->activeSelf());
}

// The lacing hand: fades in, slides from the current marker to the next, pauses, starts over; the
// first lace move fades it out for good.
TEST_F(TutorialTest, LacingHintSlidesBetweenTheMarkersUntilTheLaceMoves) {
    UI::LacingTutorialController* hint = nullptr;
    {
        // The hint is built on its own under the UI root, so the test can choose the markers
        // without playing the level as far as lacing.
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        auto* rect = engine::GameObject::Create("LaceUp", registry->transform())->AddComponent<engine::RectTransform>();
        hint = Content::TutorialLayouts::BuildLacingTutorial(rect);
    }
    Step();
    const engine::Vector2 a(100, -500);
    const engine::Vector2 b(300, -700);
    hint->StartLacing(a, b);
    ASSERT_TRUE(hint->IsActive());
    EXPECT_TRUE(Seen("LacingTutorial"));
    struct Row {
        float at; // seconds since the start
        float alpha;
        engine::Vector2 hand;
    };
    // Traces one cycle: faded in by 0.5 s, at b by 1.5 s, still there at 2.4 s during the pause,
    // and back at a one frame after 2.5 s. The hand of the first row, (-1, -1), is a mark for not
    // checking the position.
    const Row rows[] = {{0.5f, 1.0f, engine::Vector2(-1, -1)}, {1.5f, 1.0f, b}, {2.4f, 1.0f, b}, {2.5f + Dt, 1.0f, a}};
    float elapsed = 0.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.at);
        // The times in the table count from the start, so only the difference is stepped: from 0.5
        // to 1.5 is 1 s.
        StepSeconds(row.at - elapsed, Dt);
        elapsed = row.at;
        EXPECT_NEAR(hint->lacingGroup->alpha(), row.alpha, 1e-3f);
        if (row.hand.x >= 0) {
            // A tolerance of 6 absorbs a frame's worth of movement; a and b are about 283 apart,
            // so they can't be confused.
            EXPECT_NEAR((hint->lacingHandImage->anchoredPosition() - row.hand).magnitude(), 0.0f, 6.0f);
        }
    }
    hint->LacesTouched();
    EXPECT_FALSE(hint->IsActive());
    StepSeconds(1.1f, Dt);
    EXPECT_FLOAT_EQ(hint->lacingGroup->alpha(), 0.0f);
    EXPECT_FALSE(engine::DOTween::IsTweening(hint->lacingHandImage.Get()));
    hint->StartLacing(a, b);
    EXPECT_FALSE(hint->IsActive()) << "shown once";
}

// A hint built without one of its references stops at wake with the message that names it, and
// then ignores its calls.
TEST_F(TutorialTest, MissingReferencesFailAtWakeWithTheirName) {
    struct Case {
        const char* field;
        std::function<void(UI::PaintingTutorialController&)> remove;
    };
    // The field name serves as the trace and as part of the expected message, so it must be
    // spelled exactly as the controller logs it.
    const Case cases[] = {
        {"popupCanvas", [](auto& t) { t.popupCanvas = nullptr; }},
        {"videoPlayer", [](auto& t) { t.videoPlayer = nullptr; }},
        {"firstStepVideo", [](auto& t) { t.firstStepVideo = nullptr; }},
        {"tutorialText", [](auto& t) { t.tutorialText = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A new capture per case, so an error logged for the previous field can't satisfy this
        // one.
        engine::LogCapture log;
        UI::PaintingTutorialController* broken = nullptr;
        {
            engine::Scene::BuildScope scope(*engine::Scene::Current());
            auto* rect = engine::GameObject::Create("Broken", registry->transform())->AddComponent<engine::RectTransform>();
            broken = Content::TutorialLayouts::BuildPaintingTutorial(rect, *rect);
            // Removed while the build scope is still open, before the hint wakes and checks its
            // references. After the block it would be too late for the wake check to notice.
            c.remove(*broken);
        }
        Step();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 std::string("No ") + c.field + " assigned to PaintingTutorialController object."));
        // The failed wake must leave the hint inert: a trigger may neither crash on the missing
        // reference nor make it active.
        broken->TriggerTutorial();
        EXPECT_FALSE(broken->IsActive());
    }

    engine::LogCapture log;
    {
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        auto* dot = engine::GameObject::Create("Dot")->AddComponent<UI::TutorialStepIndicator>();
        dot->indicatorImage = dot->gameObject()->AddComponent<engine::Image>();
        dot->activeSprite = Content::LayoutBlocks::Icon("pip_filled");
    }
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No activeSprite assigned to TutorialStepIndicator object."));
}

} // namespace
