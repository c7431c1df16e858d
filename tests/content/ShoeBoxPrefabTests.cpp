/*
 * Instantiates the registered shoe box prefab in a test scene and checks the object tree that
 * comes out. The first tests compare colliders and rotations with ShoeBoxGeometry and the default
 * ShoeBoxDimensions, so prefab and geometry have to change together. Others look up nodes by their
 * path, which makes renaming a node a breaking change. The last test drives the Animator through
 * its parameters in simulated time and counts the event sent when the box is complete.
 */
#include "content/boxes/ShoeBoxPrefab.h"
#include "content/shoes/ShoeBoxGeometry.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Text.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using Vantorra::Content::ShoeBoxGeometry;
using Vantorra::Content::ShoeBoxPrefab;

namespace {

// Stands in for the box behaviour: counts the complete animation's event.
class CompleteListener : public Component {
public:
    int calls = 0;
    void Awake() override {
        // The handler counts into this instance and ignores the message argument, since only the
        // number of events matters.
        RegisterMessage("OnCompleteAnimationFinished", [this](const MessageArg&) { ++calls; });
    }
};

class ShoeBoxPrefabTest : public testsupport::SceneFixture {
protected:
    GameObject* Build() {
        // Registration has to come before Instantiate, which finds the prefab by name. Each test
        // calls Build, so Register may run several times in one process.
        ShoeBoxPrefab::Register();
        GameObject* box = Prefabs::Instantiate(std::string(ShoeBoxPrefab::PrefabName));
        EXPECT_NE(box, nullptr);
        return box;
    }
    // A missing node is reported with its path and returned as null. The test goes on after that,
    // so a caller that needs the node asserts on the pointer as well.
    static Transform* Node(GameObject* box, const std::string& path) {
        Transform* node = box->transform()->Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
};

} // namespace

TEST_F(ShoeBoxPrefabTest, LidHingeStartsClosedAndCarriesTheLid) {
    GameObject* box = Build();
    Transform* hinge = Node(box, "Model/LidMount/LidHinge");
    ASSERT_TRUE(hinge);
    // The lid turns about the hinge's local y axis, so the closed angle is read from y while x has
    // to stay at zero.
    EXPECT_NEAR(hinge->localEulerAngles().y, ShoeBoxGeometry::ClosedRotation, 0.01f);
    EXPECT_NEAR(hinge->localEulerAngles().x, 0.0f, 0.01f);
    Transform* lid = Node(box, "Model/LidMount/LidHinge/Lid");
    ASSERT_TRUE(lid);
    Transform* plate = Node(box, "Model/LidMount/LidHinge/Lid/Plate");
    ASSERT_TRUE(plate);
    auto* collider = plate->gameObject()->GetComponent<BoxCollider>();
    ASSERT_TRUE(collider);
    EXPECT_FALSE(collider->isTrigger()) << "shoes must bump into the lid";
    // The closed lid's physics box lies over the whole base, above the inside.
    const Vantorra::Content::ShoeBoxDimensions dims;
    // The limits are half lengths around x = 0 and z = 0 and a height from y = 0, so the
    // comparison relies on the box standing at the origin.
    const Bounds plateBounds = collider->bounds();
    EXPECT_LT(plateBounds.min().x, -0.5f * dims.length);
    EXPECT_GT(plateBounds.max().x, 0.5f * dims.length);
    EXPECT_LT(plateBounds.min().z, -0.5f * dims.depth);
    EXPECT_GT(plateBounds.max().z, 0.5f * dims.depth);
    // Equality is allowed: a lid resting exactly on the rim passes.
    EXPECT_GE(plateBounds.min().y, dims.height) << "nothing of the lid reaches into the box";
    // The body sits on Lid while the collider sits on its child Plate, so the two are fetched from
    // different objects.
    auto* body = lid->gameObject()->GetComponent<Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->isKinematic());
}

TEST_F(ShoeBoxPrefabTest, CollidersTriggerAndKillBoxesMatchTheGeometry) {
    GameObject* box = Build();
    const ShoeBoxGeometry geometry = ShoeBoxGeometry::Build();
    Transform* walls = Node(box, "Model/Walls");
    ASSERT_TRUE(walls);
    // The count catches extra children, which the lookup by name below would not notice.
    ASSERT_EQ(walls->childCount(), static_cast<int>(geometry.wallColliders.size()));
    for (const auto& wall : geometry.wallColliders) {
        Transform* node = Node(box, "Model/Walls/" + wall.name);
        ASSERT_TRUE(node);
        auto* collider = node->gameObject()->GetComponent<BoxCollider>();
        ASSERT_TRUE(collider);
        EXPECT_FALSE(collider->isTrigger()) << wall.name;
        EXPECT_NEAR(collider->size().x, wall.size.x, 1e-5f);
    }
    Transform* trigger = Node(box, "Model/TriggerVolume");
    ASSERT_TRUE(trigger);
    ASSERT_TRUE(trigger->gameObject()->GetComponent<BoxCollider>());
    EXPECT_TRUE(trigger->gameObject()->GetComponent<BoxCollider>()->isTrigger());

    Transform* kill = Node(box, "Model/KillBoxes");
    ASSERT_TRUE(kill);
    ASSERT_EQ(kill->childCount(), static_cast<int>(geometry.killBoxes.size()));
    // Kill boxes are reached by index, so their names are free, unlike those of the walls.
    for (int i = 0; i < kill->childCount(); ++i) {
        auto* collider = kill->GetChild(i)->gameObject()->GetComponent<BoxCollider>();
        ASSERT_TRUE(collider);
        EXPECT_TRUE(collider->isTrigger());
        EXPECT_LT(kill->GetChild(i)->localPosition().y, 0.0f) << "kill boxes sit below the play area";
    }
}

TEST_F(ShoeBoxPrefabTest, NamedNodesForTheBoxBehaviourAndLabels) {
    GameObject* box = Build();
    // The lookup is itself the check here: Node records a failure for each path that is absent,
    // and the result is dropped.
    for (const char* path : {"Model/BoxMesh", "Model/LeftShoeContainer", "Model/RightShoeContainer",
                             "Model/ShoeBoxUI/ChecklistItems", "Model/ShoeBoxUI/CostLabelContainer/CostLabel"})
        Node(box, path);
    ASSERT_TRUE(Node(box, "Model/BoxMesh")->gameObject()->GetComponent<SkinnedMeshRenderer>());
    EXPECT_TRUE(Node(box, "Model/BoxMesh")->gameObject()->GetComponent<SkinnedMeshRenderer>()->sharedMaterial());
    EXPECT_TRUE(Node(box, "Model/ShoeBoxUI/CostLabelContainer/CostLabel")->gameObject()->GetComponent<Text>());
    Transform* list = Node(box, "Model/ShoeBoxUI/ChecklistItems");
    ASSERT_EQ(list->childCount(), static_cast<int>(ShoeBoxPrefab::ChecklistBonuses.size()));
    for (const auto bonus : ShoeBoxPrefab::ChecklistBonuses) {
        const std::string line = "Model/ShoeBoxUI/ChecklistItems/Checklist_" + std::string(bonus);
        Node(box, line + "/Tick");
        Transform* label = Node(box, line + "/Label");
        // A plain test instead of an assertion lets the loop go on to the remaining bonuses; Node
        // has already reported a missing label.
        if (label) {
            EXPECT_TRUE(label->gameObject()->GetComponent<Text>());
        }
    }
}

TEST_F(ShoeBoxPrefabTest, AnimatorHasTheBoxParametersAndCompleteEvent) {
    GameObject* box = Build();
    auto* animator = box->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    for (const char* parameter : {"Trig_Respawn", "Bool_IsComplete", "Bool_IsNarrow"})
        EXPECT_TRUE(animator->HasParameter(parameter)) << parameter;

    // The listener goes on the Animator's own object and is added before the first trigger, so
    // that no event can pass uncounted.
    auto* listener = box->AddComponent<CompleteListener>();
    animator->SetTrigger("Trig_Respawn");
    StepSeconds(0.6f);
    EXPECT_EQ(listener->calls, 0) << "the entrance is not the presentation";
    animator->SetBool("Bool_IsComplete", true);
    StepSeconds(1.0f);
    EXPECT_EQ(listener->calls, 1) << "the complete animation ends with its event, once";
    // A further second with the parameter still true shows that the event does not repeat.
    StepSeconds(1.0f);
    EXPECT_EQ(listener->calls, 1);

    // A narrow screen shows the finished box smaller, never the box the pair is being put into.
    animator->SetBool("Bool_IsNarrow", true);
    // Bool_IsComplete is still true at this point, so both conditions for the smaller scale hold.
    StepSeconds(1.0f);
    EXPECT_LT(Node(box, "Model")->localScale().x, 0.9f);
    animator->SetBool("Bool_IsComplete", false);
    // Only three steps are given, so the scale has to be back at 1 almost at once, although
    // Bool_IsNarrow is still set.
    Step(3);
    EXPECT_NEAR(Node(box, "Model")->localScale().x, 1.0f, 1e-4f);
}
