/*
 * Stores each transform as local values plus a parent link, and derives world values from the
 * chain above it. World-space setters first convert into the parent's space, and each change ends
 * in Invalidate, which marks the whole subtree dirty; matrices are then rebuilt lazily on the next
 * read. A parent link and the parent's child list describe the same relation, so SetParent and
 * TakeOver update both together.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

Transform::~Transform() = default;

// The replacement takes the old transform's exact slot in the parent's list, so sibling order
// survives. The children are re-pointed here, and the old transform ends with no links into the
// hierarchy.
void Transform::TakeOver(Transform& old) {
    localPos = old.localPos;
    localRot = old.localRot;
    localScl = old.localScl;
    parentTransform = old.parentTransform;
    children = std::move(old.children);
    old.children.clear();
    for (Transform* child : children) child->parentTransform = this;
    if (parentTransform != nullptr)
        std::replace(parentTransform->children.begin(), parentTransform->children.end(), &old, this);
    old.parentTransform = nullptr;
    Invalidate();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parentTransform != nullptr) t = t->parentTransform;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parentTransform == nullptr) return 0;
    const auto& list = parentTransform->children;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

// The index counts positions after this transform has been taken out. With three siblings the list
// shrinks to two, so valid targets are 0 to 2 and larger values clamp to last place. Roots have no
// sibling list and are left alone.
void Transform::SetSiblingIndex(int index) {
    if (parentTransform == nullptr) return;
    auto& list = parentTransform->children;
    list.erase(std::find(list.begin(), list.end(), this));
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parentTransform != nullptr) SetSiblingIndex(static_cast<int>(parentTransform->children.size()));
}

// Descends one name per pass: "Body/Laces" looks for "Body" among the direct children, then for
// "Laces" among that child's children. If siblings share a name, the first in sibling order wins,
// and the search doesn't back up to try the others.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (current != nullptr && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : current->children)
            if (child->gameObject()->GetName() == part) {
                next = child;
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself, which lets SetParent reject both itself and its
// descendants as the new parent with one test.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t != nullptr; t = t->parentTransform)
        if (t == other) return true;
    return false;
}

// Each SetParent call removes the child from this list, so the loop ends; taking from the back
// avoids shifting the remaining entries.
void Transform::DetachChildren() {
    while (!children.empty()) children.back()->SetParent(nullptr, true);
}

void Transform::RemoveChild(Transform* child) { std::erase(children, child); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    if (newParent != nullptr && newParent->IsChildOf(this)) return; // would make a cycle
    Vector3 worldPos;
    Quaternion worldRot;
    Vector3 worldScale;
    // World values must be read before relinking, since they are computed through the old parent.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    if (parentTransform != nullptr) parentTransform->RemoveChild(this);
    parentTransform = newParent;
    // A re-parented transform becomes the last sibling.
    if (newParent != nullptr) newParent->children.push_back(this);
    if (worldPositionStays) {
        if (newParent == nullptr) {
            localPos = worldPos;
            localRot = worldRot;
            localScl = worldScale;
        } else {
            // Solves for the local values that reproduce the saved world ones: a world x of 5
            // under an unrotated, unscaled parent at x 2 becomes local 3.
            localPos = newParent->InverseTransformPoint(worldPos);
            localRot = Quaternion::Inverse(newParent->rotation()) * worldRot;
            const Vector3 ps = newParent->lossyScale();
            auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
            // A world scale of 6 under a parent scale of 2 gives 3. An axis where the parent's
            // scale is practically zero gets 0 instead of an infinite value.
            localScl = Vector3(safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z));
        }
    }
    Invalidate();
    GameObject* go = gameObject();
    // Active state follows the hierarchy, so the object re-evaluates it under the new parent; a
    // root counts as having an active parent. Only the transform that the object currently uses
    // may trigger this.
    if (go != nullptr && go->transform() == this) {
        const bool parentActive = newParent == nullptr || newParent->gameObject()->activeInHierarchy();
        go->RefreshActiveInHierarchy(parentActive);
    }
}

void Transform::Invalidate() {
    // Iterative so deep hierarchies cannot overflow the stack.
    std::vector<Transform*> stack{this};
    // Subtrees that are already dirty are still visited, because versions and change hooks must
    // register each change. A parent is marked before its children, so a hook that reads its own
    // world matrix finds no stale ancestor.
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->dirty = true;
        ++t->version;
        t->OnTransformChanged();
        for (Transform* child : t->children) stack.push_back(child);
    }
}

std::uint64_t Transform::Version() const { return version; }

void Transform::SetLocalPosition(const Vector3& value) {
    localPos = value;
    Invalidate();
}
void Transform::SetLocalRotation(const Quaternion& value) {
    localRot = value.normalized();
    Invalidate();
}
void Transform::SetLocalScale(const Vector3& value) {
    localScl = value;
    Invalidate();
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

const Matrix4x4& Transform::localToWorldMatrix() const {
    // Recursion climbs only to the nearest clean ancestor. A clean matrix implies clean ancestors,
    // an invariant that holds only while every local or parent change calls Invalidate.
    if (dirty) {
        const Matrix4x4 local = Matrix4x4::TRS(localPos, localRot, localScl);
        cachedLocalToWorld = parentTransform ? parentTransform->localToWorldMatrix() * local : local;
        dirty = false;
    }
    return cachedLocalToWorld;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

// Uses the parent's matrix alone, since a transform's own rotation and scale don't move its
// origin.
Vector3 Transform::position() const {
    if (parentTransform == nullptr) return localPos;
    return parentTransform->localToWorldMatrix().MultiplyPoint3x4(localPos);
}

void Transform::SetPosition(const Vector3& value) {
    localPos = parentTransform ? parentTransform->InverseTransformPoint(value) : value;
    Invalidate();
}

// Composed from the quaternions up the chain rather than extracted from the matrix, so scale can't
// distort it.
Quaternion Transform::rotation() const {
    Quaternion r = localRot;
    for (const Transform* p = parentTransform; p != nullptr; p = p->parentTransform) r = p->localRot * r;
    return r;
}

void Transform::SetRotation(const Quaternion& value) {
    localRot = parentTransform ? (Quaternion::Inverse(parentTransform->rotation()) * value).normalized()
                               : value.normalized();
    Invalidate();
}

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

// Multiplies axis by axis and ignores rotations in between: local (1, 2, 1) under (3, 3, 3) gives
// (3, 6, 3).
Vector3 Transform::lossyScale() const {
    Vector3 s = localScl;
    for (const Transform* p = parentTransform; p != nullptr; p = p->parentTransform) s = Vector3::Scale(p->localScl, s);
    return s;
}

// Both setters invalidate, so the version rises by two.
void Transform::SetPositionAndRotation(const Vector3& pos, const Quaternion& rot) {
    SetPosition(pos);
    SetRotation(rot);
}

Vector3 Transform::forward() const { return rotation() * Vector3::forward(); }
Vector3 Transform::right() const { return rotation() * Vector3::right(); }
Vector3 Transform::up() const { return rotation() * Vector3::up(); }

Vector3 Transform::TransformPoint(const Vector3& local) const { return localToWorldMatrix().MultiplyPoint3x4(local); }
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return worldToLocalMatrix().MultiplyPoint3x4(world);
}
// Directions are only rotated and keep their length, whereas TransformVector also applies scale
// and TransformPoint adds translation too.
Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(rotation()) * world;
}
Vector3 Transform::TransformVector(const Vector3& local) const { return localToWorldMatrix().MultiplyVector(local); }
Vector3 Transform::InverseTransformVector(const Vector3& world) const {
    return worldToLocalMatrix().MultiplyVector(world);
}

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

// Multiplying on the right turns about the transform's own axes; multiplying the world rotation on
// the left turns about the world axes.
void Transform::Rotate(const Vector3& eulerDegrees, bool relativeToSelf) {
    const Quaternion q = Quaternion::Euler(eulerDegrees);
    if (relativeToSelf)
        SetLocalRotation(localRot * q);
    else
        SetRotation(q * rotation());
}

// Swings the offset from the pivot, then turns the transform by the same amount so it keeps facing
// the pivot the same way. At (1, 0, 0), 180 degrees about y around the origin leads to (-1, 0, 0).
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation stays
    // as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

} // namespace engine
