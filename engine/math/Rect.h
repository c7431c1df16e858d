#pragma once
// Axis-aligned 2D rectangle from a corner (x, y) and a size. Setting a min or max edge moves that
// edge only (the opposite edge stays put); Contains is half-open: [xMin, xMax) x [yMin, yMax).

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    /// The rectangle spanning the given edges.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    /// Edges as stored: with a negative width xMax is left of xMin (see the allowInverse overloads).
    constexpr float xMin() const { return x; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMin() const { return y; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    /// Moves the left edge, keeping the right edge.
    void SetXMin(float value) {
        float oldXMax = x + width;
        x = value;
        width = oldXMax - x;
    }
    /// Moves the right edge, keeping the left edge.
    void SetXMax(float value) { width = value - x; }
    /// Moves the bottom edge, keeping the top edge.
    void SetYMin(float value) {
        float oldYMax = y + height;
        y = value;
        height = oldYMax - y;
    }
    /// Moves the top edge, keeping the bottom edge.
    void SetYMax(float value) { height = value - y; }
    void SetPosition(const Vector2& value) {
        x = value.x;
        y = value.y;
    }
    void SetSize(const Vector2& value) {
        width = value.x;
        height = value.y;
    }
    /// Moves the rectangle so its centre is `value`, keeping its size.
    void SetCenter(const Vector2& value) {
        x = value.x - width / 2.0f;
        y = value.y - height / 2.0f;
    }
    void Set(float newX, float newY, float newWidth, float newHeight) {
        x = newX;
        y = newY;
        width = newWidth;
        height = newHeight;
    }

    /// Half-open test; a rectangle with negative size contains nothing (see the allowInverse overload).
    constexpr bool Contains(const Vector2& point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    /// Tests x and y only.
    constexpr bool Contains(const Vector3& point) const { return Contains(Vector2(point.x, point.y)); }
    /// With `allowInverse`, a rectangle with negative width or height is treated as its flipped twin.
    constexpr bool Contains(const Vector3& point, bool allowInverse) const {
        if (!allowInverse) return Contains(point);
        return OrderMinMax(*this).Contains(point);
    }
    /// True when the interiors intersect (touching edges do not overlap).
    constexpr bool Overlaps(const Rect& other) const {
        return other.x + other.width > x && other.x < x + width && other.y + other.height > y &&
               other.y < y + height;
    }
    /// With `allowInverse`, rectangles with negative sizes are first flipped to positive sizes.
    constexpr bool Overlaps(const Rect& other, bool allowInverse) const {
        if (!allowInverse) return Overlaps(other);
        return OrderMinMax(*this).Overlaps(OrderMinMax(other));
    }
    /// Point inside the rectangle for normalized coordinates (0..1 on each axis, clamped).
    constexpr Vector2 NormalizedToPoint(const Vector2& normalized) const {
        return {x + width * Mathf::Clamp01(normalized.x), y + height * Mathf::Clamp01(normalized.y)};
    }
    /// Normalized coordinates (0..1, clamped) of a point.
    constexpr Vector2 PointToNormalized(const Vector2& point) const {
        return {Mathf::InverseLerp(x, x + width, point.x), Mathf::InverseLerp(y, y + height, point.y)};
    }

private:
    static constexpr Rect OrderMinMax(const Rect& r) {
        return MinMaxRect(Mathf::Min(r.xMin(), r.xMax()), Mathf::Min(r.yMin(), r.yMax()),
                          Mathf::Max(r.xMin(), r.xMax()), Mathf::Max(r.yMin(), r.yMax()));
    }
};

constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) {
    return !(a == b);
}

} // namespace engine
