/*
 * These tests check when the engine calls a component's hooks and when objects go away. Recorder
 * components append one line per hook to a shared journal, and a test drains it with Take() after
 * each change or Step(), so every comparison covers only what happened since the last drain.
 * Waking and enabling happen inside the call that causes them, while Start, Update and deferred
 * destruction need a Step(). Two further tests cover changing an Event's handlers while it is
 * being raised and removal by scope.
 */
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scene.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by all Recorder instances, so lines from different objects keep their relative order.
// SetUp clears it so that nothing left by one test reaches the next.
std::vector<std::string> journal;

class Recorder : public Behaviour {
public:
    void Awake() override { journal.push_back(GetName() + ".Awake"); }
    void OnEnable() override { journal.push_back(GetName() + ".OnEnable"); }
    void Start() override { journal.push_back(GetName() + ".Start"); }
    void Update() override { journal.push_back(GetName() + ".Update"); }
    void OnDisable() override { journal.push_back(GetName() + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(GetName() + ".OnDestroy"); }
};

// Only Update throws, so creating the object and adding the component succeed and the exception
// first appears inside Step().
class Thrower : public Behaviour {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        journal.clear();
    }
    // Returns the lines and empties the journal in one go. Calling it without using the result
    // discards setup noise.
    std::vector<std::string> Take() {
        auto copy = journal;
        journal.clear();
        return copy;
    }
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, HookOrderAcrossCreateActivateDeactivateDestroy) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable"}));
    // Awake and OnEnable already ran inside AddComponent; Start waits for the first frame and
    // comes just before the first Update.
    Step();
    EXPECT_EQ(Take(), (Lines{"A.Start", "A.Update"}));

    a->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"A.OnDisable"}));
    Step();
    EXPECT_TRUE(Take().empty());

    a->SetActive(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"A.OnEnable", "A.Update"})) << "Start runs only once";

    // Destroy only marks the object, so it still gets one more Update in the next frame before
    // OnDisable and OnDestroy, in that order.
    Object::Destroy(a);
    EXPECT_TRUE(Take().empty()) << "destroy is deferred";
    Step();
    EXPECT_EQ(Take(), (Lines{"A.Update", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, ActivatingParentWakesDescendantsAndReparentUnderInactiveParentDisables) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent->transform());
    child->AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty()) << "no Awake under an inactive parent";
    // The inactive parent affects only the hierarchy state; the child's own flag stays true, which
    // is why waking the parent is enough to wake the child.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"C.Awake", "C.OnEnable"}));

    GameObject* hidden = GameObject::Create("H");
    hidden->SetActive(false);
    // C is already awake and enabled, so moving it under an inactive parent yields OnDisable
    // alone. It has not seen a frame yet, so its Start is still pending.
    child->transform()->SetParent(hidden->transform());
    EXPECT_EQ(Take(), (Lines{"C.OnDisable"}));
    Step();
    EXPECT_TRUE(Take().empty()) << "no Start or Update while inactive";
    // Back at the root, C is enabled again without a second Awake, and the pending Start runs in
    // this frame.
    child->transform()->SetParent(nullptr);
    Step();
    EXPECT_EQ(Take(), (Lines{"C.OnEnable", "C.Start", "C.Update"}));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButDoesNotStart) {
    GameObject* go = GameObject::Create("D");
    {
        // Without the scope, AddComponent would run Awake and OnEnable at once, before
        // SetEnabled(false) could take effect. Waking happens when the scope closes, and by then
        // the behaviour is disabled, so only Awake runs.
        Scene::BuildScope scope(engine->GetScene());
        go->AddComponent<Recorder>()->SetEnabled(false);
        EXPECT_TRUE(Take().empty()) << "a build scope defers waking";
    }
    EXPECT_EQ(Take(), (Lines{"D.Awake"}));
    Step();
    EXPECT_TRUE(Take().empty());
    // The first enabling brings OnEnable, then the Start that was held back while the behaviour
    // was disabled.
    go->GetComponent<Recorder>()->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"D.OnEnable", "D.Start", "D.Update"}));
}

TEST_F(LifecycleTest, DeferredDestroyClearsRefsAtEndOfFrame) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    auto* recorder = child->AddComponent<Recorder>();
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> childRef(recorder);
    Take();
    Object::Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(childRef.Get(), nullptr);
    // Zero means both parent and child left the scene, and that the fixture adds no objects of its
    // own to the count.
    EXPECT_EQ(engine->GetScene().ObjectCount(), 0u);

    GameObject* other = GameObject::Create("O");
    Ref<GameObject> otherRef(other);
    // The immediate form clears the reference without a Step().
    Object::DestroyImmediate(other);
    EXPECT_FALSE(otherRef);
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedWithObjectNameAndFrameGoesOn) {
    GameObject::Create("Bad")->AddComponent<Thrower>();
    GameObject::Create("Good")->AddComponent<Recorder>();
    // Drops Good's Awake and OnEnable, so the final comparison holds only lines from the frame in
    // which Bad throws.
    Take();
    LogCapture capture;
    Step();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'Bad'"));
    EXPECT_EQ(Take(), (Lines{"Good.Start", "Good.Update"}));
}

TEST_F(LifecycleTest, SceneLoadKeepsOnlyRootObjectsMarkedKept) {
    GameObject* kept = GameObject::Create("Kept");
    GameObject* keptChild = GameObject::Create("KeptChild", kept->transform());
    GameObject* nested = GameObject::Create("Nested", keptChild->transform());
    // Nested still survives the load below, but only because it hangs under Kept, which is a root
    // and is marked.
    Object::DontDestroyOnLoad(nested); // not a root: ignored
    Object::DontDestroyOnLoad(kept);
    GameObject* dropped = GameObject::Create("Dropped");
    Ref<GameObject> keptRef(kept), droppedRef(dropped), nestedRef(nested);
    // The callback fills the new scene; Dropped is gone once Load returns, with no Step() needed.
    engine->GetScene().Load([](Scene&) { GameObject::Create("Fresh"); });
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(nestedRef);
    EXPECT_FALSE(droppedRef);
    EXPECT_NE(GameObject::Find("Fresh"), nullptr);
}

TEST_F(LifecycleTest, InstantiateWakesWholePrefabAfterBuild) {
    // "built" is written last in the builder, so finding it first in the journal proves that no
    // hook ran until the whole prefab existed. Root then wakes fully before Leaf.
    Prefabs::Register("TestPair", [](Transform* parent) {
        GameObject* root = GameObject::Create("Root", parent);
        root->AddComponent<Recorder>();
        GameObject* leaf = GameObject::Create("Leaf", root->transform());
        leaf->AddComponent<Recorder>();
        journal.push_back("built");
        return root;
    });
    GameObject* root = Instantiate("TestPair");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Take(), (Lines{"built", "Root.Awake", "Root.OnEnable", "Leaf.Awake", "Leaf.OnEnable"}));
    EXPECT_NE(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
    // The upward search starts at the object itself, so Leaf finds its own Recorder, not the one
    // on Root.
    EXPECT_EQ(root->transform()->Find("Leaf")->gameObject()->GetComponentInParent<Recorder>(),
              root->transform()->Find("Leaf")->gameObject()->GetComponent<Recorder>());
    // With Leaf inactive, passing false counts only Root's Recorder (1), while true counts both
    // (2).
    root->transform()->Find("Leaf")->gameObject()->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(false).size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    LogCapture capture;
    EXPECT_EQ(Instantiate("NoSuchPrefab"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "NoSuchPrefab"));
    // The registry is reached through static calls, so the entry would otherwise outlast this
    // test.
    Prefabs::Unregister("TestPair");
}

TEST(EventTest, HandlerRemovedDuringRaiseIsNotCalledAndAddedOneWaits) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared before the first handler so that the lambda can capture it by reference; it gets
    // its real value only when the second handler is added.
    EventToken second = 0;
    // Raise(1) records first1, removes the second handler before its turn and adds a "late"
    // handler that must wait. Raise(2) records first2 and then late2 from that handler, while the
    // one added during this raise waits again.
    event.Add([&](int v) {
        calls.push_back("first" + std::to_string(v));
        event.Remove(second);
        event.Add([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    second = event.Add([&](int v) { calls.push_back("second" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1"}));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls.front(), "first2");
    EXPECT_EQ(calls[1], "late2");
}

TEST(EventTest, SubscriptionRemovesOnScopeExit) {
    Event<> event;
    int count = 0;
    {
        // The subscription's destructor removes the handler at the closing brace, so the second
        // Raise leaves count at 1. The event is declared outside and outlives it.
        Subscription sub(event, [&] { ++count; });
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(event.Empty());
}

} // namespace
