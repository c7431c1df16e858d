// The lacing screen with scripted pointer events: refusing bad data, placing the markers, the drag's
// progress, moving the markers on, finishing the stage once, and the finger always ending the drag.

#include "tests/play/LacingFixture.h"

#include "ui/InGameScreen.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace lacingtest {
namespace {

using Vantorra::Game::LevelManager;

// Extends the lacing fixture with a built shoe and a count of how often the finish event is
// raised, so tests can tell one finish from two.
class LaceUpScreenTest : public LaceUpScreenFixture {
protected:
    void SetUp() override {
        LaceUpScreenFixture::SetUp();
        finishes.emplace(LevelManager::OnFinishLacing, [this](auto*, auto*) { ++finishCount; });
        laces = BuildShoe();
        Step();
    }
    void TearDown() override {
        // The handler captures this and the event is static, so the subscription ends before the
        // rest of the fixture is taken down.
        finishes.reset();
        LaceUpScreenFixture::TearDown();
    }

    /// Holds the finger still long enough for every running tween to end.
    void Hold() { StepFrames(0.6f); }

    LacesController* laces = nullptr;
    int finishCount = 0;
    std::optional<engine::Subscription> finishes;
};

TEST_F(LaceUpScreenTest, LoadRefusesMissingDataOrController) {
    EXPECT_THROW(screen->Load(nullptr, true), std::invalid_argument);
    try {
        screen->Load(std::make_shared<Vantorra::LaceUpScreenData>(), true);
        FAIL() << "data without a controller was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "No LacesController present in provided data.");
    }
    // A refused load must leave the screen closed, not half opened.
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

TEST_F(LaceUpScreenTest, ScreenPointsMapToTheParentRectangleFromTheCanvasTopLeft) {
    struct Case {
        engine::Vector2 screenPoint;
        float scale;
        engine::Vector2 canvasSize;
        engine::Vector2 anchorMax;
        engine::Vector2 expected;
    };
    // The expected values are the point divided by the scale, less the canvas height in y, plus (1
    // - anchorMax) times the canvas size. For the scaled canvas, (540, 960) / 2 is (270, 480), and
    // 480 - 960 gives y = -480. For the centred parent, (540, -960) plus half of (1080, 1920) is
    // (1080, 0).
    const std::vector<Case> cases{
        {{0, 1920}, 1.0f, {1080, 1920}, {1, 1}, {0, 0}},           // top-left corner
        {{540, 960}, 1.0f, {1080, 1920}, {1, 1}, {540, -960}},     // centre
        {{540, 960}, 2.0f, {540, 960}, {1, 1}, {270, -480}},       // scaled canvas
        {{540, 960}, 1.0f, {1080, 1920}, {0.5f, 0.5f}, {1080, 0}}, // parent anchored at its centre
        {{1080, 0}, 1.0f, {1080, 1920}, {0, 0}, {2160, 0}},        // parent anchored bottom-left
    };
    for (const Case& c : cases) {
        const engine::Vector2 p =
            LaceUpScreen::ScreenToRect(c.screenPoint, c.scale, c.canvasSize, c.anchorMax);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
    }
}

TEST_F(LaceUpScreenTest, DragProgressFollowsTheSquaredDistancesToBothMarkers) {
    const engine::Vector2 current(100, -200);
    const engine::Vector2 next(300, -200);
    auto along = [&](float t) { return engine::Vector2::LerpUnclamped(current, next, t); };
    // The share of the step is the squared distance to the current marker over the sum of both
    // squared distances, with the markers one unit apart in t. At 0.25 that is 0.0625 / 0.625 =
    // 0.1.
    auto fraction = [](float t) { return t * t / (t * t + (1 - t) * (1 - t)); };
    struct Case {
        const char* where;
        float t;
        int step;
        float expected;
    };
    // With 8 eyelets there are 7 steps, so progress is (step + fraction) / 7; a quarter of the way
    // in step 3 gives 3.1 / 7. Beyond the ends the fraction turns back: 4 / 5 = 0.8 at t = 2 and 1
    // / 5 = 0.2 at t = -1. The last case exceeds 1 because the result is not clamped.
    const std::vector<Case> cases{
        {"at the current marker", 0.0f, 0, 0.0f},
        {"at the next marker", 1.0f, 0, 1.0f / 7.0f},
        {"halfway", 0.5f, 2, 2.5f / 7.0f},
        {"a quarter of the way", 0.25f, 3, (3.0f + fraction(0.25f)) / 7.0f},
        {"past the next marker", 2.0f, 1, (1.0f + 0.8f) / 7.0f},
        {"behind the current marker", -1.0f, 1, (1.0f + 0.2f) / 7.0f},
        {"at the last eyelet, still dragging", 1.0f, 7, 8.0f / 7.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LaceUpScreen::DragProgress(along(c.t), current, next, c.step, 8), c.expected, 1e-5f)
            << c.where;
    // Two markers on the same spot under the finger keep the lace at its step.
    EXPECT_FLOAT_EQ(LaceUpScreen::DragProgress(current, current, current, 3, 8), 3.0f / 7.0f);
}

TEST_F(LaceUpScreenTest, MarkersAppearAfterTheOpenDelayOverTheCurrentAndNextEyelets) {
    auto data = std::make_shared<Vantorra::LaceUpScreenData>();
    data->LacesController = laces;
    screen->Load(data, true);
    EXPECT_TRUE(screen->IsActiveView());
    // The two waits bracket the opening delay: no markers at 0.9 s, three at 1.1 s.
    StepFrames(0.9f);
    EXPECT_TRUE(screen->Indicators().empty());
    StepFrames(0.2f);
    ASSERT_EQ(screen->Indicators().size(), 3u);

    EyeletIndicator* current = screen->CurrentIndicator();
    EyeletIndicator* next = screen->NextIndicator();
    ASSERT_NE(current, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(current->IsSpawned && current->IsCurrent);
    EXPECT_TRUE(next->IsSpawned && !next->IsCurrent);
    // The third marker is a spare, kept inactive until the markers move on.
    EXPECT_FALSE(screen->Indicators()[2]->IsSpawned);
    EXPECT_FALSE(screen->Indicators()[2]->gameObject()->activeSelf());

    for (const auto& [marker, eyelet] :
         {std::pair{current, laces->CurrentEyelet()}, std::pair{next, laces->NextEyelet()}}) {
        // The expected place is worked out without WorldToRect: project the eyelet to pixels, then
        // convert with the canvas values. Comparing anchoredPosition with TargetPos shows that the
        // marker already stands at its place and is not sliding in.
        const engine::Vector3 pixel = camera->WorldToScreenPoint(eyelet->position());
        const engine::Vector2 expected = LaceUpScreen::ScreenToRect(
            {pixel.x, pixel.y}, canvas->scaleFactor(), canvas->rectTransform()->sizeDelta(), {1, 1});
        EXPECT_NEAR(marker->TargetPos.x, expected.x, 1e-3f);
        EXPECT_NEAR(marker->TargetPos.y, expected.y, 1e-3f);
        EXPECT_EQ(marker->RectTransform()->anchoredPosition(), marker->TargetPos);
    }
}

TEST_F(LaceUpScreenTest, DraggingBetweenMarkersPullsTheLaceAndLiftingLetsItGoBack) {
    OpenAndWaitForMarkers(laces);
    const engine::Vector2 from = ScreenOf(screen->CurrentIndicator());
    const engine::Vector2 to = ScreenOf(screen->NextIndicator());

    Press(from);
    // A short move of 5 percent first turns the press into a drag; the test then stops half-way,
    // short of the next marker, so no eyelet is laced.
    MoveTo(engine::Vector2::Lerp(from, to, 0.05f), 2);
    ASSERT_TRUE(screen->IsDragging());
    MoveTo(engine::Vector2::Lerp(from, to, 0.5f));
    // The lace follows the finger over time, so it is given a while to settle at 0.5 / 7, about
    // 0.071.
    Hold();
    EXPECT_NEAR(LaceParameter(), 0.5f / 7.0f, 2e-3f);
    EXPECT_EQ(laces->CurrentEyeletOrder(), 0);

    Lift();
    EXPECT_FALSE(screen->IsDragging());
    // After 0.25 s the lace is still on its way back and at 0.55 s it has arrived, so it returns
    // gradually and does not jump.
    StepFrames(0.25f);
    EXPECT_GT(LaceParameter(), 0.0f);
    StepFrames(0.3f);
    EXPECT_NEAR(LaceParameter(), 0.0f, 1e-5f);
}

TEST_F(LaceUpScreenTest, ReachingTheNextMarkerLacesItAndMovesTheMarkersOn) {
    OpenAndWaitForMarkers(laces);
    EyeletIndicator* first = screen->CurrentIndicator();
    EyeletIndicator* second = screen->NextIndicator();
    Press(ScreenOf(first));
    // Reaching the second marker laces during the move itself; no release is needed. The markers
    // then change roles: second becomes current and the spare becomes next.
    MoveTo(ScreenOf(second));

    EXPECT_EQ(laces->CurrentEyeletOrder(), 1);
    EXPECT_TRUE(screen->IsDragging()) << "the drag stays in force after an eyelet";
    EXPECT_EQ(screen->CurrentIndicator(), second);
    EXPECT_TRUE(second->IsCurrent);
    EXPECT_FALSE(first->IsCurrent);
    ASSERT_NE(screen->NextIndicator(), nullptr);
    EXPECT_NE(screen->NextIndicator(), first) << "a marker on its way out is not handed out again";
    EXPECT_TRUE(screen->NextIndicator()->IsSpawned);
    EXPECT_EQ(screen->NextIndicator()->TargetPos, screen->WorldToRect(laces->NextEyelet()->position()));

    // The old marker stays spawned until its despawn animation ends, then goes inactive.
    EXPECT_TRUE(first->IsSpawned);
    StepFrames(0.5f);
    EXPECT_FALSE(first->IsSpawned);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(screen->Indicators().size(), 3u) << "three markers are enough while they are reused";

    Hold();
    EXPECT_NEAR(LaceParameter(), 1.0f / 7.0f, 2e-3f);
}

TEST_F(LaceUpScreenTest, LacingEveryEyeletFinishesTheStageOnceAndClearsTheMarkers) {
    OpenAndWaitForMarkers(laces);
    LaceAll();
    ASSERT_TRUE(laces->HasLacedUp());
    // The eyelets are done but the stage is not: completion is pending, and the finish event is
    // held back for a delay.
    EXPECT_TRUE(screen->IsCompleting());
    EXPECT_EQ(finishCount, 0);

    // A marker still fading out after the last eyelet may be entered again; it changes nothing.
    if (EyeletIndicator* last = screen->NextIndicator()) screen->OnPointerEnterTarget(last);
    // The last eyelet was reached at most 8 frames ago; the stage ends half a second after it.
    StepFrames(0.3f);
    EXPECT_EQ(finishCount, 0);
    StepFrames(0.25f);
    EXPECT_EQ(finishCount, 1);
    EXPECT_TRUE(screen->Indicators().empty());
    // A further second shows that neither the delay nor the repeated entry raises the event again.
    StepFrames(1.0f);
    EXPECT_EQ(finishCount, 1);
    EXPECT_FALSE(screen->gameObject()->activeSelf()) << "the level manager closes the screen";
    EXPECT_TRUE(hud->IsActiveView());
    // The finger is still down, but the closed screen no longer drags: the lace settles fully laced.
    EXPECT_FALSE(screen->IsDragging());
    Lift();
    Hold();
    EXPECT_FLOAT_EQ(LaceParameter(), 1.0f);
}

TEST_F(LaceUpScreenTest, TheFirstEyeletLocksTheLacesAndTurnsTheHudOff) {
    engine::CanvasGroup* hudCanvas = nullptr;
    {
        engine::LogCapture quiet; // a bare HUD lacks its trays and says so when it wakes
        // Locals are destroyed in reverse order, so the build scope ends while the log capture is
        // still active.
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        engine::GameObject* object = engine::GameObject::Create("InGameScreen", ui->transform());
        object->AddComponent<engine::RectTransform>();
        hudCanvas = object->AddComponent<engine::CanvasGroup>();
        auto* inGame = object->AddComponent<Vantorra::UI::InGameScreen>();
        inGame->screenCanvas = hudCanvas;
        ui->inGameScreen = inGame;
    }
    // Switched on explicitly, so that the false at the end can be traced to the first eyelet.
    hudCanvas->SetInteractable(true);
    OpenAndWaitForMarkers(laces);
    EXPECT_TRUE(laces->CanChangeMaterial());
    Press(ScreenOf(screen->CurrentIndicator()));
    MoveTo(ScreenOf(screen->NextIndicator()));
    ASSERT_EQ(laces->CurrentEyeletOrder(), 1);
    EXPECT_FALSE(laces->CanChangeMaterial());
    EXPECT_FALSE(hudCanvas->interactable());
}

TEST_F(LaceUpScreenTest, OnlyTheNextMarkerDuringADragLacesAnEyelet) {
    OpenAndWaitForMarkers(laces);
    EyeletIndicator* first = screen->CurrentIndicator();
    EyeletIndicator* second = screen->NextIndicator();

    screen->OnPointerEnterTarget(second); // no drag yet
    EXPECT_EQ(laces->CurrentEyeletOrder(), 0);

    Press(ScreenOf(first));
    MoveTo(ScreenOf(second));
    ASSERT_EQ(laces->CurrentEyeletOrder(), 1);
    ASSERT_TRUE(first->IsDespawning());

    // Back over the marker that is fading out, then the current one and a spare: none of them laces.
    MoveTo(ScreenOf(first));
    screen->OnPointerEnterTarget(first);
    screen->OnPointerEnterTarget(second);
    // Entering the next marker would lace it, so if the third marker has that role null is passed
    // instead, and the call must accept it.
    screen->OnPointerEnterTarget(
        screen->Indicators()[2].Get() == screen->NextIndicator() ? nullptr : screen->Indicators()[2].Get());
    EXPECT_EQ(laces->CurrentEyeletOrder(), 1);
}

TEST_F(LaceUpScreenTest, LiftingEndsTheDragEvenWhenTheMarkerItBeganOnIsGone) {
    struct Case {
        const char* what;
        bool tellEventSystem;
    };
    // In the second case the event system does not hear about the lift; the screen then has to
    // notice by itself that the finger is up.
    for (const Case& c : {Case{"release reaches the event system", true}, Case{"release is lost", false}}) {
        SCOPED_TRACE(c.what);
        OpenAndWaitForMarkers(laces);
        Press(ScreenOf(screen->CurrentIndicator()));
        MoveTo(ScreenOf(screen->NextIndicator()));
        ASSERT_EQ(laces->CurrentEyeletOrder(), 1);
        StepFrames(0.5f); // the marker the drag began on has despawned and switched off
        ASSERT_TRUE(screen->IsDragging());

        Lift(c.tellEventSystem);
        EXPECT_FALSE(screen->IsDragging());
        Hold();
        // The lace goes back to the eyelet already reached, 1 / 7, and not to the start.
        EXPECT_NEAR(LaceParameter(), 1.0f / 7.0f, 1e-4f);
        if (!c.tellEventSystem) eventSystem->RemovePointer(0);
        // The cases share one shoe, so the next one needs the lacing back at eyelet 0 for its
        // check of order 1 to hold.
        laces->ResetLace();
    }
}

} // namespace
} // namespace lacingtest
