#pragma once
// The shoe box: an open-topped base and a lid hinged along its back edge, with the boxes
// physics needs (walls, the lid, the trigger that counts the shoes inside, and kill volumes below
// the play area).
//
// Spaces: the base, colliders, trigger and kill boxes are in box space (origin under the middle of
// the floor). The lid's hinge is a transform whose local rotation is Euler(0, angle, 0), parented
// to a mount at `lidMountPosition` / `lidMountRotation` in box space; the lid mesh and lid collider
// are in the hinge's space, so the angle ClosedRotation (90) rests the lid on the base and
// OpenRotation (-37.81) swings it up and over the back.
//
// Texture layout shared by base and lid (one box material): the base's net (floor in the middle,
// walls folded out around it) fills the left half of the texture, the lid's net (top in the
// middle, skirt folded out) the right half; inner faces repeat the outer faces' print.

#include "content/shoes/ColliderBox.h"
#include "content/shoes/MeshData.h"
#include "content/shoes/ShoeBoxDimensions.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Vantorra::Content {

struct ShoeBoxGeometry {
    /// Lid angles of the hinge, degrees.
    static constexpr float OpenRotation = -37.81f;
    /// Lid resting on the base.
    static constexpr float ClosedRotation = 90.0f;

    /// The measures it was built from.
    ShoeBoxDimensions dimensions;
    /// Box space, open on top.
    MeshData base;
    /// Hinge space.
    MeshData lid;
    /// Where the hinge's parent sits in box space, and how it is turned.
    engine::Vector3 lidMountPosition;
    engine::Quaternion lidMountRotation;
    /// In hinge space.
    ColliderBox lidCollider;
    /// Floor and four walls, box space.
    std::vector<ColliderBox> wallColliders;
    /// The inside of the box; a shoe touching it counts as in the box.
    ColliderBox triggerVolume;
    /// Volumes under and around the play area that catch a shoe falling past the box.
    std::vector<ColliderBox> killBoxes;
    /// Where the two display shoes stand in the box (box space, on the floor).
    engine::Vector3 leftShoeSpot;
    engine::Vector3 rightShoeSpot;

    /// The hinge's rotation in box space at lid `angle` (degrees).
    engine::Quaternion HingeRotation(float angle) const;
    /// A point of the lid's space moved into box space at lid `angle`.
    engine::Vector3 LidPointInBox(const engine::Vector3& hingePoint, float angle) const;

    /// Builds the box for the given measures.
    static ShoeBoxGeometry Build(const ShoeBoxDimensions& dimensions = {});
};

} // namespace Vantorra::Content
