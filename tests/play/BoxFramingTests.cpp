// The game camera frames the boxing stage and the finished box with margins on every screen shape:
// the open box and the waiting pair, and the presented box of the level-complete screen.

#include "tests/play/ShoeTestScene.h"

#include "content/boxes/ShoeBoxPrefab.h"
#include "content/scene/BoxingSceneBuilder.h"
#include "content/scene/StartupScene.h"
#include "game/play/BoxingController.h"
#include "game/play/ShoeBox.h"
#include "game/state/NormalLevelData.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Vantorra::Content::BoxingSceneBuilder;
using Vantorra::Game::Shoe;

constexpr float Frame = 1.0f / 60.0f;

struct ScreenShape {
    int width;
    int height;
};

struct Extent {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

class BoxFraming : public shoetests::ShoeScene, public ::testing::WithParamInterface<ScreenShape> {
protected:
    void SetUp() override {
        ShoeScene::SetUp();
        engine::Screen::SetResolution(GetParam().width, GetParam().height);
        Vantorra::Content::ShoeBoxPrefab::Register();
        rig = BoxingSceneBuilder::Build(engine::GameObject::Create("Level")->transform());
        ASSERT_NE(rig.shoeBox, nullptr);
        // The level's camera as the game builds it: a rig at the store camera's pose (the origin),
        // whose pivot the game camera animator moves, with the field of view for this screen.
        engine::GameObject* cameraRig = engine::GameObject::Create("GameCameraRig");
        engine::GameObject* pivot = engine::GameObject::Create("Pivot", cameraRig->transform());
        camera = engine::GameObject::Create("GameCamera", pivot->transform())->AddComponent<engine::Camera>();
        const float aspect = static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height);
        camera->fieldOfView =
            Vantorra::Content::StartupScene::FieldOfViewFor(Vantorra::Content::StartupScene::FramedFieldOfView, aspect);
        camera->SetAspect(aspect);
        cameraAnimator = cameraRig->AddComponent<engine::Animator>();
        ASSERT_TRUE(cameraAnimator->SetController("GameCamera"));
    }

    void TearDown() override {
        engine::Screen::SetResolution(1080, 1920);
        ShoeScene::TearDown();
    }

    /// Where the renderers under `root` lie on screen, in viewport units (0..1 across and up).
    Extent OnScreen(engine::GameObject* root, Extent extent = {}) const {
        for (engine::Renderer* renderer : root->GetComponentsInChildren<engine::Renderer>(false)) {
            const engine::Bounds b = renderer->bounds();
            for (int corner = 0; corner < 8; ++corner) {
                const engine::Vector3 p((corner & 1) ? b.max().x : b.min().x, (corner & 2) ? b.max().y : b.min().y,
                                        (corner & 4) ? b.max().z : b.min().z);
                const engine::Vector3 v = camera->WorldToViewportPoint(p);
                extent.left = std::min(extent.left, v.x);
                extent.right = std::max(extent.right, v.x);
                extent.bottom = std::min(extent.bottom, v.y);
                extent.top = std::max(extent.top, v.y);
            }
        }
        return extent;
    }

    BoxingSceneBuilder::Rig rig;
    engine::Camera* camera = nullptr;
    engine::Animator* cameraAnimator = nullptr;
    Vantorra::Data::NormalLevelData level;
};

TEST_P(BoxFraming, TheOpenBoxAndTheWaitingPairStayOnScreen) {
    level.paintingPrefab = Vantorra::Content::ShoePrefabs::PaintingPrefabName("Shoe_HighTop");
    cameraAnimator->SetBool("Bool_IsBoxing", true);
    rig.controller->StartBoxing(&level, {}, "");
    StepSeconds(0.6f, Frame);
    rig.shoeBox->OpenBox();
    StepSeconds(1.0f, Frame);
    ASSERT_NE(rig.controller->RightShoe(), nullptr);
    // The box holds the catalogue's shoes only at its full size, so no screen shrinks it while the
    // pair goes in (the finished box may be shown smaller).
    EXPECT_NEAR(rig.shoeBox->transform()->Find("Model")->lossyScale().x, 1.0f, 1e-4f);
    Extent seen = OnScreen(rig.shoeBox->gameObject());
    for (Shoe* shoe : {rig.controller->RightShoe(), rig.controller->LeftShoe()}) seen = OnScreen(shoe->gameObject(), seen);
    EXPECT_GE(seen.left, 0.03f);
    EXPECT_LE(seen.right, 0.97f);
    EXPECT_GE(seen.bottom, 0.03f);
    EXPECT_LE(seen.top, 0.97f);
}

TEST_P(BoxFraming, TheFinishedBoxLeavesMarginsBesideIt) {
    cameraAnimator->SetBool("Bool_IsBoxing", false);
    rig.controller->StartBoxing(&level, {}, "");
    StepSeconds(0.6f, Frame);
    rig.shoeBox->animator->SetBool(Vantorra::Game::ShoeBox::Bool_IsComplete, true);
    StepSeconds(1.0f, Frame);
    const Extent seen = OnScreen(rig.shoeBox->gameObject());
    EXPECT_GE(seen.left, 0.1f) << "margin on the left";
    EXPECT_LE(seen.right, 0.9f) << "margin on the right";
    EXPECT_GE(seen.right - seen.left, 0.45f) << "still the picture's subject";
    // Below the title (its lowest pixels are about 0.85 up the screen) and above the bonus strip;
    // the bounds of the tilted box reach a little beyond the box itself.
    EXPECT_LE(seen.top, 0.84f);
    EXPECT_GE(seen.bottom, 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, BoxFraming,
                         ::testing::Values(ScreenShape{540, 960}, ScreenShape{720, 1600}, ScreenShape{1200, 1600},
                                           ScreenShape{1080, 2400}, ScreenShape{1536, 2048}),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
