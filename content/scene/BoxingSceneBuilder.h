#pragma once
// The boxing stage's part of the level: the shoe box (from the box template) with its behaviours on
// the template's named nodes, the two spawn points of the playable shoes, and the boxing controller.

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
    /// Where the playable shoes wait, either side of the box and above the table.
    static constexpr engine::Vector3 LeftSpawnPosition{-0.17f, -0.02f, 0.8f};
    static constexpr engine::Vector3 RightSpawnPosition{0.17f, -0.02f, 0.8f};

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
