/*
 * Exercises the box's lid, its record of the shoes inside and the controller that fills it, by
 * calling them directly instead of carrying shoes through physics. One fixture builds a bare box
 * with a hinge; a second derives from it, adds a controller with two spawn points and starts each
 * test with the lid already open. Control runs from starting the level through opening the lid,
 * which brings the pair, to the shoes' boxed reports, which close it. Time moves only through
 * fixed steps, so each check depends on how long the test has stepped since the last call.
 */
#include "tests/play/ShoeTestScene.h"

#include "game/play/BoxingController.h"
#include "game/play/ShoeBox.h"
#include "game/play/ShoeColliderMessenger.h"
#include "game/state/AccessoriesLibrary.h"
#include "game/state/NormalLevelData.h"
#include "game/state/ShoeBoxAccessoryData.h"
#include "ui/BoxTray.h"

#include "engine/assets/MaterialAssets.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"

#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <optional>

namespace {

using Vantorra::Game::BoxingController;
using Vantorra::Game::Shoe;
using Vantorra::Game::ShoeBox;

constexpr float Frame = 1.0f / 60.0f;

// The box here has no model, walls or controller, so a test decides by itself when the lid moves
// and which colliders count as inside.
class BoxingScene : public shoetests::ShoeScene {
protected:
    void SetUp() override {
        ShoeScene::SetUp();
        engine::GameObject* root = engine::GameObject::Create("ShoeBox");
        // The lid needs no mesh: the box turns this transform, and a test can read the swing back
        // from it.
        hinge = engine::GameObject::Create("LidHinge", root->transform())->transform();
        box = root->AddComponent<ShoeBox>();
        box->lidRotateTransform = hinge;
        box->Load([this] { ++openedCalls; });
    }

    /// Opens the lid and lets the opening finish.
    void Open() {
        // The swing takes half a second, so 0.6 s leaves a few frames spare for the opened
        // callback to run before the test goes on.
        box->OpenBox();
        StepSeconds(0.6f, Frame);
    }

    /// Marks every boxing collider of `shoe` as inside the box.
    void PutInside(Shoe* shoe) {
        // Reports the colliders straight to the box, so the shoe need not be anywhere near it. The
        // box must still resolve each collider to its shoe.
        for (const auto& collider : shoe->boxingColliders()) box->OnShoeColliderEntered(collider.Get());
    }

    engine::Transform* hinge = nullptr;
    ShoeBox* box = nullptr;
    // Counts openings that finished, not calls to OpenBox: it is still 0 halfway through the
    // swing, and a second OpenBox on an open box leaves it at 1.
    int openedCalls = 0;
};

TEST_F(BoxingScene, LidOpensAndClosesInHalfASecondAndTheFinishFollowsASecondLater) {
    EXPECT_FLOAT_EQ(box->CurrentLidAngle(), ShoeBox::ClosedRotation);
    box->OpenBox();
    // Halfway through the swing. The 20 degree bands on both sides prove the lid is moving without
    // fixing the exact angle, so they tolerate easing.
    StepSeconds(0.25f, Frame);
    EXPECT_GT(box->CurrentLidAngle(), ShoeBox::OpenRotation + 20.0f) << "halfway, not yet open";
    EXPECT_LT(box->CurrentLidAngle(), ShoeBox::ClosedRotation - 20.0f);
    EXPECT_EQ(openedCalls, 0);
    StepSeconds(0.3f, Frame);
    EXPECT_NEAR(box->CurrentLidAngle(), ShoeBox::OpenRotation, 0.01f);
    // Euler angles read back as 0 to 360 while the open angle is negative, hence the added turn:
    // an angle of -100, say, would read as 260.
    EXPECT_NEAR(hinge->localEulerAngles().y, 360.0f + ShoeBox::OpenRotation, 0.05f);
    EXPECT_EQ(openedCalls, 1);

    box->CloseBox();
    StepSeconds(0.55f, Frame);
    EXPECT_NEAR(box->CurrentLidAngle(), ShoeBox::ClosedRotation, 0.01f);
    ASSERT_TRUE(box->ClosedLidAngle().has_value());
    EXPECT_NEAR(*box->ClosedLidAngle(), ShoeBox::ClosedRotation, 0.01f);
}

TEST_F(BoxingScene, ShoeOnTheLidStopsItWhereItIsAndTheFinishStillComesASecondLater) {
    Open();
    box->CloseBox();
    StepSeconds(0.25f, Frame);
    box->InterruptLidMovement();
    // Lets the interruption take effect before the angle is sampled, since every later check
    // compares against this value.
    Step(2, Frame);
    const float stopped = box->CurrentLidAngle();
    EXPECT_GT(stopped, 0.0f);
    EXPECT_LT(stopped, 60.0f);
    ASSERT_TRUE(box->ClosedLidAngle().has_value());
    EXPECT_FLOAT_EQ(*box->ClosedLidAngle(), stopped);

    // With the two frames above this is about 0.93 s after the stop, just short of the one second
    // pause. The next 0.7 s brings it to about 1.63 s, past the pause plus the half second push
    // (1.5 s).
    StepSeconds(0.9f, Frame);
    EXPECT_FLOAT_EQ(box->CurrentLidAngle(), stopped) << "the lid waits out the pause where it stopped";
    // The finish pushes the lid shut from where it stopped, within one movement time.
    StepSeconds(0.7f, Frame);
    EXPECT_NEAR(box->CurrentLidAngle(), ShoeBox::ClosedRotation, 0.01f);
    EXPECT_FLOAT_EQ(*box->ClosedLidAngle(), stopped) << "the push does not rewrite where the close ended";
}

TEST_F(BoxingScene, OpenAndCloseAreIgnoredInTheWrongState) {
    // The box has not been opened yet, so this close must neither move the lid nor record a closed
    // angle.
    box->CloseBox();
    StepSeconds(0.6f, Frame);
    EXPECT_FLOAT_EQ(box->CurrentLidAngle(), ShoeBox::ClosedRotation);
    EXPECT_FALSE(box->ClosedLidAngle().has_value()) << "a closed box cannot close";
    Open();
    EXPECT_FALSE(box->CanChangeMaterial());
    box->OpenBox();
    StepSeconds(0.6f, Frame);
    EXPECT_EQ(openedCalls, 1) << "an open box does not open again";
    // A lid hit before the box was ever opened in a stage stops nothing.
    box->Load({});
    box->InterruptLidMovement();
    EXPECT_FALSE(box->IsInterrupted());
}

TEST_F(BoxingScene, IsPerfectBoxNeedsTwoShoesInsideAndALidThatClosedPastTheThreshold) {
    struct Case {
        const char* name;
        int shoesInside;
        std::optional<float> interruptAfter; // seconds into the close
        bool closes;
        bool perfect;
    };
    // Each later row changes one input of the first, so a failing row points at the one condition
    // that broke.
    const Case cases[] = {
        {"two inside, fully closed", 2, std::nullopt, true, true},
        {"two inside, lid stopped by a shoe", 2, 0.4f, true, false},
        {"one inside", 1, std::nullopt, true, false},
        {"three inside", 3, std::nullopt, true, false},
        {"none inside", 0, std::nullopt, true, false},
        {"two inside, never closed", 2, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same box serves all the rows, so loading it again clears the previous row's lid
        // state before new shoes are reported.
        box->Load({});
        std::vector<Shoe*> shoes;
        for (int i = 0; i < c.shoesInside; ++i) shoes.push_back(SpawnShoe());
        Step(1, Frame);
        for (Shoe* shoe : shoes) {
            // The shoe is reported before it is switched off, and the box must keep counting it
            // while it is inactive.
            PutInside(shoe);
            // Out of the physics world: only the box's record of what is inside matters here.
            shoe->gameObject()->SetActive(false);
        }
        Open();
        if (c.closes) {
            box->CloseBox();
            if (c.interruptAfter) {
                // At 0.4 s of the half second close the lid is nearly shut but still short of the
                // threshold.
                StepSeconds(*c.interruptAfter, Frame);
                box->InterruptLidMovement();
            }
            // Ask after the finish, when the lid has been pushed to 90 either way.
            StepSeconds(2.0f, Frame);
            // The lid ends at the same angle in the interrupted row too, so the verdict below
            // cannot come from the current angle; it has to rest on where the close itself ended.
            EXPECT_NEAR(box->CurrentLidAngle(), ShoeBox::ClosedRotation, 0.01f);
        }
        EXPECT_EQ(box->IsPerfectBox(), c.perfect);
        // Removed at once, so that no shoe of this row is left for the next one.
        for (Shoe* shoe : shoes) engine::Object::DestroyImmediate(shoe->gameObject());
    }
}

TEST_F(BoxingScene, ShoeStaysInsideWhileAnyOfItsCollidersIs) {
    Shoe* shoe = SpawnShoe();
    Step(1, Frame);
    const auto& colliders = shoe->boxingColliders();
    ASSERT_GE(colliders.size(), 2u);
    box->OnShoeColliderEntered(colliders[0].Get());
    box->OnShoeColliderEntered(colliders[1].Get());
    // Entering twice must not need two exits. The record goes from {0, 1} to {1} to empty; a plain
    // counter would reach 3 and still hold 1 after both exits.
    box->OnShoeColliderEntered(colliders[1].Get());
    ASSERT_EQ(box->ContainedShoes().size(), 1u) << "one shoe, however many colliders";
    box->OnShoeColliderExited(colliders[0].Get());
    EXPECT_EQ(box->ContainedShoes().size(), 1u) << "the other collider is still inside";
    box->OnShoeColliderExited(colliders[1].Get());
    EXPECT_TRUE(box->ContainedShoes().empty());
    // A collider that is not a shoe's is not counted.
    engine::GameObject* rock = engine::GameObject::Create("Rock");
    // This object carries a collider but no shoe, so the box has nothing to record for it.
    box->OnShoeColliderEntered(rock->AddComponent<engine::MeshCollider>());
    EXPECT_TRUE(box->ContainedShoes().empty());
}

// Adds the controller to the bare box. Every test begins with the lid open and the pair already
// waiting at the spawn points.
class BoxingControllerScene : public BoxingScene {
protected:
    void SetUp() override {
        BoxingScene::SetUp();
        level.paintingPrefab = Vantorra::Content::ShoePrefabs::PaintingPrefabName("Shoe_Runner");
        engine::GameObject* object = engine::GameObject::Create("BoxingController");
        controller = object->AddComponent<BoxingController>();
        // The box and both spawn points are wired before StartBoxing and Open, because the pair is
        // spawned under those points once the lid has opened.
        controller->shoeBox = box;
        controller->leftShoeSpawn = engine::GameObject::Create("Left", object->transform())->transform();
        controller->rightShoeSpawn = engine::GameObject::Create("Right", object->transform())->transform();
        controller->StartBoxing(&level, {}, "");
        Open();
    }

    // StartBoxing takes its address, so it is a member that lasts as long as the fixture rather
    // than a local of SetUp.
    Vantorra::Data::NormalLevelData level;
    BoxingController* controller = nullptr;
};

TEST_F(BoxingControllerScene, ShoesSpawnWhenTheLidHasOpenedReadyToBePickedUp) {
    ASSERT_NE(controller->RightShoe(), nullptr);
    ASSERT_NE(controller->LeftShoe(), nullptr);
    EXPECT_NE(controller->RightShoe(), controller->LeftShoe());
    EXPECT_TRUE(controller->RightShoe()->CanControl());
    EXPECT_EQ(controller->LeftShoe()->transform()->parent(), controller->leftShoeSpawn.Get());
}

TEST_F(BoxingControllerScene, OneShoeReportedTwiceDoesNotCloseTheBox) {
    Shoe* right = controller->RightShoe();
    Shoe* left = controller->LeftShoe();
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    controller->OnShoeBoxed(right);
    controller->OnShoeBoxed(right);
    // Long enough for a whole close, so a lid still open here shows that the repeated report never
    // started one.
    StepSeconds(0.6f, Frame);
    EXPECT_EQ(controller->ShoesBoxed(), 1);
    EXPECT_NEAR(box->CurrentLidAngle(), ShoeBox::OpenRotation, 0.01f) << "the box still waits for the left shoe";

    // A real shoe, but not one the controller spawned, so its report must leave the count at 1, as
    // must the null report.
    Shoe* stranger = SpawnShoe();
    controller->OnShoeBoxed(stranger);
    controller->OnShoeBoxed(nullptr);
    EXPECT_EQ(controller->ShoesBoxed(), 1) << "only the stage's own pair counts";

    controller->OnShoeBoxed(left);
    EXPECT_EQ(controller->ShoesBoxed(), 2);
    StepSeconds(0.6f, Frame);
    EXPECT_NEAR(box->CurrentLidAngle(), ShoeBox::ClosedRotation, 0.01f);
    controller->OnShoeBoxed(left);
    EXPECT_EQ(controller->ShoesBoxed(), 2) << "a third report changes nothing";
}

TEST_F(BoxingControllerScene, TheShoesOwnReportsReachTheController) {
    Shoe* right = controller->RightShoe();
    ASSERT_NE(right, nullptr);
    // The test never calls the controller here: the count rises only if the shoe itself passes its
    // report on.
    right->KillShoe();
    EXPECT_EQ(controller->ShoesBoxed(), 1) << "a shoe in the kill box counts as boxed";
}

TEST_F(BoxingControllerScene, TheBoxedPairStandsOnTheFloorWhateverItsTemplatesOrigin) {
    // The shop template's origin sits well above its sole; stood at the container's origin the sole
    // would reach through the box's floor and show under the box.
    engine::GameObject* left = engine::GameObject::Create("LeftContainer");
    engine::GameObject* right = engine::GameObject::Create("RightContainer");
    // Both containers sit at a height of 0.25, which is the floor height the soles are measured
    // against below.
    left->transform()->SetPosition({-0.1f, 0.25f, 1.0f});
    right->transform()->SetPosition({0.1f, 0.25f, 1.0f});
    box->leftShoeContainer = left->transform();
    box->rightShoeContainer = right->transform();
    box->SpawnLevelCompleteShoes(
        Vantorra::Content::ShoePrefabs::PaintingPrefabName("Shoe_Runner") + Vantorra::Content::ShoePrefabs::ShopSuffix, {},
        nullptr);
    for (engine::GameObject* container : {left, right}) {
        // Checked first, because an empty container would leave the lowest point at its huge
        // starting value.
        ASSERT_EQ(container->transform()->childCount(), 1);
        float lowest = 1e9f;
        for (auto* renderer : container->GetComponentsInChildren<engine::Renderer>(true))
            lowest = std::min(lowest, renderer->bounds().min().y);
        EXPECT_NEAR(lowest, 0.25f, 0.002f) << "the sole rests on the floor";
    }
}

TEST_F(BoxingControllerScene, LeavingTheLevelRemovesTheBoxedPair) {
    engine::GameObject* left = engine::GameObject::Create("LeftContainer");
    engine::GameObject* right = engine::GameObject::Create("RightContainer");
    box->leftShoeContainer = left->transform();
    box->rightShoeContainer = right->transform();
    box->SpawnLevelCompleteShoes(level.paintingPrefab, {}, nullptr);
    EXPECT_EQ(left->transform()->childCount(), 1);
    EXPECT_EQ(right->transform()->childCount(), 1);
    controller->LevelExited();
    // Gives the removal a frame to take effect before the children are counted.
    Step(1, Frame);
    EXPECT_EQ(left->transform()->childCount(), 0);
    EXPECT_EQ(right->transform()->childCount(), 0);
}

TEST_F(BoxingControllerScene, TheNextLevelsBoxWearsTheSelectionMadeBeforeItCouldChange) {
    engine::GameObject* body = engine::GameObject::Create("BoxBody", box->transform());
    auto* renderer = body->AddComponent<engine::MeshRenderer>();
    box->boxMeshRenderer = renderer;
    const auto& boxes = content->AccessoriesLibrary()->ShoeBoxAccessoryData();
    ASSERT_GE(boxes.size(), 2u);
    const auto colourOf = [](const Vantorra::Game::ShoeBoxAccessoryData& record) {
        return engine::MaterialAssets::Load(record.boxMaterial)->color();
    };
    // Compares colours rather than material pointers, and falls back to a default colour while the
    // renderer has no material yet.
    const auto worn = [renderer] { return renderer->sharedMaterial() ? renderer->sharedMaterial()->color() : engine::Color(); };
    // If the two records shared a colour, the checks below could not tell which one the box wears.
    ASSERT_NE(colourOf(*boxes[0]), colourOf(*boxes[1]));

    // This level's box is open, so the next level's tray, loading first, announces its default
    // while the box cannot take it yet.
    Vantorra::UI::BoxTray::SelectionChanged.Raise(*boxes[1]);
    // The refused selection is not lost: the box stays as it was, and StartBoxing then applies it
    // without the tray announcing it again.
    EXPECT_NE(worn(), colourOf(*boxes[1])) << "an open box keeps its look";
    controller->StartBoxing(&level, {}, "");
    EXPECT_EQ(worn(), colourOf(*boxes[1])) << "the new box shows what the tray selected";

    Vantorra::UI::BoxTray::SelectionChanged.Raise(*boxes[0]);
    EXPECT_EQ(worn(), colourOf(*boxes[0])) << "a closed box follows the tray";
}

} // namespace
