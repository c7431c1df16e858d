/*
 * Drives an Animator through a small hand-written state machine and checks states, blends, events,
 * parameters and the values its clips write to the scene. The fixture builds a parent with a child
 * named Body, attaches a message recorder and the animator, and parses the controller. Tests then
 * change parameters or call Play, advance time with Step, and read the state info back. Timing
 * expectations follow from the clip lengths in the JSON, so changing a length, key or event time
 * there means recalculating the numbers below.
 */
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Chosen to divide the controller's times evenly: the 0.2 s blend takes 4 steps and the 0.5 s Jump
// clip takes 10.
constexpr float kDt = 0.05f;

// Idle (looping, 1 s) --Trig_Jump, 0.2 s--> Jump (0.5 s, x 0 -> 1, event "Land" at 0.4)
// Jump --exit time 1, no blend--> Idle.  AnyState --Trig_Despawn--> Despawn (no self re-entry).
const char* kController = R"({
  "parameters": [
    {"name": "Trig_Jump", "type": "trigger"},
    {"name": "Trig_Despawn", "type": "trigger"},
    {"name": "IsOpen", "type": "bool", "default": true},
    {"name": "Count", "type": "int", "default": 2},
    {"name": "Blend", "type": "float", "default": 0.0}
  ],
  "layers": [{
    "name": "Base Layer",
    "entry": "Idle",
    "states": [
      {"name": "Idle", "clip": {"length": 1, "loop": true,
        "events": [{"time": 0.5, "function": "Tick", "int": 7}]}},
      {"name": "Jump", "clip": {"length": 0.5,
        "tracks": [{"path": "Body", "property": "localPosition",
                    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [1, 0, 0]}]}],
        "events": [{"time": 0.4, "function": "Land"}]}},
      {"name": "Despawn", "clip": {"length": 0.3,
        "tracks": [{"property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.3, "value": false, "interpolation": "constant"}]}]}},
      {"name": "Counting", "clip": {"length": 1}}
    ],
    "transitions": [
      {"from": "AnyState", "to": "Despawn", "canTransitionToSelf": false,
       "conditions": [{"parameter": "Trig_Despawn", "mode": "If"}]},
      {"from": "Idle", "to": "Jump", "duration": 0.2, "conditions": [{"parameter": "Trig_Jump", "mode": "If"}]},
      {"from": "Idle", "to": "Counting", "conditions": [{"parameter": "Count", "mode": "Greater", "threshold": 5}]},
      {"from": "Jump", "to": "Idle", "hasExitTime": true, "exitTime": 1}
    ]
  }]
})";

class AnimatorTest : public testsupport::SceneFixture {
protected:
    // The child must be called Body because the Jump track addresses it by that path, relative to
    // the object that holds the animator.
    void SetUp() override {
        SceneFixture::SetUp();
        root = GameObject::Create("Shoe");
        body = GameObject::Create("Body", root->transform());
        root->AddComponent<Receiver>();
        animator = root->AddComponent<Animator>();
        animator->SetController(AnimatorController::Parse(kController, "test.json"));
    }

    // Records animation events as strings in arrival order, so a test can check both how often and
    // with what argument they fired.
    struct Receiver : Component {
        std::vector<std::string> calls;
        void Awake() override {
            RegisterMessage("Land", [this](const MessageArg&) { calls.push_back("Land"); });
            // The event's "int" field arrives as the message argument; std::get<int> throws if the
            // argument holds another type. The value 7 is recorded as "Tick7".
            RegisterMessage("Tick", [this](const MessageArg& arg) {
                calls.push_back("Tick" + std::to_string(std::get<int>(arg)));
            });
        }
    };
    std::vector<std::string>& Calls() { return root->GetComponent<Receiver>()->calls; }
    // Accepts the bare state name or the name prefixed with its layer, as in "Base Layer.Idle".
    bool InState(const char* name) { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); }

    GameObject* root = nullptr;
    GameObject* body = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheEntryStateWithDefaults) {
    EXPECT_TRUE(InState("Idle"));
    EXPECT_TRUE(InState("Base Layer.Idle"));
    EXPECT_TRUE(animator->GetBool("IsOpen"));
    EXPECT_EQ(animator->GetInteger("Count"), 2);
    EXPECT_FALSE(animator->IsInTransition(0));
}

// The step that sees the trigger starts the blend at time zero, so four more steps are needed to
// finish 0.2 s. Until then the current state stays Idle and Jump is reported as the next one.
TEST_F(AnimatorTest, TriggerStartsATransitionThatEndsAfterItsDuration) {
    Step(2, kDt);
    animator->SetTrigger("Trig_Jump");
    Step(1, kDt);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(InState("Idle"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Jump"));
    EXPECT_FALSE(animator->GetBool("Trig_Jump")); // consumed
    Step(3, kDt);
    EXPECT_TRUE(animator->IsInTransition(0));
    Step(1, kDt); // 0.2 s after the transition began
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(InState("Jump"));
    // Jump's clock runs during the blend and is not reset when it ends: 0.2 s of a 0.5 s clip is
    // 0.4.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-4f);
    // A zero hash stands for "no next state" once the blend is over.
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, 0);
}

// The track moves x from 0 to 1 over 0.5 s, so 0.25 s gives 0.5. Idle has no track for Body, which
// is why the last written position stays after the return.
TEST_F(AnimatorTest, ExitTimeReturnsWhenTheClipEndsAndTheClipMovesTheChild) {
    animator->Play("Jump");
    Step(5, kDt); // 0.25 s
    EXPECT_NEAR(body->transform()->localPosition().x, 0.5f, 1e-4f);
    Step(4, kDt); // 0.45 s
    EXPECT_TRUE(InState("Jump"));
    Step(1, kDt); // 0.5 s: exit time 1 reached, no blend
    EXPECT_TRUE(InState("Idle"));
    EXPECT_NEAR(body->transform()->localPosition().x, 1.0f, 1e-4f); // left as the last frame wrote it
}

// Events are found by the interval a frame covers, not by landing on their exact time. The third
// step checks that the event is not repeated after Jump has been left.
TEST_F(AnimatorTest, EventFiresOnceWhenAFrameJumpsOverIt) {
    animator->Play("Jump");
    Step(1, 0.3f);
    EXPECT_TRUE(Calls().empty());
    Step(1, 0.3f); // 0.3 -> 0.6 passes 0.4 (and the clip's end: back to Idle)
    EXPECT_EQ(Calls(), std::vector<std::string>{"Land"});
    Step(1, 0.3f);
    EXPECT_EQ(Calls(), std::vector<std::string>{"Land"});
}

// Tick sits at 0.5 s in a 1 s loop, so it is due at 0.5, 1.5, 2.5 and 3.5. The last step covers
// two of these and must deliver both.
TEST_F(AnimatorTest, LoopingEventFiresOncePerPassWithItsArgument) {
    Step(1, 0.6f); // pass 1
    Step(1, 1.0f); // 0.6 -> 1.6: pass 2
    Step(1, 2.0f); // 1.6 -> 3.6: passes 3 and 4
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Tick7", "Tick7", "Tick7", "Tick7"}));
}

TEST_F(AnimatorTest, IntConditionAndHashes) {
    // The value must exceed the threshold of 5 under "Greater"; the default of 2 keeps this
    // transition closed in the other tests. The parameter is addressed by hash here instead of by
    // name.
    animator->SetInteger(Animator::StringToHash("Count"), 6);
    Step(1, kDt);
    EXPECT_TRUE(InState("Counting"));
}

TEST_F(AnimatorTest, AnyStateTransitionWithoutSelfReentryAndActiveTrack) {
    animator->SetTrigger("Trig_Despawn");
    Step(1, kDt);
    EXPECT_TRUE(InState("Despawn"));
    animator->SetTrigger("Trig_Despawn");
    // If the state were entered again, its time would be back at 0 rather than one step in.
    Step(1, kDt);
    EXPECT_TRUE(InState("Despawn"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, kDt / 0.3f, 1e-4f); // not restarted
    EXPECT_TRUE(animator->GetBool("Trig_Despawn")); // not consumed: no transition took it
    // Brings the clip to 0.35 s, past the constant key at 0.3 s that turns the object off.
    Step(6, kDt);
    EXPECT_FALSE(root->activeSelf()); // the clip switched its own object off
}

// By default, deactivation discards both parameters and state. The checks run without a Step after
// reactivation, so the reset must already be visible then.
TEST_F(AnimatorTest, DeactivateAndReactivateStartsOver) {
    animator->SetBool("IsOpen", false);
    animator->SetInteger("Count", 4);
    animator->Play("Jump");
    Step(2, kDt);
    root->SetActive(false);
    Step(2, kDt);
    root->SetActive(true);
    EXPECT_TRUE(animator->GetBool("IsOpen"));
    EXPECT_EQ(animator->GetInteger("Count"), 2);
    EXPECT_TRUE(InState("Idle"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, KeepStateOnDisableCarriesOn) {
    animator->keepAnimatorStateOnDisable = true;
    animator->SetBool("IsOpen", false);
    animator->Play("Jump");
    Step(2, kDt);
    root->SetActive(false);
    Step(2, kDt); // not advanced while inactive
    root->SetActive(true);
    EXPECT_FALSE(animator->GetBool("IsOpen"));
    EXPECT_TRUE(InState("Jump"));
    // Two active steps are 0.1 s of 0.5 s, hence 0.2; counting the inactive steps too would give
    // 0.4.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
}

// At speed 2, two steps advance the clip by 0.2 s instead of 0.1 s, so normalized time is 0.4.
TEST_F(AnimatorTest, RebindResetsParametersAndSpeedScalesTime) {
    animator->SetBool("IsOpen", false);
    animator->Rebind();
    EXPECT_TRUE(animator->GetBool("IsOpen"));
    animator->speed = 2.0f;
    animator->Play("Jump");
    Step(2, kDt);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownParameterWarnsOnce) {
    LogCapture capture;
    animator->SetBool("Missing", true);
    animator->SetBool("Missing", true);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

// With time scale 0 the default mode stands still, while the unscaled mode advances by the full
// 0.1 s.
TEST_F(AnimatorTest, UnscaledModeIgnoresTimeScale) {
    Time::SetTimeScale(0.0f);
    animator->Play("Jump");
    Step(2, kDt);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    animator->updateMode = Animator::UpdateMode::UnscaledTime;
    Step(2, kDt);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
    // The time scale is static state, so it is put back before the test ends.
    Time::SetTimeScale(1.0f);
}

// Once root is destroyed, the fixture's pointers to it and its components must not be used, so the
// test goes on with a new object and animator.
TEST_F(AnimatorTest, DestroyedAnimatorStopsBeingStepped) {
    Object::Destroy(root);
    Step(3, kDt);
    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<Animator>();
    second->SetController(AnimatorController::Parse(kController, "test.json"));
    second->Play("Jump");
    Step(2, kDt);
    EXPECT_NEAR(second->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
}

// A float property registered the way UI modules register theirs, and a 1D blend over it.
struct Gauge : Component {
    float level = 0.0f;
};

TEST_F(AnimatorTest, RegisteredPropertiesBlendAndOverrideLayers) {
    // The two strings are the keys that the JSON tracks use in "component" and "property"; the
    // lambdas read and write the field.
    AnimatorPropertyRegistry::RegisterFloat<Gauge>(
        "Gauge", "level", [](Gauge& g) { return g.level; }, [](Gauge& g, float v) { g.level = v; });
    GameObject* go = GameObject::Create("Laces");
    auto* gauge = go->AddComponent<Gauge>();
    auto* laces = go->AddComponent<Animator>();
    laces->SetController(AnimatorController::Parse(R"({
      "parameters": [{"name": "Blend_LaceProgress", "type": "float"}],
      "layers": [
        {"states": [{"name": "Lace", "blend": {"parameter": "Blend_LaceProgress", "motions": [
            {"threshold": 0, "clip": {"tracks": [{"component": "Gauge", "property": "level", "keys": [{"time": 0, "value": 0}]}]}},
            {"threshold": 1, "clip": {"tracks": [{"component": "Gauge", "property": "level", "keys": [{"time": 0, "value": 10}]}]}}
        ]}}]},
        {"name": "Overlay", "weight": 0.5, "states": [{"name": "Up", "clip": {"tracks": [
            {"property": "localScale", "keys": [{"time": 0, "value": [3, 3, 3]}]}]}}]}
      ]})",
                                                   "laces.json"));
    // Lies between thresholds 0 and 1, so the clips' values 0 and 10 mix to 0.75 * 0 + 0.25 * 10 =
    // 2.5.
    laces->SetFloat("Blend_LaceProgress", 0.25f);
    Step(1, kDt);
    EXPECT_NEAR(gauge->level, 2.5f, 1e-4f);
    EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 1e-4f); // half way from 1 to 3
}

} // namespace
