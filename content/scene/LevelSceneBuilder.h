#pragma once
// The level's part of the main scene: the level manager's object with the paintable shoe's container,
// the brush and boxing rectangles, the three stage input controllers, the palette with its section
// selector and brush, and the gesture hub when the scene has none yet. The game camera and the
// lights belong to the rest of the scene; the level places its shoe in front of the game camera.
//
// The level object is built active so the level manager wakes and registers with the scene; the
// stage controllers start inactive, and the game manager turns the whole level off when it shows
// the store.

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
} // namespace engine

namespace Vantorra::Game {
class LevelManager;
class PaintManager;
class SectionSelector;
class SelfCenteredBrush;
} // namespace Vantorra::Game

namespace Vantorra::Content {

class LevelSceneBuilder {
public:
    /// Names of the level's fixed objects (tests and tools look them up by name).
    static constexpr const char* LevelName = "Level";
    static constexpr const char* ShoeContainerName = "PaintableShoeContainer";
    static constexpr const char* BrushName = "Brush";
    static constexpr const char* GestureHubName = "ShoeGestureManager";

    /// Where the painted shoe's centre stands in the world (in front of the game camera, which looks
    /// down +z from the origin).
    static constexpr engine::Vector3 ShoeCentre{0.0f, 0.0f, 0.95f};
    /// Half extents (world units) of the brush's x/y rectangle around the shoe's centre.
    static constexpr float BrushHalfWidth = 0.2f;
    static constexpr float BrushHalfHeight = 0.13f;
    /// Distance from the game camera (world units) at which the brush reads the finger: the near side
    /// of a shoe standing at ShoeCentre.
    static constexpr float BrushFingerDepth = 0.9f;

    /// What Build made.
    struct Rig {
        engine::GameObject* level = nullptr;
        Game::LevelManager* levelManager = nullptr;
        Game::PaintManager* paintManager = nullptr;
        Game::SectionSelector* sectionSelector = nullptr;
        Game::SelfCenteredBrush* brush = nullptr;
    };

    /// Builds the level's objects into the current scene inside one build scope (nested in the
    /// caller's when there is one), so every reference is set before anything wakes. Call once per
    /// scene.
    static Rig Build();
};

} // namespace Vantorra::Content
