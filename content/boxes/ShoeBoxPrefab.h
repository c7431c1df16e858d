#pragma once
// The shoe box the boxing stage stands in the scene: base and hinged lid from ShoeBoxGeometry, the
// walls, lid, trigger and kill-box colliders, the two display-shoe containers, the animator and the
// labels printed on the box (checklist lines and price). The box's behaviours are attached to the
// named nodes by the scene builder, so the node names below are the contract with them.
//
// Hierarchy (box space, origin under the middle of the floor):
//   ShoeBox                      Animator ("ShoeBox" controller)
//    Model                       the animated pivot (entrance, presentation, narrow-screen scale)
//     BoxMesh                    SkinnedMeshRenderer, the box material
//     Walls/Floor|Front|Back|Left|Right   BoxCollider (solid behind each face, see ShoeBoxDimensions)
//     LidMount/LidHinge          hinge: local rotation Euler(0, angle, 0), starts closed (90)
//       Lid                      MeshRenderer + kinematic Rigidbody (gets the lid messenger)
//        Plate                   BoxCollider of the lid's plate, turned like the plate
//     TriggerVolume              BoxCollider, trigger: the inside of the box
//     KillBoxes/KillBox_*        BoxCollider, trigger: below and around the play area
//     LeftShoeContainer, RightShoeContainer
//     ShoeBoxUI                  world-space Canvas on the box's front
//       ChecklistItems/Checklist_<bonus>/{Tick, Label}
//       CostLabelContainer/CostLabel

#include "content/shoes/ShoeBoxDimensions.h"
#include "engine/math/Color.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Vantorra::Content {

class ShoeBoxPrefab {
public:
    /// Name the prefab is registered under (the object template path).
    static constexpr std::string_view PrefabName = "prefabs/boxes/ShoeBox";
    /// Animator controller of the box (assets/animators/ShoeBox.json).
    static constexpr std::string_view AnimatorName = "ShoeBox";
    /// Material the box wears until the box tray picks one.
    static constexpr std::string_view DefaultMaterial = "materials/boxes/Box_Classic";

    static constexpr std::string_view ModelNode = "Model";
    static constexpr std::string_view BoxMeshNode = "BoxMesh";
    static constexpr std::string_view WallsNode = "Walls";
    static constexpr std::string_view LidMountNode = "LidMount";
    static constexpr std::string_view LidHingeNode = "LidHinge";
    static constexpr std::string_view LidNode = "Lid";
    static constexpr std::string_view LidPlateNode = "Plate";
    static constexpr std::string_view TriggerNode = "TriggerVolume";
    static constexpr std::string_view KillBoxesNode = "KillBoxes";
    static constexpr std::string_view LeftContainerNode = "LeftShoeContainer";
    static constexpr std::string_view RightContainerNode = "RightShoeContainer";
    static constexpr std::string_view UINode = "ShoeBoxUI";
    static constexpr std::string_view ChecklistNode = "ChecklistItems";
    static constexpr std::string_view CostContainerNode = "CostLabelContainer";
    static constexpr std::string_view CostLabelNode = "CostLabel";
    /// Five slots "Star1".."Star5" under StarsNode, each with a LitStarNode child shown for an earned star.
    static constexpr std::string_view StarsNode = "Stars";
    static constexpr std::string_view LitStarNode = "Lit";
    /// Colours of the print on the box front.
    static constexpr engine::Color PrintInk{0.13f, 0.16f, 0.27f, 1.0f};
    static constexpr engine::Color StarGold{1.0f, 0.76f, 0.15f, 1.0f};
    static constexpr engine::Color TagColour{0.16f, 0.62f, 0.33f, 1.0f};

    /// One checklist line per level-complete bonus, in the bonus enumeration's order; each line node
    /// is "Checklist_<bonus>" with children "Tick" (image) and "Label" (text).
    static constexpr std::array<std::string_view, 6> ChecklistBonuses = {
        "PerfectMatch", "PerfectLace", "UsedUnlockedLaces", "UsedUnlockedShoeBox", "PerfectBoxing", "UsedPremiumPaint"};

    /// Builds the box under `parent` (may be null) and returns its root; the lid starts closed.
    /// Runs inside the caller's build scope when instantiated through the prefab registry.
    static engine::GameObject* Build(engine::Transform* parent, const ShoeBoxDimensions& dimensions = {});
    /// Registers the builder under PrefabName (idempotent); the scene builder calls it at start.
    static void Register();
};

} // namespace Vantorra::Content
