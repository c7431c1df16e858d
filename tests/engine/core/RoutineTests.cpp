/*
 * These tests check on which frame a coroutine resumes and what ends it. Host supplies small
 * routines that leave marks or count ticks; a test starts one with StartCoroutine, which runs it
 * at once up to its first yield, and then advances frames with Step(). Stopping by handle,
 * deactivating or destroying the owner and throwing each end a routine, while disabling the
 * behaviour does not.
 */
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "tests/support/SceneFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Host : public Behaviour {
public:
    std::vector<std::string> marks;
    bool flag = false;

    // Both parameters are taken by value because they are moved into the coroutine frame; a
    // reference could dangle once the routine is suspended. One mark means it is waiting, two mean
    // it has resumed.
    Routine Waiter(Yield wait, std::string label) {
        marks.push_back(label + ":begin@" + std::to_string(Time::frameCount()));
        co_yield std::move(wait);
        marks.push_back(label + ":end@" + std::to_string(Time::frameCount()));
    }
    Routine Inner() {
        marks.push_back("inner:begin");
        co_yield nullptr;
        marks.push_back("inner:end");
    }
    Routine Outer() {
        // Yielding a Routine runs it as a nested one, and Outer goes on only after Inner has
        // finished.
        co_yield Inner();
        marks.push_back("outer:after");
    }
    Routine Forever() {
        while (true) {
            // Counted before the yield, so starting the routine already adds one tick and each
            // later frame adds another.
            ++ticks;
            co_yield nullptr;
        }
    }
    Routine Throws() {
        // Yielding first moves the exception out of StartCoroutine and into a later Step().
        co_yield nullptr;
        throw std::runtime_error("routine failed");
    }
    int ticks = 0;
};

class RoutineTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

struct WaitCase {
    const char* name;
    // Receives the host so that the Until and While predicates can read its flag each time they
    // are checked.
    std::function<Yield(Host&)> make;
    int framesUntilResume; // counted from the frame the routine was started in (frame 0 = before any Step)
};

TEST_F(RoutineTest, EachWaitResumesOnTheExpectedFrame) {
    // At 0.1 s a frame, 0.25 s has not passed after two frames (0.2) but has after three (0.3),
    // hence 3.
    const float dt = 0.1f;
    const std::vector<WaitCase> cases = {
        {"next frame", [](Host&) { return Wait::NextFrame(); }, 1},
        {"zero seconds still yields once", [](Host&) { return Wait::Seconds(0); }, 1},
        {"0.25 s at 0.1 s frames", [](Host&) { return Wait::Seconds(0.25f); }, 3},
        {"realtime 0.2 s", [](Host&) { return Wait::SecondsRealtime(0.2f); }, 2},
        {"until flag", [](Host& h) { return Wait::Until([&h] { return h.flag; }); }, 3},
        {"while not flag", [](Host& h) { return Wait::While([&h] { return !h.flag; }); }, 3},
    };
    for (const auto& c : cases) {
        host->marks.clear();
        host->flag = false;
        // The cases share one host and a running frame counter, so the result is a difference from
        // this start value.
        const auto startFrame = Time::frameCount();
        host->StartCoroutine(host->Waiter(c.make(*host), "w"));
        int resumedAfter = -1;
        // The limit of 10 frames turns a wait that never resumes into a failed comparison with -1
        // instead of an endless loop.
        for (int frame = 1; frame <= 10 && resumedAfter < 0; ++frame) {
            // Set before the third Step, so both flag conditions are met in frame 3.
            if (frame == 3) host->flag = true;
            engine->Step(dt);
            if (host->marks.size() == 2) resumedAfter = static_cast<int>(Time::frameCount() - startFrame);
        }
        EXPECT_EQ(resumedAfter, c.framesUntilResume) << c.name;
    }
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    Step();
    host->StartCoroutine(host->Waiter(Wait::EndOfFrame(), "eof"));
    EXPECT_EQ(host->marks.size(), 1u);
    Step();
    ASSERT_EQ(host->marks.size(), 2u);
    // The routine starts after frame 1, so the next end of frame it can meet is that of frame 2.
    EXPECT_EQ(host->marks[1], "eof:end@2");
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndCallerResumesAfterIt) {
    host->StartCoroutine(host->Outer());
    EXPECT_EQ(host->marks, (std::vector<std::string>{"inner:begin"}));
    Step();
    // Outer continues in the very frame in which Inner ends; no extra frame is lost between them.
    EXPECT_EQ(host->marks, (std::vector<std::string>{"inner:begin", "inner:end", "outer:after"}));
}

TEST_F(RoutineTest, StopByHandleStopAllAndDeactivation) {
    RoutineHandle h = host->StartCoroutine(host->Forever());
    EXPECT_TRUE(engine->Routines().IsRunning(h));
    Step(2);
    // One tick from starting plus two from the frames.
    EXPECT_EQ(host->ticks, 3);
    host->StopCoroutine(h);
    Step(2);
    EXPECT_EQ(host->ticks, 3);
    EXPECT_FALSE(engine->Routines().IsRunning(h));

    host->StartCoroutine(host->Forever());
    host->SetEnabled(false);
    Step();
    // The new routine adds one tick on start and one in the frame, taking 3 to 5.
    EXPECT_EQ(host->ticks, 5) << "disabling the behaviour does not stop its routines";
    host->gameObject()->SetActive(false);
    Step(3);
    EXPECT_EQ(host->ticks, 5) << "deactivating the object does";

    host->gameObject()->SetActive(true);
    host->StartCoroutine(host->Forever());
    host->StopAllCoroutines();
    Step();
    // Only the start of the new routine counts, taking 5 to 6. A 7 would mean that
    // StopAllCoroutines missed it or that reactivating had revived the old routine.
    EXPECT_EQ(host->ticks, 6);

    LogCapture capture;
    host->gameObject()->SetActive(false);
    // On an inactive object the start is refused: the handle tests false and an error is logged.
    EXPECT_FALSE(host->StartCoroutine(host->Forever()));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, DestroyedOwnerEndsRoutineAndThrowingRoutineIsLogged) {
    host->StartCoroutine(host->Forever());
    Object::Destroy(host->gameObject());
    Step(2);
    EXPECT_EQ(engine->Routines().RunningCount(), 0u);

    Host* other = GameObject::Create("Other")->AddComponent<Host>();
    LogCapture capture;
    other->StartCoroutine(other->Throws());
    // The routine throws in the first frame; the second shows that stepping still works
    // afterwards.
    Step(2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "routine failed"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'Other'"));
    EXPECT_EQ(engine->Routines().RunningCount(), 0u);
}

} // namespace
