/*
 * Drives the camera rig and the light rig through their public calls and through LevelManager's
 * static stage events, then reads the outcome from animator parameters, active flags, transforms
 * and colours. Each fixture wires its rig by hand inside a build scope. The rigs listen to the
 * events as soon as SetUp is done, so several tests raise them without stepping a frame; only what
 * the rig does in Start needs a Step first. Animator parameters and object states carry over
 * within a test, so the order of the calls in a test matters.
 */
#include "game/play/CameraManager.h"
#include "game/play/LevelManager.h"
#include "game/play/LightManager.h"
#include "game/play/UIGradient.h"
#include "game/state/ContentManager.h"
#include "game/state/DesignerData.h"
#include "game/state/DesignerLibrary.h"
#include "game/state/LevelData.h"
#include "game/state/NormalLevelData.h"
#include "tests/play/RigsTestSupport.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using Vantorra::Game::LevelManager;
using Vantorra::Managers::CameraManager;
using Vantorra::Managers::LightManager;
using namespace engine;

namespace {

// Name and type of each parameter, shared by the three camera animators although each test looks
// at just a few. Bool_FirstTime is declared as a trigger in spite of its prefix.
const std::vector<std::pair<std::string, std::string>> CameraParameters = {
    {"Bool_IsBoxing", "bool"},     {"Trig_BoxSelected", "trigger"}, {"Trig_BoxClosed", "trigger"},
    {"Trig_Lacing", "trigger"},    {"Trig_Reset", "trigger"},       {"Bool_FirstTime", "trigger"},
    {"Float_AspectRatio", "float"}};

// The full camera rig as the scene builder wires it: three cameras with animators on their objects,
// the zoom root, the pan bounds, the sky box and the backdrop gradient.
class CameraRigTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // A portrait screen, set before the rig exists; the aspect ratio test expects exactly this
        // width over height.
        Screen::SetResolution(1080, 1920);
        GameObject* rigObject = GameObject::Create("CameraRig");
        // The scope stays open through the whole wiring, so the rig's fields are filled in before
        // its start-up code reads them.
        Scene::BuildScope scope(*Scene::Current());
        rig = rigObject->AddComponent<CameraManager>();

        GameObject* root = GameObject::Create("GameCameraRoot");
        // The rig remembers this position as the zoom's starting point; the zoom test repeats the
        // same numbers.
        root->transform()->SetPosition(Vector3(0, 2, -10));
        rig->gameCameraRoot = root->transform();
        gameAnimator = rigtest::MakeAnimator("GameCamera", CameraParameters, root->transform());
        rig->gameCamera = gameAnimator->gameObject()->AddComponent<Camera>();
        rig->gameCameraAnimator = gameAnimator;

        environmentAnimator = rigtest::MakeAnimator("EnvironmentCamera", CameraParameters);
        rig->environmentCamera = environmentAnimator->gameObject()->AddComponent<Camera>();
        rig->environmentCameraAnimator = environmentAnimator;

        storeAnimator = rigtest::MakeAnimator("StoreCamera", CameraParameters);
        rig->storeCamera = storeAnimator->gameObject()->AddComponent<Camera>();
        rig->storeCameraAnimator = storeAnimator;
        // Placed away from the left bound in x, so the switch to the store has to move the camera
        // visibly, from 3 to -5.
        storeAnimator->transform()->SetPosition(Vector3(3, 1, -8));

        GameObject* left = GameObject::Create("LeftBound");
        left->transform()->SetPosition(Vector3(-5, 1, -8));
        GameObject* right = GameObject::Create("RightBound");
        // Height and depth differ from the left bound on purpose: a pan that copied them from this
        // bound, and not just its x, would fail the height and depth checks.
        right->transform()->SetPosition(Vector3(5, 9, 9));
        rig->leftBound = left->transform();
        rig->rightBound = right->transform();

        GameObject* sky = GameObject::Create("SkyBox");
        skyRenderer = sky->AddComponent<MeshRenderer>();
        skyRenderer->SetMaterial(std::make_shared<Material>());
        rig->skyBox = skyRenderer;

        GameObject* backdrop = GameObject::Create("Backdrop");
        backdrop->AddComponent<RectTransform>();
        gradient = backdrop->AddComponent<Vantorra::Game::UIGradient>();
        rig->environmentGradientTint = gradient;
    }

    static bool IsBoxing(Animator* a) { return a->GetBool(CameraManager::Bool_IsBoxing); }
    // A raised trigger reads as true through GetBool and stays so until it is reset. A test that
    // expects the same trigger twice therefore calls ResetTrigger in between, or the second check
    // would pass on the old value.
    static bool Triggered(Animator* a, const std::string& name) { return a->GetBool(name); }

    CameraManager* rig = nullptr;
    Animator* gameAnimator = nullptr;
    Animator* environmentAnimator = nullptr;
    Animator* storeAnimator = nullptr;
    MeshRenderer* skyRenderer = nullptr;
    Vantorra::Game::UIGradient* gradient = nullptr;
};

TEST_F(CameraRigTest, SwitchingBetweenStoreAndGameChangesTheCameraInUse) {
    EXPECT_EQ(rig->CurrentMainCamera(), nullptr) << "no camera before the first switch";

    rig->SetCameraToStore();
    EXPECT_EQ(rig->CurrentMainCamera(), rig->storeCamera.Get());
    EXPECT_TRUE(storeAnimator->gameObject()->activeSelf());
    EXPECT_FALSE(gameAnimator->gameObject()->activeSelf());
    EXPECT_FALSE(environmentAnimator->gameObject()->activeSelf());
    const Vector3 storePosition = storeAnimator->transform()->position();
    EXPECT_EQ(storePosition, Vector3(-5, 1, -8)) << "the store opens at the left bound";

    // The game view switches two cameras on together, game and environment, but only the game
    // camera is reported as the main one.
    rig->SetCameraToGame();
    EXPECT_EQ(rig->CurrentMainCamera(), rig->gameCamera.Get());
    EXPECT_FALSE(storeAnimator->gameObject()->activeSelf());
    EXPECT_TRUE(gameAnimator->gameObject()->activeSelf());
    EXPECT_TRUE(environmentAnimator->gameObject()->activeSelf());
}

TEST_F(CameraRigTest, StartGivesBothLevelAnimatorsTheAspectRatio) {
    // The ratio is handed over in Start, which runs on the first step: 1080 / 1920 = 0.5625.
    Step();
    EXPECT_FLOAT_EQ(gameAnimator->GetFloat(CameraManager::Float_Aspect), 1080.0f / 1920.0f);
    EXPECT_FLOAT_EQ(environmentAnimator->GetFloat(CameraManager::Float_Aspect), 1080.0f / 1920.0f);
    EXPECT_FALSE(rig->ShouldResetEnvironment());
}

TEST_F(CameraRigTest, StageEventsDriveTheCameraPoses) {
    Step();
    rig->SetCameraToGame();
    Vantorra::Data::NormalLevelData level;

    LevelManager::OnStartBoxing.Raise();
    EXPECT_TRUE(IsBoxing(gameAnimator));
    EXPECT_TRUE(IsBoxing(environmentAnimator));

    LevelManager::OnFinishBoxing.Raise(&level, nullptr);
    EXPECT_FALSE(IsBoxing(gameAnimator));
    EXPECT_FALSE(IsBoxing(environmentAnimator));

    // Boxing is switched on again so that the flag is true beforehand and the checks below show
    // painting clearing it, whether or not boxing was finished.
    LevelManager::OnStartBoxing.Raise();
    LevelManager::OnStartPainting.Raise();
    EXPECT_FALSE(IsBoxing(gameAnimator));
    EXPECT_FALSE(IsBoxing(environmentAnimator));

    EXPECT_FALSE(Triggered(environmentAnimator, CameraManager::Trig_Lacing));
    // This test sets up no ContentManager and the level names no designer, so the backdrop's move
    // must not depend on finding sky colours.
    LevelManager::OnStartLacing.Raise(&level, nullptr);
    EXPECT_TRUE(Triggered(environmentAnimator, CameraManager::Trig_Lacing));
    EXPECT_FALSE(Triggered(gameAnimator, CameraManager::Trig_Lacing)) << "lacing moves only the backdrop";
}

TEST_F(CameraRigTest, LacingRecolorsTheBackdropWithTheDesignersSky) {
    auto* content = GameObject::Create("ContentManager")->AddComponent<Vantorra::Data::ContentManager>();
    content->Assign(Vantorra::Data::DesignerLibrary::FromJson(
        nlohmann::ordered_json::parse(R"({"constants": {}, "content": [{"id": "Designer_Test",
            "backgroundTopColour": "#FF0000", "backgroundBottomColour": "#0000FF"}]})"),
        "DesignerLibrary.json"));
    Vantorra::Data::NormalLevelData level;
    level.designer.designerId = "Designer_Test";
    // The version counts mesh rebuilds. Writing the two colour fields without asking for a redraw
    // would leave it unchanged, and the old gradient would stay on screen.
    const std::uint64_t before = gradient->meshVersion();

    LevelManager::OnStartLacing.Raise(&level, nullptr);
    EXPECT_EQ(gradient->color1, Color(1, 0, 0, 1));
    EXPECT_EQ(gradient->color2, Color(0, 0, 1, 1));
    EXPECT_GT(gradient->meshVersion(), before) << "the gradient is redrawn";
    EXPECT_TRUE(Triggered(environmentAnimator, CameraManager::Trig_Lacing));

    // A level whose designer is unknown keeps the colours; the environment still plays its move.
    environmentAnimator->ResetTrigger(CameraManager::Trig_Lacing);
    // White differs from the red and blue set above, so colours reapplied from the previous
    // designer would show up. The trigger is reset first for the same reason.
    gradient->SetColours(Color::white(), Color::white());
    Vantorra::Data::NormalLevelData stranger;
    stranger.designer.designerId = "Nobody";
    rig->OnStartLacing(&stranger, nullptr);
    EXPECT_EQ(gradient->color1, Color::white());
    EXPECT_EQ(gradient->color2, Color::white());
    EXPECT_TRUE(Triggered(environmentAnimator, CameraManager::Trig_Lacing));
}

TEST_F(CameraRigTest, BoxEventsTriggerBothLevelAnimatorsAndArmTheEnvironmentReset) {
    Step();
    rig->TriggerBoxOpened();
    for (Animator* a : {gameAnimator, environmentAnimator})
        EXPECT_TRUE(Triggered(a, CameraManager::Trig_BoxSelected)) << a->GetName();

    rig->SetCameraToGame();
    EXPECT_FALSE(Triggered(environmentAnimator, CameraManager::Trig_Reset)) << "no box closed yet";

    rig->TriggerBoxClosed();
    for (Animator* a : {gameAnimator, environmentAnimator})
        EXPECT_TRUE(Triggered(a, CameraManager::Trig_BoxClosed)) << a->GetName();
    EXPECT_TRUE(rig->ShouldResetEnvironment());

    // Closing the box only arms the flag. The reset is expected on the next switch to the game
    // view, so the test leaves for the store and comes back.
    rig->SetCameraToStore();
    rig->SetCameraToGame();
    EXPECT_TRUE(Triggered(environmentAnimator, CameraManager::Trig_Reset));

    // The flag is never cleared: every later return to the level resets the environment again.
    environmentAnimator->ResetTrigger(CameraManager::Trig_Reset);
    rig->SetCameraToStore();
    rig->SetCameraToGame();
    EXPECT_TRUE(Triggered(environmentAnimator, CameraManager::Trig_Reset));
}

TEST_F(CameraRigTest, StoreCameraOpeningTriggersTheFirstTimeMove) {
    rig->TriggerStoreCameraOnOpen();
    EXPECT_TRUE(Triggered(storeAnimator, CameraManager::Bool_FirstTime));
}

TEST_F(CameraRigTest, StorePanIsClampedToTheBoundsAndKeepsHeightAndDepth) {
    rig->SetCameraToStore(); // at (-5, 1, -8)
    struct Case {
        float amount;
        float expectedX;
    };
    // The pans add up, each starting where the last one ended: -5 + 2.5 = -2.5, then -102.5 is
    // clamped to -5, then -5 + 4 = -1, then 99 is clamped to 5. The last pan moves to 4.5 at once,
    // so the overshoot beyond a bound is dropped and not stored.
    const Case cases[] = {{2.5f, -2.5f},  {-100.0f, -5.0f}, {4.0f, -1.0f},
                          {100.0f, 5.0f}, {0.0f, 5.0f},     {-0.5f, 4.5f}};
    for (const Case& c : cases) {
        rig->MoveStoreCamera(c.amount);
        const Vector3 p = storeAnimator->transform()->position();
        EXPECT_FLOAT_EQ(p.x, c.expectedX) << "after a pan of " << c.amount;
        EXPECT_FLOAT_EQ(p.y, 1.0f);
        EXPECT_FLOAT_EQ(p.z, -8.0f);
    }
}

TEST_F(CameraRigTest, StorePanWithoutTheMainMenuActiveLeavesTheCamera) {
    rig->SetCameraToStore();
    // PanStoreCamera applies the main menu condition, while MoveStoreCamera in the test above
    // moves the camera without it. If the condition were ignored, x would end at -2.
    rig->PanStoreCamera(3.0f); // no UI hub in this scene
    EXPECT_FLOAT_EQ(storeAnimator->transform()->position().x, -5.0f);
}

TEST_F(CameraRigTest, ZoomInterpolatesFromTheStartTowardsTheShoeClamped) {
    const Vector3 start(0, 2, -10);
    ASSERT_EQ(rig->GameCameraStartPosition(), start);
    const Vector3 shoe(0, 0, 0);
    struct Case {
        float amount;
        Vector3 expected;
    };
    // Expected is start + amount * (shoe - start), with the amount held to 0..1. For 0.25 that
    // gives y = 2 - 0.5 = 1.5 and z = -10 + 2.5 = -7.5. Unclamped, 3 would carry the camera
    // through the shoe to (0, -4, 20), and -0.5 would back it away to (0, 3, -15).
    const Case cases[] = {
        {-0.5f, start}, {0.0f, start}, {0.25f, Vector3(0, 1.5f, -7.5f)}, {1.0f, shoe}, {3.0f, shoe}};
    for (const Case& c : cases) {
        rig->ZoomGameCameraTowards(c.amount, shoe);
        const Vector3 p = rig->gameCameraRoot->position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.amount;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.amount;
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f) << c.amount;
    }
}

TEST_F(CameraRigTest, SkyBoxTakesTopAndBottomColours) {
    rig->SetLevelSkyBox(Color(0.1f, 0.2f, 0.3f, 1), Color(0.4f, 0.5f, 0.6f, 1));
    // Fetched from the renderer after the call, so the colours are read from the material the sky
    // box now uses.
    const std::shared_ptr<Material> material = skyRenderer->material();
    EXPECT_EQ(material->GetColor(CameraManager::Top_Colour), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(material->GetColor(CameraManager::Bottom_Colour), Color(0.4f, 0.5f, 0.6f, 1));
}

TEST_F(CameraRigTest, DestroyedRigNoLongerHearsTheStages) {
    // The stage events are static and outlive the rig, so it has to unsubscribe when destroyed. A
    // handler left behind would be called on a dead object by the next raise, in this test or a
    // later one.
    Object::DestroyImmediate(rig->gameObject());
    LevelManager::OnStartBoxing.Raise(); // must not reach the destroyed rig
    EXPECT_EQ(CameraManager::Instance(), nullptr);
}

// The light rig: level-complete lighting and the boxing light.
class LightRigTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        GameObject* rigObject = GameObject::Create("LightRig");
        Scene::BuildScope scope(*Scene::Current());
        lights = rigObject->AddComponent<LightManager>();
        animator = rigtest::MakeAnimator("Lights", {{"Bool_LevelComplete", "bool"}});
        lights->lightAnimator = animator;
        boxingLight = GameObject::Create("BoxingLight");
        lights->boxingLight = boxingLight;
    }

    LightManager* lights = nullptr;
    Animator* animator = nullptr;
    GameObject* boxingLight = nullptr;
};

TEST_F(LightRigTest, FollowsTheStages) {
    // No frame has been stepped yet, so the rig must switch the light off while it wakes up at the
    // end of SetUp, not in Start.
    EXPECT_FALSE(boxingLight->activeSelf()) << "the boxing light starts off";
    Vantorra::Data::NormalLevelData level;

    struct Case {
        const char* moment;
        std::function<void()> raise;
        bool levelComplete;
        bool boxingLightOn;
    };
    // The rows run in order on one rig, and each starts from the state the previous one left. The
    // boxing light therefore stays on when boxing finishes and goes off only at box complete. When
    // boxing finishes again without a new start, the light stays off, which shows that finishing
    // sets the level-complete flag but leaves the light alone.
    const Case cases[] = {
        {"boxing starts", [] { LevelManager::OnStartBoxing.Raise(); }, false, true},
        {"boxing finishes", [&] { LevelManager::OnFinishBoxing.Raise(&level, nullptr); }, true, true},
        {"box complete", [] { LevelManager::OnBoxComplete.Raise(); }, true, false},
        {"store shown", [&] { lights->SetLightingToStore(); }, false, false},
        {"boxing finishes again", [&] { LevelManager::OnFinishBoxing.Raise(&level, nullptr); }, true, false},
        {"painting starts", [] { LevelManager::OnStartPainting.Raise(); }, false, false},
    };
    for (const Case& c : cases) {
        // Both values are checked after each event, so a handler that changes the one it should
        // leave alone is caught at the row where it happens.
        c.raise();
        EXPECT_EQ(animator->GetBool(LightManager::Bool_LevelComplete), c.levelComplete) << c.moment;
        EXPECT_EQ(boxingLight->activeSelf(), c.boxingLightOn) << c.moment;
    }
}

} // namespace
