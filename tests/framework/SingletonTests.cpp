/*
 * Checks the framework's helpers against a live scene: two kinds of singleton, the main-thread
 * dispatcher, the delay coroutine and recursive layers, and then the content library and colour
 * text without a scene. The two singletons differ in what a read does: MonoSingleton returns null
 * until a component has been added, while Singleton creates its object on first use. Small probe
 * classes record how often they were woken or initialised. Several results appear only after Step,
 * since destruction, queued actions and coroutines wait for the next frame.
 */
#include "engine/core/Log.h"
#include "framework/ColorUtils.h"
#include "framework/Data/ContentLibrary.h"
#include "framework/Data/ContentItem.h"
#include "framework/Utils/EngineUtils.h"
#include "framework/Utils/MainThreadDispatcher.h"
#include "framework/Utils/MonoSingleton.h"
#include "framework/Utils/Singleton.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using namespace Kestrion::Utils;

namespace Kestrion::Probe {
// Counts Init calls, to show that only the instance that wins is initialised.
class Managed : public MonoSingleton<Managed> {
public:
    int inits = 0;
    void Init() override { ++inits; }
};
class Lazy : public Singleton<Lazy> {};
// Reads its own instance while it wakes, as the publisher modules do when they register.
class SelfReading : public Singleton<SelfReading> {
public:
    // What Instance() returned during Awake; null or another object would mean that the instance
    // is registered too late.
    SelfReading* seenInAwake = nullptr;
    int awakes = 0;
    void Awake() override {
        ++awakes;
        seenInAwake = Instance();
    }
};
// A bystander placed on the losing object, to show that the object goes and not just the singleton
// component.
class Helper : public Behaviour {};
} // namespace Kestrion::Probe

namespace {

using Kestrion::Probe::Lazy;
using Kestrion::Probe::Managed;
using FrameworkTest = testsupport::SceneFixture;

TEST_F(FrameworkTest, MonoSingletonFirstWinsSecondObjectIsDestroyed) {
    EXPECT_EQ(Managed::Instance(), nullptr) << "reading creates nothing";
    EXPECT_EQ(engine->GetScene().ObjectCount(), 0u);
    Managed* first = GameObject::Create("First")->AddComponent<Managed>();
    GameObject* secondObject = GameObject::Create("Second");
    auto* helper = secondObject->AddComponent<Kestrion::Probe::Helper>();
    // A Ref turns false once its object is destroyed, where the raw pointer would dangle.
    Ref<Kestrion::Probe::Helper> helperRef(helper);
    Managed* second = secondObject->AddComponent<Managed>();
    EXPECT_EQ(Managed::Instance(), first);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(second->inits, 0);
    // The duplicate is still there to be read above; it goes during this frame.
    Step();
    EXPECT_FALSE(helperRef) << "the whole second object goes";

    Object::Destroy(first->gameObject());
    Step();
    EXPECT_EQ(Managed::Instance(), nullptr);
    // With the first one gone the place is free again, so a later component can take it.
    Managed* third = GameObject::Create("Third")->AddComponent<Managed>();
    EXPECT_EQ(Managed::Instance(), third);
}

TEST_F(FrameworkTest, MonoSingletonKeptOnLoadOnlyAtRootWithSwitchOn) {
    struct Case {
        bool underParent;
        bool keep;
        bool survives;
    };
    // The switch works only at the root: kept at the root, lost under a parent despite the switch,
    // and lost at the root without it.
    for (const Case& c : {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}}) {
        engine->GetScene().Clear();
        GameObject* parent = c.underParent ? GameObject::Create("Parent") : nullptr;
        GameObject* go = GameObject::Create("M", parent ? parent->transform() : nullptr);
        {
            // The switch can only be set once AddComponent has returned, so both happen inside one
            // build scope, which closes before the load.
            Scene::BuildScope scope(engine->GetScene());
            go->AddComponent<Managed>()->dontDestroyOnLoad = c.keep;
        }
        Ref<GameObject> ref(go);
        engine->GetScene().Load(nullptr);
        EXPECT_EQ(static_cast<bool>(ref), c.survives) << c.underParent << c.keep;
    }
}

TEST_F(FrameworkTest, SingletonCreatesOnceAndReportsDuplicates) {
    LogCapture capture;
    Lazy* a = Lazy::Instance();
    ASSERT_NE(a, nullptr);
    // A created object is named after its type, with "~" in front and dots in place of "::".
    EXPECT_EQ(a->GetName(), "~Kestrion.Probe.Lazy");
    EXPECT_EQ(Lazy::Instance(), a);
    // Creation logs one line; the second read finds the instance and logs nothing.
    EXPECT_EQ(capture.Count(LogLevel::Info), 1u);
    EXPECT_EQ(engine->GetScene().ObjectCount(), 1u);
}

TEST_F(FrameworkTest, SingletonWithTwoPresentLogsErrorAndCreatesNothing) {
    // Reading Instance() creates an object if there is none, so one is there to destroy either way
    // and the scene holds no Lazy before the two are placed.
    Object::DestroyImmediate(Lazy::Instance() ? Lazy::Instance()->gameObject() : nullptr);
    GameObject::Create("L1")->AddComponent<Lazy>();
    GameObject::Create("L2")->AddComponent<Lazy>();
    LogCapture capture;
    EXPECT_NE(Lazy::Instance(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "there should never be more than 1 singleton"));
    // Still the two placed above: the duplicate is reported, but neither is destroyed and no third
    // is made.
    EXPECT_EQ(engine->GetScene().ObjectCount(), 2u);
}

TEST_F(FrameworkTest, SingletonWhoseWakeReadsItsInstanceGetsItselfOnce) {
    using Kestrion::Probe::SelfReading;
    struct Case {
        const char* name;
        bool placedInScene;
    };
    for (const Case& c : {Case{"created on first use", false}, Case{"placed in the scene", true}}) {
        // Clears the instance of the previous case, which would otherwise be found instead of a
        // new one.
        engine->GetScene().Clear();
        SelfReading* placed =
            c.placedInScene ? GameObject::Create("Placed")->AddComponent<SelfReading>() : nullptr;
        SelfReading* instance = SelfReading::Instance();
        ASSERT_NE(instance, nullptr) << c.name;
        if (placed != nullptr) {
            EXPECT_EQ(instance, placed) << c.name;
        }
        EXPECT_EQ(instance->awakes, 1) << c.name;
        // If the instance were registered only after waking, this read would find none and start
        // making another.
        EXPECT_EQ(instance->seenInAwake, instance) << c.name << ": the wake sees the instance being made";
        EXPECT_EQ(FindObjectsOfType<SelfReading>().size(), 1u) << c.name << ": no second one is made";
    }
}

TEST_F(FrameworkTest, DispatcherRunsInOrderAtNextDrainIncludingNestedAndSkipsEmpty) {
    auto* dispatcher = GameObject::Create("Dispatcher")->AddComponent<MainThreadDispatcher>();
    std::vector<int> order;
    dispatcher->QueueAction([&] {
        order.push_back(1);
        // Queued while the queue is being drained: it goes behind action 2 but still runs in the
        // same frame.
        dispatcher->QueueAction([&] { order.push_back(3); });
    });
    // A null action is accepted and skipped; the ones after it still run.
    dispatcher->QueueAction(nullptr);
    dispatcher->QueueAction([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty()) << "never at once";
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    dispatcher->QueueAction([] { throw std::runtime_error("bad"); });
    dispatcher->QueueAction([&] { order.push_back(4); });
    Step();
    // Action 4 was queued behind the throwing one, so it has not run yet. It stays in the queue,
    // and the next frame runs it.
    EXPECT_EQ(order.size(), 3u) << "a throwing action ends the drain";
    Step();
    EXPECT_EQ(order.back(), 4);
}

class DelayHost : public Behaviour {};

TEST_F(FrameworkTest, DelayWithZeroDurationStillWaitsOnce) {
    auto* host = GameObject::Create("Host")->AddComponent<DelayHost>();
    int calls = 0;
    host->StartCoroutine(EngineUtils::CR_Delay(host, 0.0f, [&] { ++calls; }));
    // Even a delay of zero must not call back from within StartCoroutine.
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(FrameworkTest, SetLayerRecursivelyReachesEveryDescendant) {
    GameObject* root = GameObject::Create("R");
    GameObject* child = GameObject::Create("C", root->transform());
    GameObject* grandChild = GameObject::Create("G", child->transform());
    EngineUtils::SetLayerRecursively(root, 7);
    EXPECT_EQ(root->layer(), 7);
    // Two levels down, so a pass over the direct children alone would not reach it.
    EXPECT_EQ(grandChild->layer(), 7);
}

struct Record : Kestrion::Data::ContentItem {
    using ContentItem::ContentItem;
    // Tells apart records that share an id.
    int payload = 0;
};
struct NoConstants {};
struct Library : Kestrion::Data::ContentLibrary<Record, NoConstants> {
    // Appends without looking for duplicates, so that a test can store one id twice.
    void Add(std::string id, int payload) {
        auto r = std::make_shared<Record>(std::move(id));
        r->payload = payload;
        content.push_back(r);
    }
};

TEST(ContentLibraryTest, FindItemByIdFirstMatchCaseSensitiveAndEquality) {
    Library library;
    library.Add("shoe", 1);
    library.Add("shoe", 2);
    library.Add("Boot", 3);
    EXPECT_EQ(library.FindItemById("shoe")->payload, 1);
    EXPECT_EQ(library.FindItemById("boot"), nullptr);
    EXPECT_EQ(library.FindItemById("nope"), nullptr);
    // Payloads 1 and 2 differ, yet the records are equal because their ids are.
    EXPECT_TRUE(library.Content()[0]->Equals(library.Content()[1].get()));
    EXPECT_FALSE(library.Content()[0]->Equals(nullptr));
    // Alpha is left out, and 0.5 x 255 = 127.5 rounds up to 128, which is 80 in hexadecimal.
    EXPECT_EQ(ColorUtils::FromColor(Color(1, 0.5f, 0, 0.2f)), "FF8000");
}

} // namespace
