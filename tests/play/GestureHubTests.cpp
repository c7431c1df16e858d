/*
 * Feeds scripted touches through real gesture recognizers and compares the events that a gesture
 * hub raises with expected lists. The path is input system, snapshot, recognizer set, hub
 * callback, static event, and finally a log that turns events into short strings. Boxes and
 * cameras in the scene let the tests see which collider a tap or press hits. The fixture puts the
 * current input system and recognizer set in place before it creates the hub, because the hub
 * registers its recognizers as it starts up.
 */
#include "game/play/CameraManager.h"
#include "game/play/ShoeGestureManager.h"
#include "framework/Gestures/GestureManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/GestureRecognizerSet.h"
#include "engine/input/InputSystem.h"
#include "engine/input/LongPressGestureRecognizer.h"
#include "engine/input/PanGestureRecognizer.h"
#include "engine/input/ScaleGestureRecognizer.h"
#include "engine/input/SwipeGestureRecognizer.h"
#include "engine/input/TapGestureRecognizer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using Vantorra::Managers::CameraManager;
using Vantorra::Managers::ShoeGestureManager;
using namespace engine;

namespace {

using Hub = ShoeGestureManager;

/// Pixels in a centimetre on the 360 x 640 design screen shown at 160 dpi.
constexpr float Cm = 160.0f / 2.54f;
// Gesture timing in these tests is counted in frames of this length: 10 idle frames are 0.5 s and
// 12 are 0.6 s.
constexpr float FrameSeconds = 0.05f;

// Coordinates are rounded to whole numbers so that small float errors do not upset the exact
// string comparisons. A diagonal unit vector of about (0.7, 0.7) would print as (1,1), so it
// cannot pass for the (0,0) expected of diagonal swipes.
std::string Point(Vector2 p) {
    std::ostringstream out;
    out << "(" << std::lround(p.x) << "," << std::lround(p.y) << ")";
    return out.str();
}

// Every event of the hub, written down in the order raised.
class EventLog {
public:
    // The handlers capture this and hang on static events, so a log must stay at one address while
    // it lives, and it hears whichever ShoeGestureManager raises them.
    EventLog() {
        subs.emplace_back(Hub::OnTap, [this](Vector2 p) { Add("Tap" + Point(p)); });
        subs.emplace_back(Hub::OnColliderTapped,
                          [this](Collider* c) { Add("ColliderTapped:" + c->GetName()); });
        subs.emplace_back(Hub::OnColliderTapped2D,
                          [this](Collider2D* c) { Add("ColliderTapped2D:" + c->GetName()); });
        subs.emplace_back(Hub::OnLongPress, [this](Vector2 p) { Add("LongPress" + Point(p)); });
        subs.emplace_back(Hub::OnColliderPressed,
                          [this](Collider* c) { Add("ColliderPressed:" + c->GetName()); });
        subs.emplace_back(Hub::OnPressComplete, [this] { Add("PressComplete"); });
        // The values go into a list of their own and the entry holds just the name, so tests can
        // compare the angles with a tolerance.
        subs.emplace_back(Hub::OnRotate, [this](float delta, float total) {
            Add("Rotate");
            rotations.push_back({delta, total});
        });
        subs.emplace_back(Hub::OnSwipe, [this](Vector2 from, Vector2 to, Vector2 direction) {
            Add("Swipe" + Point(from) + Point(to) + Point(direction));
        });
        subs.emplace_back(Hub::OnPan, [this](PanGestureRecognizer& pan) {
            Add("Pan(" + std::to_string(std::lround(pan.FocusX())) + "," +
                std::to_string(std::lround(pan.FocusY())) + ")");
            panUnitsX += pan.DeltaXUnits();
        });
        subs.emplace_back(Hub::OnPanComplete, [this](PanGestureRecognizer& pan) {
            Add("PanComplete");
            panUnitsX += pan.DeltaXUnits();
        });
        subs.emplace_back(Hub::OnPinch, [this](ScaleGestureRecognizer& pinch) {
            Add("Pinch");
            lastPinchScale = pinch.TotalScale();
        });
        subs.emplace_back(Hub::OnPinchCompelte, [this](ScaleGestureRecognizer&) { Add("PinchComplete"); });
        subs.emplace_back(Hub::OnDoubleTap, [this](TapGestureRecognizer&) { Add("DoubleTap"); });
    }

    /// The entries whose name starts with one of `prefixes`, in order.
    std::vector<std::string> Only(const std::vector<std::string>& prefixes) const {
        std::vector<std::string> result;
        // Matching by prefix means "Pan" also selects PanComplete and "ColliderTapped" also
        // selects the 2D variant, while "Tap" does not select DoubleTap.
        for (const std::string& e : entries)
            for (const std::string& p : prefixes)
                if (e.rfind(p, 0) == 0) {
                    result.push_back(e);
                    // One entry may match two prefixes, as ColliderTapped2D:Sticker does in the
                    // first test; stopping here keeps it from being listed twice.
                    break;
                }
        return result;
    }

    std::vector<std::string> entries;
    std::vector<std::pair<float, float>> rotations;
    float panUnitsX = 0.0f;
    float lastPinchScale = 0.0f;

private:
    void Add(std::string e) { entries.push_back(std::move(e)); }
    // Declared last, so it is destroyed first, before the lists its handlers write to.
    std::vector<Subscription> subs;
};

// Positions are in screen pixels with y growing upwards: the swipe test moves y by +200 and
// expects direction (0,1).
struct Touch {
    enum Kind { Down, Move, Up } kind;
    int finger;
    float x;
    float y;
};

class GestureHubTest : public testsupport::SceneFixture {
protected:
    // Both the input system and the recognizer set are made current before AddComponent creates
    // the hub; with no current set the hub would use one of its own, and Frame() would then drive
    // a set without its recognizers.
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetResolution(360, 640);
        input.SetScreenSize(360, 640);
        input.SetDpi(160.0f);
        input.MakeCurrent();
        gestures.MakeCurrent();
        hub = GameObject::Create("Gestures")->AddComponent<ShoeGestureManager>();
    }

    /// Runs one frame of input with these touch changes.
    void Frame(const std::vector<Touch>& touches = {}) {
        // Time moves on first, so the very first frame runs at 0.05 s. Touches are injected
        // between BeginFrame and Snapshot so that they count for this frame. The engine itself is
        // not stepped here; the hub's events come out of ProcessFrame.
        time += FrameSeconds;
        input.BeginFrame(time);
        for (const Touch& t : touches) {
            if (t.kind == Touch::Down) input.InjectTouchDown(t.finger, t.x, t.y);
            if (t.kind == Touch::Move) input.InjectTouchMove(t.finger, t.x, t.y);
            if (t.kind == Touch::Up) input.InjectTouchUp(t.finger, t.x, t.y);
        }
        gestures.ProcessFrame(input.Snapshot(), time);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    /// A quick tap at (x, y): down, then up the next frame.
    void Tap(float x, float y) {
        Frame({{Touch::Down, 0, x, y}});
        Frame({{Touch::Up, 0, x, y}});
        Frames(10); // let a pending double tap run out
    }

    /// A camera at `position` looking along +z; tagged as the engine's main camera when asked.
    Camera* MakeCamera(const std::string& name, const Vector3& position, bool main) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        if (main) go->SetTag("MainCamera");
        return go->AddComponent<Camera>();
    }
    BoxCollider* MakeBox(const std::string& name, const Vector3& position) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go->AddComponent<BoxCollider>();
    }
    CameraManager* MakeRig(Camera* gameCamera) {
        GameObject* go = GameObject::Create("CameraRig");
        // The scope lasts until the method returns, so gameCamera is assigned before it closes.
        Scene::BuildScope scope(*Scene::Current());
        CameraManager* rig = go->AddComponent<CameraManager>();
        rig->gameCamera = gameCamera;
        return rig;
    }

    InputSystem input;
    GestureRecognizerSet gestures;
    float time = 0.0f;
    ShoeGestureManager* hub = nullptr;
    EventLog log;
};

const std::vector<std::string> TapEvents = {"Tap", "ColliderTapped"};

// (180, 320) is the middle of the 360 x 640 screen, so the ray runs straight along the camera's
// axis and meets both objects. The sticker lies 5 units behind the shoe and is still reported: a
// 3D hit does not hide a 2D one.
TEST_F(GestureHubTest, TapOverA3DAndA2DColliderRaisesAllThreeInOrder) {
    Camera* camera = MakeCamera("Camera", Vector3(0, 0, -10), true);
    (void)camera;
    MakeBox("Shoe", Vector3(0, 0, 0));
    GameObject* flat = GameObject::Create("Sticker");
    flat->transform()->SetPosition(Vector3(0, 0, 5));
    flat->AddComponent<BoxCollider2D>()->size = Vector2(4, 4);

    Tap(180, 320);
    EXPECT_EQ(log.Only({"Tap", "ColliderTapped", "ColliderTapped2D"}),
              (std::vector<std::string>{"Tap(180,320)", "ColliderTapped:Shoe", "ColliderTapped2D:Sticker"}));
}

TEST_F(GestureHubTest, TapOverEmptySpaceRaisesOnlyThePosition) {
    MakeCamera("Camera", Vector3(0, 0, -10), true);
    MakeBox("Shoe", Vector3(0, 0, 0));
    Tap(20, 600);
    EXPECT_EQ(log.Only({"Tap", "ColliderTapped"}), (std::vector<std::string>{"Tap(20,600)"}));
}

TEST_F(GestureHubTest, IgnoredLayerIsSkippedAndTheColliderBehindReported) {
    MakeCamera("Camera", Vector3(0, 0, -10), true);
    MakeBox("Glass", Vector3(0, 0, 0))->gameObject()->SetLayer(8);
    MakeBox("Shoe", Vector3(0, 0, 5));
    // A bit mask indexed by layer: 1u << 8 leaves out layer 8, where the nearer Glass box was put,
    // so the ray carries on to Shoe at z = 5.
    hub->ignoreLayers = 1u << 8;
    Tap(180, 320);
    EXPECT_EQ(log.Only(TapEvents), (std::vector<std::string>{"Tap(180,320)", "ColliderTapped:Shoe"}));
}

TEST_F(GestureHubTest, RaysGoThroughTheCameraInUse) {
    // The engine's main camera looks at "Far"; the rig's game camera at "Near".
    MakeCamera("MainCamera", Vector3(100, 0, -10), true);
    MakeBox("Far", Vector3(100, 0, 0));
    Camera* gameCamera = MakeCamera("GameCamera", Vector3(0, 0, -10), false);
    MakeBox("Near", Vector3(0, 0, 0));

    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> expected;
    };
    CameraManager* rig = nullptr;
    // The cases build on one another and must keep this order: the second creates the rig that the
    // third switches, and the last sets a camera source that wins over the choice made in the
    // fourth. The innermost lambda copies gameCamera because the hub keeps it after arrange has
    // returned.
    const Case cases[] = {
        {"no rig: the engine's main camera", [] {}, {"Tap(180,320)", "ColliderTapped:Far"}},
        {"rig before its first switch: no collider test",
         [&] { rig = MakeRig(gameCamera); },
         {"Tap(180,320)"}},
        {"rig switched to the game",
         [&] { rig->SetCameraToGame(); },
         {"Tap(180,320)", "ColliderTapped:Near"}},
        {"general-purpose hub: always the engine's main camera",
         [&] { hub->cameraChoice = ShoeGestureManager::CameraChoice::EngineMainCamera; },
         {"Tap(180,320)", "ColliderTapped:Far"}},
        {"own camera source",
         [&] { hub->cameraSource = [gameCamera] { return gameCamera; }; },
         {"Tap(180,320)", "ColliderTapped:Near"}},
    };
    for (const Case& c : cases) {
        c.arrange();
        log.entries.clear();
        Tap(180, 320);
        EXPECT_EQ(log.Only(TapEvents), c.expected) << c.name;
    }
}

TEST_F(GestureHubTest, LibraryHubCastsFromTheMainCameraAndRaisesOnlyItsOwnEvents) {
    // The game's rig is switched to its game camera, which looks at "Near"; the library's hub still
    // casts from the engine's main camera, which looks at "Far".
    MakeCamera("MainCamera", Vector3(100, 0, -10), true);
    MakeBox("Far", Vector3(100, 0, 0));
    Camera* gameCamera = MakeCamera("GameCamera", Vector3(0, 0, -10), false);
    MakeBox("Near", Vector3(0, 0, 0));
    MakeRig(gameCamera)->SetCameraToGame();
    // With the game's hub gone, its recognizers no longer react to the tap. The log stays
    // subscribed to that hub's static events, which is how the test sees that the library's hub
    // raises a separate set.
    Object::DestroyImmediate(hub->gameObject());
    auto* library = GameObject::Create("LibraryGestures")->AddComponent<GestureManager>();
    EXPECT_EQ(library->cameraChoice, GestureManager::CameraChoice::EngineMainCamera);
    EXPECT_GE(GestureManager::OnTap.Count(), 1u);

    std::vector<std::string> seen;
    Subscription tap(GestureManager::OnTap, [&](Vector2 p) { seen.push_back("Tap" + Point(p)); });
    Subscription collider(GestureManager::OnColliderTapped,
                          [&](Collider* c) { seen.push_back("ColliderTapped:" + c->GetName()); });
    Subscription press(GestureManager::OnLongPress, [&](Vector2) { seen.push_back("LongPress"); });
    Tap(180, 320);
    EXPECT_EQ(seen, (std::vector<std::string>{"Tap(180,320)", "ColliderTapped:Far"}));
    EXPECT_TRUE(log.Only(TapEvents).empty()) << "the game's hub events stay silent";

    // The missing-recognizer checks hold for the library's hub too.
    seen.clear();
    library->ProcessTap(nullptr);
    library->ProcessLongPress(nullptr);
    EXPECT_TRUE(seen.empty());
}

TEST_F(GestureHubTest, LongPressRaisesPositionThenColliderAndLiftingCompletesIt) {
    Camera* gameCamera = MakeCamera("GameCamera", Vector3(0, 0, -10), false);
    MakeBox("Shoe", Vector3(0, 0, 0));
    MakeRig(gameCamera)->SetCameraToGame();

    Frame({{Touch::Down, 0, 180, 320}});
    Frames(12); // held 0.6 s: long enough for a hold, too long for a tap
    EXPECT_EQ(log.Only({"LongPress", "ColliderPressed", "PressComplete"}),
              (std::vector<std::string>{"LongPress(180,320)", "ColliderPressed:Shoe"}));
    Frame({{Touch::Up, 0, 180, 320}});
    Frames(2);
    EXPECT_EQ(log.Only({"LongPress", "ColliderPressed", "PressComplete"}),
              (std::vector<std::string>{"LongPress(180,320)", "ColliderPressed:Shoe", "PressComplete"}));
    EXPECT_TRUE(log.Only({"Tap"}).empty());
}

TEST_F(GestureHubTest, LongPressWithoutAnyCameraRaisesOnlyThePosition) {
    MakeBox("Shoe", Vector3(0, 0, 0));
    // From down to up is three frames, 0.15 s, and that already counts as a long press, whereas
    // Tap() lifts after 0.05 s. With neither a tagged camera nor a rig there is no ray to cast, so
    // the collider event is left out.
    Frame({{Touch::Down, 0, 180, 320}});
    Frames(2);
    Frame({{Touch::Up, 0, 180, 320}});
    EXPECT_EQ(log.Only({"LongPress", "ColliderPressed", "PressComplete"}),
              (std::vector<std::string>{"LongPress(180,320)", "PressComplete"}));
}

TEST_F(GestureHubTest, PanReportsItsTouchPointAndMovementInCentimetres) {
    // The press alone raises no pan, both moves raise Pan at their own position, and the lift
    // raises PanComplete. The drag of 60 pixels, at about 63 pixels per centimetre, comes to
    // roughly 0.95 cm.
    Frame({{Touch::Down, 0, 100, 300}});
    Frame({{Touch::Move, 0, 130, 300}});
    Frame({{Touch::Move, 0, 160, 300}});
    Frame({{Touch::Up, 0, 160, 300}});
    EXPECT_EQ(log.Only({"Pan"}), (std::vector<std::string>{"Pan(130,300)", "Pan(160,300)", "PanComplete"}));
    EXPECT_NEAR(log.panUnitsX, 60.0f / Cm, 1e-3f) << "the reported movements add up to the drag";
}

TEST_F(GestureHubTest, PinchSpreadingRaisesPinchThenItsCompletion) {
    Frame({{Touch::Down, 0, 100, 320}, {Touch::Down, 1, 260, 320}});
    Frame({{Touch::Move, 0, 80, 320}, {Touch::Move, 1, 280, 320}});
    Frame({{Touch::Move, 0, 60, 320}, {Touch::Move, 1, 300, 320}});
    Frame({{Touch::Up, 0, 60, 320}, {Touch::Up, 1, 300, 320}});
    EXPECT_EQ(log.Only({"Pinch"}), (std::vector<std::string>{"Pinch", "Pinch", "PinchComplete"}));
    // The scale is measured from where the fingers started: they spread from 160 to 200 and then
    // 240 pixels apart, which gives 1.5 and not the 1.2 of the last move.
    EXPECT_NEAR(log.lastPinchScale, 240.0f / 160.0f, 1e-3f);
}

TEST_F(GestureHubTest, TwoFingerTurnRaisesRotationInDegrees) {
    Frame({{Touch::Down, 0, 100, 320}, {Touch::Down, 1, 260, 320}});
    // Turn the finger line by 45 degrees counter-clockwise about its midpoint (180, 320).
    const float r = 80.0f / std::sqrt(2.0f);
    // 80 is half the starting distance of 160, so r is about 56.6 and the fingers stay 160 pixels
    // apart; the angle changes but the distance does not.
    Frame({{Touch::Move, 0, 180 - r, 320 - r}, {Touch::Move, 1, 180 + r, 320 + r}});
    Frame({{Touch::Up, 0, 180 - r, 320 - r}, {Touch::Up, 1, 180 + r, 320 + r}});
    ASSERT_FALSE(log.rotations.empty());
    EXPECT_NEAR(log.rotations.back().second, 45.0f, 0.5f);
}

TEST_F(GestureHubTest, SwipesReportAxisDirectionsAndDiagonalsAsZero) {
    struct Case {
        const char* name;
        float dx;
        float dy;
        const char* expected;
    };
    const Case cases[] = {
        {"right", 200, 0, "Swipe(80,320)(280,320)(1,0)"},
        {"up", 0, 200, "Swipe(80,320)(80,520)(0,1)"},
        {"diagonal", 150, 150, "Swipe(80,320)(230,470)(0,0)"},
    };
    // The finger passes the half-way point before lifting at the full distance, and the swipe is
    // expected to run from the press to the lift: for "right", x goes 80, 180, 280. The idle
    // frames keep one case's touches apart from the next.
    for (const Case& c : cases) {
        log.entries.clear();
        Frame({{Touch::Down, 0, 80, 320}});
        Frame({{Touch::Move, 0, 80 + c.dx / 2, 320 + c.dy / 2}});
        Frame({{Touch::Up, 0, 80 + c.dx, 320 + c.dy}});
        Frames(10);
        EXPECT_EQ(log.Only({"Swipe"}), (std::vector<std::string>{c.expected})) << c.name;
    }
}

TEST(ShoeGestureManagerDirections, ConvertsOnlyPlainDirections) {
    using D = SwipeGestureRecognizerDirection;
    const std::pair<D, Vector2> cases[] = {
        {D::Left, {-1, 0}},        {D::Right, {1, 0}},           {D::Up, {0, 1}},   {D::Down, {0, -1}},
        {D::Left | D::Up, {0, 0}}, {D::Right | D::Down, {0, 0}}, {D::None, {0, 0}}, {D::Horizontal, {0, 0}},
    };
    // A combined flag value such as Left | Up, or Horizontal, matches no single direction and
    // gives zero, the same as None.
    for (const auto& [direction, expected] : cases) {
        EXPECT_EQ(ShoeGestureManager::ConvertSwipeDirection(direction), expected)
            << static_cast<unsigned>(direction);
    }
}

TEST_F(GestureHubTest, DoubleTapIsRaisedWithTheRecognizer) {
    Frame({{Touch::Down, 0, 180, 320}});
    Frame({{Touch::Up, 0, 180, 320}});
    // The second tap lands 2 pixels right and 1 up, so a small drift between taps must not break
    // the double tap.
    Frame({{Touch::Down, 0, 182, 321}});
    Frame({{Touch::Up, 0, 182, 321}});
    Frames(2);
    EXPECT_EQ(log.Only({"DoubleTap"}), (std::vector<std::string>{"DoubleTap"}));
}

TEST_F(GestureHubTest, ForceResetTouchesDropsTheTapUnderWay) {
    Frame({{Touch::Down, 0, 180, 320}});
    // The reset falls between down and up, so the later lift has no touch to complete.
    hub->ForceResetTouches();
    Frame({{Touch::Up, 0, 180, 320}});
    Frames(2);
    EXPECT_TRUE(log.Only({"Tap", "LongPress", "PressComplete"}).empty());
}

TEST_F(GestureHubTest, DestroyingTheHubUnregistersItsRecognizersButKeepsHandlers) {
    EXPECT_EQ(gestures.Count(), 7u);
    EXPECT_EQ(gestures.DesignTimeWidth(), 360);
    EXPECT_EQ(gestures.DesignTimeHeight(), 640);
    // The events are static, so their handlers outlive the hub; what goes away is the seven
    // recognizers, and the tap that follows finds none to report it.
    const std::size_t handlers = Hub::OnTap.Count();
    Object::DestroyImmediate(hub->gameObject());
    EXPECT_EQ(gestures.Count(), 0u);
    EXPECT_EQ(Hub::OnTap.Count(), handlers);
    Tap(180, 320);
    EXPECT_TRUE(log.entries.empty());
}

// There is no fixture here and so no log subscribed; Raise has to work with the default handler
// alone.
TEST(ShoeGestureManagerEvents, CarryADefaultHandlerAndRaiseWithoutSubscribers) {
    EXPECT_GE(Hub::OnTap.Count(), 1u);
    EXPECT_GE(Hub::OnPressComplete.Count(), 1u);
    EXPECT_GE(Hub::OnDoubleTap.Count(), 1u);
    Hub::OnTap.Raise(Vector2(1, 2));
    Hub::OnPressComplete.Raise();
    Hub::OnRotate.Raise(1.0f, 2.0f);
}

TEST(ShoeGestureManagerCallbacks, MissingRecognizerRaisesNothing) {
    Engine engine;
    auto* hub = GameObject::Create("Gestures")->AddComponent<ShoeGestureManager>();
    EventLog log;
    hub->ProcessTap(nullptr);
    hub->ProcessLongPress(nullptr);
    hub->PressComplete(nullptr);
    hub->ProcessPan(nullptr);
    EXPECT_TRUE(log.entries.empty());
}

TEST(ShoeGestureManagerSet, DrivesItsOwnSetWhenNoneIsCurrent) {
    Engine engine;
    InputSystem input;
    input.SetScreenSize(360, 640);
    input.MakeCurrent();
    // A set left current by an earlier test would be picked up by the hub and defeat the purpose,
    // hence the fatal check.
    ASSERT_EQ(GestureRecognizerSet::Current(), nullptr);
    auto* hub = GameObject::Create("Gestures")->AddComponent<ShoeGestureManager>();
    ASSERT_NE(hub->RecognizerSet(), nullptr);
    EXPECT_EQ(hub->RecognizerSet()->Count(), 7u);
    EventLog log;
    input.BeginFrame(0.0f);
    input.InjectTouchDown(0, 10, 10);
    // Stepping the engine is what feeds the touches to the hub's own set; the test does not call
    // ProcessFrame.
    engine.Step(0.05f);
    input.BeginFrame(0.05f);
    input.InjectTouchUp(0, 10, 10);
    engine.Step(0.05f);
    EXPECT_EQ(log.Only({"Tap"}), (std::vector<std::string>{"Tap(10,10)"}));
    Object::DestroyImmediate(hub->gameObject());
    EXPECT_EQ(GestureRecognizerSet::Current(), nullptr);
}

} // namespace
