/*
 * Implements small scene components that work independently of one another. Those that move or
 * turn an object capture their reference in Start (a position, a rotation or a rigid body) and use
 * it in their per-frame hooks, so Start has to run first. The spawner keeps its instances in a
 * list used as a stack, while the spawn zones only compute points and leave the spawning to their
 * caller. Visibility switching polls the cameras late in the frame and acts only on a change.
 */
#include "framework/Scene/SceneUtilities.h"

#include "engine/core/Application.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Cursor.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>

// ---- PrefabSpawner

void PrefabSpawner::Spawn() {
    if (prefab.empty()) return;
    engine::GameObject* instance = engine::Prefabs::Instantiate(prefab, transform());
    if (instance == nullptr) return;
    spawned.emplace_back(instance);
    ShowCount();
}

void PrefabSpawner::Despawn() {
    if (spawned.empty()) return;
    engine::GameObject* last = spawned.back().Get();
    // The entry goes even when its instance was already destroyed elsewhere, so the counter
    // follows the list, not the live objects.
    spawned.pop_back();
    if (last != nullptr) engine::Object::Destroy(last);
    ShowCount();
}

engine::Routine PrefabSpawner::CR_AutoSpawn() {
    while (true) {
        // Checked on every pass because the field is public and may change between waits; zero or
        // less would otherwise give no real pause between spawns.
        if (spawnEverySeconds <= 0.0f) spawnEverySeconds = 1.0f;
        co_yield engine::Wait::Seconds(spawnEverySeconds);
        // Tested after the wait, so switching autoSpawn off during a wait still prevents that
        // spawn.
        if (autoSpawn) Spawn();
    }
}

void PrefabSpawner::ShowCount() {
    if (engine::Text* label = prefabCounter.Get()) label->SetText(std::to_string(spawned.size()));
}

// ---- spawn zones

engine::Vector3 SpawnZone::SpawnPoint() const { return transform()->position(); }

engine::Vector3 CubeSpawnZone::SpawnPoint() const {
    const engine::Vector3 local(engine::Random::Range(-0.5f, 0.5f), engine::Random::Range(-0.5f, 0.5f),
                                engine::Random::Range(-0.5f, 0.5f));
    // The object's scale sizes the zone: with a scale of 4 on x, a local 0.5 lands 2 units from
    // the centre.
    return transform()->TransformPoint(local);
}

void CubeSpawnZone::OnDrawGizmos(std::vector<GizmoShape>& shapes) const {
    if (!engine::Application::isEditor()) return;
    shapes.push_back({GizmoShape::Kind::WireCube, transform()->position(), transform()->lossyScale(),
                      engine::Color(0, 1, 1, 1)});
}

engine::Vector3 SphereSpawnZone::SpawnPoint() const {
    // Rejection sampling keeps the points uniform over the ball.
    engine::Vector3 local;
    // About 52% of the draws from the enclosing cube fall inside the ball (pi/6), so a point takes
    // roughly two tries on average.
    do {
        local = engine::Vector3(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                engine::Random::Range(-1.0f, 1.0f));
    } while (local.sqrMagnitude() > 1.0f);
    return transform()->TransformPoint(local);
}

void SphereSpawnZone::OnDrawGizmos(std::vector<GizmoShape>& shapes) const {
    if (!engine::Application::isEditor()) return;
    shapes.push_back({GizmoShape::Kind::WireSphere, transform()->position(), transform()->lossyScale(),
                      engine::Color(0, 1, 1, 1)});
}

namespace Kestrion::Utils {

// ---- Billboard

void Billboard::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    transform()->LookAt(camera->transform()->position(), engine::Vector3::up());
    // LookAt aims the forward axis at the camera; the half turn then points it away, for content
    // that is read from its back side.
    transform()->Rotate(engine::Vector3(0.0f, 180.0f, 0.0f));
}

void Billboard::OffsetChild(float amount) {
    if (transform()->childCount() == 0) return;
    engine::Transform* child = transform()->GetChild(0);
    // Resetting first makes the offset absolute, so repeated calls do not add up.
    child->SetLocalPosition(engine::Vector3::zero());
    child->SetPosition(child->position() - child->forward() * amount);
}

// ---- SmoothBob

void SmoothBob::Start() {
    // A random starting phase keeps several bobbing objects from moving in step. The check below
    // folds the upper bound to 0, which is the same point of the cycle at frequency 1.
    current = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
    if (current >= 2.0f * engine::Mathf::PI) current = 0.0f;
    startVal = transform()->position();
}

void SmoothBob::Update() {
    // Computed from the stored start position, so no error accumulates, but movement applied by
    // other code is overwritten each frame.
    transform()->SetPosition(startVal + engine::Vector3(0.0f, amplitude * std::sin(frequency * current), 0.0f));
    // Wrapping keeps the phase small. At frequency 1 the span of 10 pi is five whole bobs, so the
    // wrap does not show; the same holds for any multiple of 0.2.
    current = std::fmod(current + engine::Time::smoothDeltaTime(), 10.0f * engine::Mathf::PI);
}

// ---- Spin

void Spin::Start() { mRb = gameObject()->GetComponent<engine::Rigidbody>(); }

// Update and FixedUpdate test mRb in opposite ways, so just one of them turns the object and the
// speed is not doubled.
void Spin::Update() {
    if (mRb == nullptr) Turn(engine::Time::deltaTime());
}

void Spin::FixedUpdate() {
    if (mRb != nullptr) Turn(engine::Time::fixedDeltaTime());
}

void Spin::Turn(float seconds) {
    // Turns become degrees: 0.1 turns per second over a 0.02 s step gives 0.72 degrees.
    // Multiplying on the right applies the offset about the object's own axes.
    const engine::Quaternion offset = engine::Quaternion::Euler(rotationsPerSecond * (seconds * 360.0f));
    if (mRb != nullptr)
        mRb->MoveRotation(mRb->rotation() * offset);
    else
        transform()->SetRotation(transform()->rotation() * offset);
}

// ---- SmoothMouseLook

float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
    // With limits of -60 and 60, 450 becomes 90 and is clamped to 60, while 370 becomes 10 and
    // passes.
    angle = std::fmod(angle, 360.0f);
    return std::clamp(angle, min, max);
}

void SmoothMouseLook::Start() {
    // Physics must not rotate the body as well, or it would compete with the rotation written in
    // Update.
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody>())
        body->SetConstraints(body->constraints() | engine::RigidbodyConstraints::FreezeRotation);
    originalRotation = transform()->localRotation();
    engine::Cursor::SetVisible(!disableCursor);
}

// Averages accumulated angles, not movements, so the view trails the mouse and then catches up.
// With the default window of 19 filled with zeros, a jump to 19 degrees moves the mean by 1 degree
// per frame.
float SmoothMouseLook::Average(std::deque<float>& samples, float accumulated) const {
    samples.push_back(accumulated);
    // The window holds frameCounter - 1 samples at most and always the newest one, so the mean never
    // divides by zero.
    const float window = std::max(frameCounter - 1.0f, 1.0f);
    while (static_cast<float>(samples.size()) > window) samples.pop_front();
    return std::accumulate(samples.begin(), samples.end(), 0.0f) / static_cast<float>(samples.size());
}

void SmoothMouseLook::Update() {
    engine::Vector2 mouse;
    if (mouseAxes) {
        mouse = mouseAxes();
    } else {
        const engine::TouchPoint p = engine::Input::Current().MousePosition();
        const engine::Vector2 now(p.x, p.y);
        // The first frame has no earlier position to compare with, so the difference is skipped to
        // avoid a jump.
        if (hasLastMouse) mouse = (now - lastMouse) * 0.1f;
        lastMouse = now;
        hasLastMouse = true;
    }
    const bool doY = axes == RotationAxes::Both || axes == RotationAxes::Y;
    const bool doX = axes == RotationAxes::Both || axes == RotationAxes::X;
    if (doY) {
        rotationY += mouse.y * sensitivityY;
        rotAverageY = ClampAngle(Average(rotArrayY, rotationY), minimumY, maximumY);
    }
    if (doX) {
        rotationX += mouse.x * sensitivityX;
        rotAverageX = ClampAngle(Average(rotArrayX, rotationX), minimumX, maximumX);
    }
    const engine::Quaternion xTurn = engine::Quaternion::AngleAxis(rotAverageX, engine::Vector3::up());
    const engine::Quaternion yTurn = engine::Quaternion::AngleAxis(rotAverageY, engine::Vector3::left());
    // Rebuilt from the starting rotation every frame, so rounding does not build up. The
    // horizontal turn comes first, which makes the vertical one act about the already turned
    // sideways axis.
    engine::Quaternion rotation = originalRotation;
    if (doX) rotation = rotation * xTurn;
    if (doY) rotation = rotation * yTurn;
    transform()->SetLocalRotation(rotation);
}

// ---- FPSDisplay

std::string FPSDisplay::Label(float seconds) {
    // A time of 0.02 reads "20.0 ms (50 fps)"; the guard avoids dividing by zero.
    const float fps = seconds > 0.0f ? 1.0f / seconds : 0.0f;
    return fmt::format("{:.1f} ms ({:.0f} fps)", seconds * 1000.0f, fps);
}

void FPSDisplay::Update() {
    // Each frame closes a tenth of the gap. Starting from 0 with steady 20 ms frames, the value
    // reads 2 ms, then 3.8 ms, and approaches 20. Unscaled time keeps slow motion or a pause out
    // of the reading.
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    if (engine::Text* label = UIElement.Get()) label->SetText(Label(deltaTime));
}

// ---- EnabledWhileVisible

namespace {

bool InViewOfAnyCamera(const engine::Renderer& renderer) {
    const engine::Bounds bounds = renderer.bounds();
    for (engine::Camera* camera : engine::Camera::allCameras()) {
        const engine::Vector3 c = bounds.center;
        const engine::Vector3 e = bounds.extents;
        // Bits 0, 1 and 2 of i choose the sign on x, y and z, so 5 means +x, -y, +z; index 8 is
        // the centre.
        for (int i = 0; i < 9; ++i) {
            const engine::Vector3 corner =
                i == 8 ? c
                       : c + engine::Vector3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z);
            const engine::Vector3 v = camera->WorldToViewportPoint(corner);
            // Positive depth is required because a point behind the camera can also project into
            // the 0..1 range.
            if (v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f) return true;
        }
    }
    return false;
}

} // namespace

void EnabledWhileVisible::LateUpdate() {
    const auto* renderer = gameObject()->GetComponent<engine::Renderer>();
    if (renderer == nullptr) return;
    const int visible = renderer->enabled() && InViewOfAnyCamera(*renderer) ? 1 : 0;
    // Acts only on a change, so a target switched by other code keeps that state until visibility
    // flips. The initial -1 matches neither result, which forces the first check to apply one.
    if (visible == visibleState) return;
    visibleState = visible;
    if (visible)
        OnBecameVisible();
    else
        OnBecameInvisible();
}

void EnabledWhileVisible::OnBecameVisible() {
    if (engine::Behaviour* behaviour = target.Get()) behaviour->SetEnabled(true);
}

void EnabledWhileVisible::OnBecameInvisible() {
    if (engine::Behaviour* behaviour = target.Get()) behaviour->SetEnabled(false);
}

// ---- DrawGizmo

void DrawGizmo::OnDrawGizmos(std::vector<GizmoShape>& shapes) const {
    // Outside the editor the list is left untouched.
    if (!engine::Application::isEditor()) return;
    shapes.push_back({GizmoShape::Kind::SolidSphere, transform()->position(), engine::Vector3(size, size, size), colour});
}

} // namespace Kestrion::Utils
