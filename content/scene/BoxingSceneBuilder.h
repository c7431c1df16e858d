#pragma once
// The boxing stage's part of the level: the shoe box (from the box template) with its behaviours on
// the template's named nodes, the two spawn points of the playable shoes, and the boxing controller.

#include "content/shoes/ShoeBoxDimensions.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Vantorra::Game {
class BoxingController;
class ShoeBox;
} // namespace Vantorra::Game

namespace Vantorra::Content {

class BoxingSceneBuilder {
public:
    static constexpr const char* ControllerName = "BoxingController";
    static constexpr const char* LeftSpawnName = "LeftShoeSpawn";
    static constexpr const char* RightSpawnName = "RightShoeSpawn";
    /// Where the box stands in the world: on the boxing table, below and behind the painted shoe.
    static constexpr engine::Vector3 BoxPosition{0.0f, -0.24f, 1.0f};
    /// Gap between the rim and the sole of the tallest shoe the box holds while it is carried.
    static constexpr float CarryClearance = 0.02f;

    /// Where a playable shoe waits (the left one on the left) and so at which height it is carried,
    /// since carrying keeps the height: its middle half the box's inner height above the rim plus
    /// CarryClearance, so any shoe that fits under the lid clears the walls and drops in from just
    /// above them; and in front of the box by half a shoe's width (a quarter of the inside's depth,
    /// as each shoe fits in its half) plus CarryClearance, so a waiting shoe never touches one laid
    /// in the front half. Level space, for a box built with `box` at BoxPosition.
    static engine::Vector3 SpawnPosition(bool left, const ShoeBoxDimensions& box = {});

    struct Rig {
        Game::BoxingController* controller = nullptr;
        Game::ShoeBox* shoeBox = nullptr;
    };

    /// Builds the box and the controller under `levelRoot`, inside the caller's build scope.
    static Rig Build(engine::Transform* levelRoot);
    /// Puts the box's behaviours on a box built from the template (ShoeBox on the root, the lid
    /// messenger, the trigger relay, the kill boxes, the labels with one checklist line per printed
    /// line). Returns the box, or nullptr (logged) when a node the box needs is missing.
    static Game::ShoeBox* AttachBehaviours(engine::GameObject* boxRoot);
};

} // namespace Vantorra::Content
