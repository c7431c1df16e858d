// The boxing stage's physics with the real box and every shoe model of the catalogue: the pair is
// carried at the spawn points' height, dropped, settles inside the box, and the lid closes over it.

#include "tests/play/ShoeTestScene.h"

#include "content/boxes/ShoeBoxPrefab.h"
#include "content/scene/BoxingSceneBuilder.h"
#include "content/shoes/ShoeBoxDimensions.h"
#include "game/play/BoxingController.h"
#include "game/play/ShoeBox.h"
#include "game/state/LevelData.h"
#include "game/state/LevelLibrary.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/physics/MeshCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

namespace {

using Vantorra::Content::BoxingSceneBuilder;
using Vantorra::Content::ShoeBoxDimensions;
using Vantorra::Content::ShoeBoxPrefab;
using Vantorra::Game::Shoe;
using Vantorra::Game::ShoeBox;

constexpr float Frame = 1.0f / 60.0f;
// The shoes' convex hulls keep a 5 mm margin around their boxes.
constexpr float Tolerance = 0.006f;

class BoxingPhysics : public shoetests::ShoeScene {
protected:
    void SetUp() override {
        ShoeScene::SetUp();
        ShoeBoxPrefab::Register();
        rig = BoxingSceneBuilder::Build(engine::GameObject::Create("Level")->transform());
        ASSERT_NE(rig.shoeBox, nullptr);
        ASSERT_NE(rig.controller, nullptr);
    }

    static engine::Bounds CollidersOf(Shoe* shoe) {
        std::optional<engine::Bounds> all;
        for (const auto& collider : shoe->boxingColliders()) {
            if (!collider) continue;
            if (all) {
                all->Encapsulate(collider->bounds());
            } else {
                all = collider->bounds();
            }
        }
        return all.value_or(engine::Bounds());
    }

    /// How the shoe's physics boxes leave the inside of the closed box (floor, walls, lid); empty
    /// while inside.
    std::string OutsideTheBox(Shoe* shoe) const {
        const ShoeBoxDimensions box;
        const engine::Vector3 origin = rig.shoeBox->transform()->position();
        const engine::Vector3 inside = engine::Vector3(0.5f * box.length - box.wall, 0.0f, 0.5f * box.depth - box.wall);
        const engine::Bounds b = CollidersOf(shoe);
        std::ostringstream out;
        if (b.min().y < origin.y + box.wall - Tolerance) out << "below the floor by " << origin.y + box.wall - b.min().y << "; ";
        if (b.max().y > origin.y + box.InnerHeight() + box.wall + Tolerance) out << "through the lid; ";
        if (b.min().x < origin.x - inside.x - Tolerance || b.max().x > origin.x + inside.x + Tolerance)
            out << "through a side wall; ";
        if (b.min().z < origin.z - inside.z - Tolerance) out << "through the front wall by " << origin.z - inside.z - b.min().z << "; ";
        if (b.max().z > origin.z + inside.z + Tolerance) out << "through the back wall; ";
        return out.str();
    }

    /// Opens the box for a level of `model` and waits for the pair.
    void OpenFor(const std::string& paintingPrefab) {
        level.paintingPrefab = paintingPrefab;
        rig.controller->StartBoxing(&level, {}, "");
        StepSeconds(0.6f, Frame); // the box's entrance
        rig.shoeBox->OpenBox();
        // The lid's swing; the pair is picked up at once, while it still turns into its boxing pose.
        StepSeconds(0.6f, Frame);
        ASSERT_NE(rig.controller->RightShoe(), nullptr);
        ASSERT_NE(rig.controller->LeftShoe(), nullptr);
    }

    /// Picks the shoe up, carries it over `target` (x and z; carrying keeps the height) and lets go;
    /// returns once the shoe reported itself boxed.
    void CarryAndDrop(Shoe* shoe, const engine::Vector3& target, bool waitUntilBoxed = true) {
        const int boxedBefore = rig.controller->ShoesBoxed();
        shoe->ControlShoe();
        const engine::Vector3 at = shoe->transform()->position();
        shoe->transform()->SetPosition({target.x, at.y, target.z});
        Step(2, Frame);
        shoe->DropShoe();
        if (!waitUntilBoxed) return;
        for (int frame = 0; frame < 300 && rig.controller->ShoesBoxed() == boxedBefore; ++frame) Step(1, Frame);
        ASSERT_GT(rig.controller->ShoesBoxed(), boxedBefore) << "the shoe never reported boxed";
    }

    engine::Vector3 SpotOf(const char* container) const {
        return rig.shoeBox->transform()->Find("Model/" + std::string(container))->position();
    }

    BoxingSceneBuilder::Rig rig;
    Vantorra::Data::NormalLevelData level;
};

// Each shoe is dropped over its own half of the box, the way the display pair stands at the end.
TEST_F(BoxingPhysics, EveryModelsPairEndsInsideTheBoxUnderTheClosedLid) {
    std::vector<std::string> prefabs;
    for (const auto& item : content->LevelLibrary()->Content())
        if (const auto* levelData = dynamic_cast<const Vantorra::Data::LevelData*>(item.get()))
            if (std::find(prefabs.begin(), prefabs.end(), levelData->PaintingPrefab()) == prefabs.end())
                prefabs.push_back(levelData->PaintingPrefab());
    ASSERT_GE(prefabs.size(), 8u) << "every shoe model of the catalogue";

    for (const std::string& prefab : prefabs) {
        SCOPED_TRACE(prefab);
        OpenFor(prefab);
        Shoe* right = rig.controller->RightShoe();
        Shoe* left = rig.controller->LeftShoe();
        const ShoeBoxDimensions box;
        EXPECT_GT(CollidersOf(right).min().y, rig.shoeBox->transform()->position().y + box.height)
            << "a waiting shoe is carried above the rim";
        // A quick player lets the second shoe go while the first is still landing.
        CarryAndDrop(right, SpotOf(ShoeBoxPrefab::RightContainerNode.data()), false);
        Step(8, Frame);
        CarryAndDrop(left, SpotOf(ShoeBoxPrefab::LeftContainerNode.data()));
        for (int frame = 0; frame < 300 && rig.controller->ShoesBoxed() < 2; ++frame) Step(1, Frame);

        // Through the close and the pause before the finish, every frame.
        std::string outside;
        for (int frame = 0; frame < 80; ++frame) {
            Step(1, Frame);
            for (Shoe* shoe : {right, left})
                if (outside.empty()) outside = OutsideTheBox(shoe);
        }
        EXPECT_EQ(outside, "");
        ASSERT_TRUE(rig.shoeBox->ClosedLidAngle().has_value());
        EXPECT_NEAR(*rig.shoeBox->ClosedLidAngle(), ShoeBox::ClosedRotation, 0.01f) << "no shoe stopped the lid";
        EXPECT_EQ(rig.shoeBox->ContainedShoes().size(), 2u);
        EXPECT_TRUE(rig.shoeBox->IsPerfectBox());
        // The finish despawns the playable pair before the result screen asks for the bonus.
        for (Shoe* shoe : {right, left}) engine::Object::DestroyImmediate(shoe->gameObject());
        Step(2, Frame);
        EXPECT_TRUE(rig.shoeBox->IsPerfectBox()) << "the pair leaving after the lid closed keeps the bonus";
    }
}

// A careless player drops the second shoe onto the first: the lid stops where it meets a shoe and
// pushes nothing through the floor or out over the front wall.
TEST_F(BoxingPhysics, ALidThatMeetsAShoeStopsWithoutPushingItOut) {
    for (const char* model : {"Shoe_Runner", "Shoe_HighTop"}) {
        SCOPED_TRACE(model);
        OpenFor(Vantorra::Content::ShoePrefabs::PaintingPrefabName(model));
        Shoe* right = rig.controller->RightShoe();
        Shoe* left = rig.controller->LeftShoe();
        const engine::Vector3 middle = rig.shoeBox->transform()->position();
        CarryAndDrop(right, middle);
        CarryAndDrop(left, middle);
        float lowest = 1e9f;
        float frontmost = 1e9f;
        for (int frame = 0; frame < 80; ++frame) {
            Step(1, Frame);
            for (Shoe* shoe : {right, left}) {
                lowest = std::min(lowest, CollidersOf(shoe).min().y);
                frontmost = std::min(frontmost, CollidersOf(shoe).min().z);
            }
        }
        const ShoeBoxDimensions box;
        const engine::Vector3 origin = rig.shoeBox->transform()->position();
        EXPECT_GE(lowest, origin.y + box.wall - Tolerance) << "a shoe sank through the floor";
        EXPECT_GE(frontmost, origin.z - 0.5f * box.depth - Tolerance) << "a shoe was pushed out at the front";
        ASSERT_TRUE(rig.shoeBox->ClosedLidAngle().has_value());
        for (Shoe* shoe : {right, left}) engine::Object::DestroyImmediate(shoe->gameObject());
    }
}

} // namespace
