#pragma once
// Position, rotation and scale in a hierarchy. Children are kept in sibling order. World values are
// derived from the parent chain; the local-to-world matrix is cached and invalidated for the whole
// subtree when a local value or the parent changes.

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Transform* parent() const { return parentTransform; }
    /// Re-parents; with `worldPositionStays` the world position, rotation and scale are kept,
    /// otherwise the local values are. nullptr moves the object to the scene root.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children.size()); }
    /// Child at `index` in sibling order; nullptr when out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Direct child by name, or a '/'-separated path of names ("Body/Laces"); nullptr when missing.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();

    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(const Vector3& value);
    Quaternion localRotation() const { return localRot; }
    void SetLocalRotation(const Quaternion& value);
    Vector3 localScale() const { return localScl; }
    void SetLocalScale(const Vector3& value);
    Vector3 localEulerAngles() const { return localRot.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees);
    /// World scale approximated like the engine the game was written for (ignores skew).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& pos, const Quaternion& rot);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;
    Vector3 TransformVector(const Vector3& local) const;
    Vector3 InverseTransformVector(const Vector3& world) const;

    void Translate(const Vector3& delta, bool relativeToSelf = true);
    /// Rotates by Euler degrees, about the local axes (default) or the world axes.
    void Rotate(const Vector3& eulerDegrees, bool relativeToSelf = true);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    /// Turns forward (+z) toward the target point, with `worldUp` as the up hint.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

    /// Bumped on every change of this transform or an ancestor; renderers and physics compare it.
    std::uint64_t Version() const;

protected:
    /// Copies local values and hierarchy from the transform being replaced by this one.
    void TakeOver(Transform& old);
    /// Called when this transform or an ancestor changed; subclasses (RectTransform) may extend it.
    virtual void OnTransformChanged() {}

private:
    friend class GameObject;
    friend class Scene;
    void Invalidate();
    void RemoveChild(Transform* child);

    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
    Vector3 localPos{0, 0, 0};
    Quaternion localRot = Quaternion::identity();
    Vector3 localScl{1, 1, 1};
    mutable Matrix4x4 cachedLocalToWorld;
    mutable bool dirty = true;
    std::uint64_t version = 1;
};

} // namespace engine
