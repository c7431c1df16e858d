// The --autoplay lacer against the real lacing screen: touches it injects are routed to the event
// system the way the game's pointer input is, and the level must come out fully laced.

#include "tests/play/LacingFixture.h"

#include "app/LacingAutoplay.h"
#include "game/play/LacingStateController.h"

#include "engine/core/Event.h"

#include <gtest/gtest.h>

namespace lacingtest {
namespace {

using Vantorra::Game::LevelManager;

class LacingAutoplayTest : public LaceUpScreenFixture {
protected:
    /// One frame: the lacer's touches, then the first touch handed to the event system.
    void DriverFrame(app::LacingAutoplay& lacer) {
        input.BeginFrame(clock += Frame);
        lacer.RunFrame(*engine);
        const engine::Input& snapshot = input.Snapshot();
        if (snapshot.TouchCount() > 0) {
            const engine::Touch& touch = snapshot.GetTouch(0);
            const bool down =
                touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
            eventSystem->ProcessPointer(0, engine::Vector2(touch.position.x, touch.position.y), down);
            if (!down) eventSystem->RemovePointer(0);
        }
        Step(1, Frame);
    }
};

TEST_F(LacingAutoplayTest, LacesEveryEyeletAndLiftsOnlyInTheLacingStage) {
    LacesController* laces = BuildShoe();
    Step();
    app::LacingAutoplay lacer;
    int finishes = 0;
    engine::Subscription counting(LevelManager::OnFinishLacing, [&finishes](auto*, auto*) { ++finishes; });

    // Outside lacing the lacer leaves the finger alone, even with the markers showing.
    OpenAndWaitForMarkers(laces);
    for (int i = 0; i < 30; ++i)
        DriverFrame(lacer);
    EXPECT_EQ(input.Snapshot().TouchCount(), 0);
    EXPECT_EQ(laces->CurrentEyeletOrder(), 0);

    level->SetStateController(level->lacingStateController->gameObject());
    for (int i = 0; i < 60 * 20 && finishes == 0; ++i)
        DriverFrame(lacer);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(laces->HasLacedUp());
    for (int i = 0; i < 5; ++i)
        DriverFrame(lacer);
    EXPECT_EQ(input.Snapshot().TouchCount(), 0) << "the finger is lifted once the lace is done";
}

} // namespace
} // namespace lacingtest
