/*
 * Keeps a list of the enabled cameras and converts points between world, viewport (0 to 1 across
 * the camera's rect) and screen pixels. World points pass through the view and projection matrices
 * to the viewport, then through pixelRect to pixels; the reverse path unprojects at a given depth.
 * In viewport and screen points z is the distance in front of the camera, not a depth-buffer
 * value. Matrices and rects are computed anew on each call, so changed settings apply at once.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
// Holds plain pointers in the order of enabling. OnDisable and the destructor both remove the
// camera, so a destroyed one does not stay listed.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

Camera::~Camera() {
    std::erase(Enabled(), this);
}

void Camera::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

Camera* Camera::main() {
    for (Camera* camera : Enabled())
        if (camera->gameObject()->CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy, so the enabling order that main relies on stays intact. Cameras of equal depth
    // keep that order.
    std::vector<Camera*> sorted = Enabled();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return sorted;
}

int Camera::allCamerasCount() {
    return static_cast<int>(Enabled().size());
}

Rect Camera::pixelRect() const {
    const float targetWidth = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
    const float targetHeight = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
    // The viewport is clipped to the target, like the rect of the engine the game was written for.
    const float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f);
    const float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f);
    const float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f);
    const float y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    // With a target 800 wide and a rect from x 0.5 to 1.5, x1 is clipped to 1, giving x 400 and
    // width 400. A rect wholly outside gets width 0.
    return Rect(x0 * targetWidth, y0 * targetHeight, std::max(0.0f, x1 - x0) * targetWidth,
                std::max(0.0f, y1 - y0) * targetHeight);
}

int Camera::pixelWidth() const {
    return static_cast<int>(pixelRect().width);
}
int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height);
}

float Camera::aspect() const {
    if (aspectOverride > 0.0f) return aspectOverride;
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        // orthographicSize is half the visible height: size 5 at aspect 2 shows -10 to 10 across
        // and -5 to 5 upward.
        const float halfHeight = orthographicSize;
        const float halfWidth = orthographicSize * aspect();
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    // The object's own scale is left out, so scaling it does not distort the view. The z flip is
    // there because view space looks along negative z.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()) *
           Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Inverse of cameraToWorldMatrix: the factors swap order, and the z flip is its own inverse.
    return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) *
           Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(position);
    const Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    // Maps -1..1 to 0..1, so the centre 0 becomes 0.5. A point behind the camera gets a negative
    // z, which callers can test.
    return Vector3((clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    const Rect r = pixelRect();
    return Vector3(r.x + position.x * r.width, r.y + position.y * r.height, position.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    const Rect r = pixelRect();
    return Vector3(r.width != 0.0f ? (position.x - r.x) / r.width : 0.0f,
                   r.height != 0.0f ? (position.y - r.y) / r.height : 0.0f, position.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ViewPointAtDepth(float ndcX, float ndcY, float distance) const {
    // Unproject the same screen point at the near and far planes and slide along that line to the
    // requested depth: one formula for perspective and orthographic.
    const Matrix4x4 inverseProjection = projectionMatrix().inverse();
    const Vector3 nearPoint = inverseProjection.MultiplyPoint(Vector3(ndcX, ndcY, -1.0f));
    const Vector3 farPoint = inverseProjection.MultiplyPoint(Vector3(ndcX, ndcY, 1.0f));
    const float span = farPoint.z - nearPoint.z;
    // With near 1, far 11 and distance 6, the z values are -1 and -11, span is -10 and t is (-6 +
    // 1) / -10 = 0.5. Distances outside the planes extrapolate.
    const float t = span != 0.0f ? (-distance - nearPoint.z) / span : 0.0f;
    return Vector3::LerpUnclamped(nearPoint, farPoint, t);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    const Vector3 view = ViewPointAtDepth(position.x * 2.0f - 1.0f, position.y * 2.0f - 1.0f, position.z);
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
    // The ray starts on the near plane, not at the camera's position, which also suits
    // orthographic views, where each point has its own origin.
    const Vector3 from = ViewportToWorldPoint(Vector3(position.x, position.y, nearClipPlane));
    const Vector3 to = ViewportToWorldPoint(Vector3(position.x, position.y, farClipPlane));
    return Ray(from, to - from);
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

} // namespace engine
