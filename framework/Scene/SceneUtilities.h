#pragma once
// General scene components of the library, placed on objects by scene builders: a spawner, spawn
// zones, a camera-facing billboard, a bobbing motion, a spin, an averaged mouse look, a frame-time
// label and visibility-driven enabling. The editor-only helpers (gizmos, normals, sorting layer,
// fast forward) are inert in the running game: their gizmo calls draw nothing outside the editor.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Rigidbody;
class Renderer;
} // namespace engine

/// One shape an editor gizmo would draw; the running game never produces any.
struct GizmoShape {
    enum class Kind { WireCube, WireSphere, SolidSphere } kind = Kind::WireCube;
    engine::Vector3 center;
    engine::Vector3 size;
    engine::Color colour;
};

/// Creates instances of one template on demand and removes them last first.
class PrefabSpawner : public engine::Behaviour {
public:
    /// Registered template name; empty means nothing to spawn.
    std::string prefab;
    /// Shows the current count when set.
    engine::Ref<engine::Text> prefabCounter;
    bool autoSpawn = false;
    /// Seconds between automatic spawns; 0 or less is reset to 1 when the routine starts waiting.
    float spawnEverySeconds = 1.0f;

    void Start() override {}
    /// One more instance (under this object), appended to the list; the counter shows the new count.
    void Spawn();
    /// Destroys the newest instance, if any; the counter shows the new count.
    void Despawn();
    /// Forever: wait spawnEverySeconds, then Spawn when autoSpawn is set. Nothing starts it by itself.
    engine::Routine CR_AutoSpawn();

    const std::vector<engine::Ref<engine::GameObject>>& Spawned() const { return spawned; }

private:
    void ShowCount();
    std::vector<engine::Ref<engine::GameObject>> spawned;
};

/// A place to spawn at: the zone's own position.
class SpawnZone : public engine::Behaviour {
public:
    /// World position for the next spawn.
    virtual engine::Vector3 SpawnPoint() const;
    /// Adds the zone's gizmo to `shapes` in the editor only.
    virtual void OnDrawGizmos(std::vector<GizmoShape>& shapes) const { (void)shapes; }
};

/// A uniformly random point of the unit cube (-0.5..0.5 on each local axis), in world space.
class CubeSpawnZone : public SpawnZone {
public:
    engine::Vector3 SpawnPoint() const override;
    void OnDrawGizmos(std::vector<GizmoShape>& shapes) const override;
};

/// A uniformly random point inside the unit sphere of local space, in world space.
class SphereSpawnZone : public SpawnZone {
public:
    engine::Vector3 SpawnPoint() const override;
    void OnDrawGizmos(std::vector<GizmoShape>& shapes) const override;
};

namespace Kestrion::Utils {

/// Turns its front towards the main camera every frame.
class Billboard : public engine::Behaviour {
public:
    void Update() override;
    /// Puts the first child back at this object's origin, then moves it by -amount along its forward.
    void OffsetChild(float amount);
};

/// Bobs up and down about its start height: amplitude × sin(frequency × phase).
class SmoothBob : public engine::Behaviour {
public:
    float amplitude = 1.0f;
    float frequency = 1.0f;
    void Start() override;
    void Update() override;

private:
    float current = 0.0f;
    engine::Vector3 startVal;
};

/// Turns by rotationsPerSecond full turns about each local axis per second (through the rigid body
/// in physics steps when the object has one).
class Spin : public engine::Behaviour {
public:
    engine::Vector3 rotationsPerSecond{0.0f, 0.1f, 0.0f};
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Turn(float seconds);
    engine::Rigidbody* mRb = nullptr;
};

/// Mouse look whose angles are averaged over the last few frames.
class SmoothMouseLook : public engine::Behaviour {
public:
    enum class RotationAxes { Both = 0, X = 1, Y = 2 };
    RotationAxes axes = RotationAxes::Both;
    float sensitivityX = 2.0f;
    float sensitivityY = 2.0f;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    /// Samples in the averaging window: at most frameCounter - 1 newest ones are averaged, and at
    /// least the newest one (a window of 1 or less averages just it).
    float frameCounter = 20.0f;
    bool disableCursor = false;
    /// This frame's mouse movement ("Mouse X", "Mouse Y"); by default the pointer's movement in pixels
    /// times 0.1. Tests replace it.
    std::function<engine::Vector2()> mouseAxes;

    void Start() override;
    void Update() override;

    float AverageX() const { return rotAverageX; }
    float AverageY() const { return rotAverageY; }
    std::size_t SampleCountX() const { return rotArrayX.size(); }

    /// The angle taken modulo 360 (keeping its sign), then clamped.
    static float ClampAngle(float angle, float min, float max);

private:
    float Average(std::deque<float>& samples, float accumulated) const;
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    std::deque<float> rotArrayX;
    std::deque<float> rotArrayY;
    float rotAverageX = 0.0f;
    float rotAverageY = 0.0f;
    engine::Quaternion originalRotation;
    engine::Vector2 lastMouse;
    bool hasLastMouse = false;
};

/// Shows the smoothed frame time and rate: "{0:0.0} ms ({1:0.} fps)".
class FPSDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::Text> UIElement;
    void Update() override;
    /// The label text for a smoothed frame time in seconds; a time of 0 reads "0 fps".
    static std::string Label(float deltaTime);
    float DeltaTime() const { return deltaTime; }

private:
    float deltaTime = 0.0f;
};

/// Enables `target` while the renderer on this object is in view of any camera, disables it otherwise.
class EnabledWhileVisible : public engine::Behaviour {
public:
    engine::Ref<engine::Behaviour> target;
    void LateUpdate() override;
    void OnBecameVisible();
    void OnBecameInvisible();

private:
    int visibleState = -1; // unknown until the first check
};

/// Editor-only: a solid sphere gizmo.
class DrawGizmo : public engine::Behaviour {
public:
    engine::Color colour{0.0f, 0.0f, 1.0f, 1.0f};
    float size = 0.5f;
    void OnDrawGizmos(std::vector<GizmoShape>& shapes) const;
};

/// Editor-only: speeds up play while a key is held; nothing in the running game.
class FastForwardHelper : public engine::Behaviour {
public:
    float fastForwardSpeed = 4.0f;
    engine::KeyCode inputKey = engine::KeyCode::F;
};

/// Exposes the sorting layer of a renderer in the editor; nothing in the running game.
class SortingLayerExposed : public engine::Behaviour {};

} // namespace Kestrion::Utils

/// Editor-only: draws mesh normals; nothing in the running game.
class DrawNormals : public engine::Behaviour {};
