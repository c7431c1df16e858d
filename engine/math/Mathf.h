#pragma once
// Scalar helpers with the semantics the ported game code expects: angles in degrees at the API,
// round-half-to-even for Round/RoundToInt, Sign(0) == 1, clamped interpolation unless "Unclamped".

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace engine {

/// Arithmetic operands that may be mixed freely (int with float promotes to float, as in the game
/// code), but never signed with unsigned integers, whose common type would silently wrap negatives.
template <typename... T>
concept MathfOperands = (std::is_arithmetic_v<T> && ...) &&
                        ((std::is_floating_point_v<T> || std::is_signed_v<T>)&&...);

class Mathf {
public:
    static constexpr float PI = 3.14159265358979f;
    /// Multiply degrees by this to get radians.
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    /// Multiply radians by this to get degrees.
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    /// The smallest positive float (a denormal), not a tolerance: use Approximately for comparisons.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    /// `value` limited to [min, max]; mixed int/float operands give a float.
    template <typename A, typename B, typename C>
    requires MathfOperands<A, B, C>
    static constexpr std::common_type_t<A, B, C> Clamp(A value, B min, C max) {
        using R = std::common_type_t<A, B, C>;
        R v = static_cast<R>(value);
        if (v < static_cast<R>(min)) return static_cast<R>(min);
        if (v > static_cast<R>(max)) return static_cast<R>(max);
        return v;
    }
    /// `value` limited to [0, 1].
    static constexpr float Clamp01(float value) {
        return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    }

    template <typename A, typename B>
    requires MathfOperands<A, B>
    static constexpr std::common_type_t<A, B> Min(A a, B b) {
        using R = std::common_type_t<A, B>;
        return static_cast<R>(a) < static_cast<R>(b) ? static_cast<R>(a) : static_cast<R>(b);
    }
    template <typename A, typename B>
    requires MathfOperands<A, B>
    static constexpr std::common_type_t<A, B> Max(A a, B b) {
        using R = std::common_type_t<A, B>;
        return static_cast<R>(a) > static_cast<R>(b) ? static_cast<R>(a) : static_cast<R>(b);
    }
    /// Smallest of the values; 0 for an empty list.
    static float Min(std::initializer_list<float> values) {
        return values.size() == 0 ? 0.0f : *std::min_element(values.begin(), values.end());
    }
    /// Largest of the values; 0 for an empty list.
    static float Max(std::initializer_list<float> values) {
        return values.size() == 0 ? 0.0f : *std::max_element(values.begin(), values.end());
    }

    template <typename T>
    requires MathfOperands<T>
    static constexpr T Abs(T value) { return value < T(0) ? -value : value; }
    /// 1 for zero and positive values (including +0 and -0), -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    /// Interpolation with `t` clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    /// Moves at most `maxDelta` towards target without overshooting; a negative delta moves away.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    /// MoveTowards for angles in degrees, taking the short way round.
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    /// Hermite ease between from and to, `t` clamped to [0, 1].
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    /// Critically damped spring towards target. `currentVelocity` carries state between calls (units per
    /// second); `smoothTime` is roughly the seconds to reach the target; `deltaTime` in seconds.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    /// As above, stepping by the frame's delta time (see SetDeltaTimeSource) with no speed limit.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed);
    /// SmoothDamp for angles in degrees, taking the short way round.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    /// Installs the function that supplies the frame's delta time (seconds) to the calls above that take
    /// none; the clock installs it at start-up. Without one, those calls step by 0 and do not move.
    static void SetDeltaTimeSource(float (*source)());
    /// The current frame delta in seconds from the installed source, or 0 without one.
    static float DeltaTime();

    /// True when a and b differ by less than a millionth of the larger magnitude (or a tiny absolute).
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    /// Wraps t into [0, length]; works for negative t.
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    /// Bounces t between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    /// Shortest signed difference from current to target in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    /// Interpolates angles in degrees the short way round, `t` clamped to [0, 1].
    static float LerpAngle(float a, float b, float t) {
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return a + delta * Clamp01(t);
    }

    /// Nearest integer value, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static float Round(float f) {
        float lower = std::floor(f);
        float diff = f - lower;
        if (diff > 0.5f) return lower + 1.0f;
        if (diff < 0.5f) return lower;
        return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
    }
    /// Round, as an int.
    static int RoundToInt(float f) { return static_cast<int>(Round(f)); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Sqrt(float f) { return std::sqrt(f); }
    /// Trigonometry takes and returns radians, like the C library.
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Exp(float power) { return std::exp(power); }

    /// Smallest power of two >= value; 0 for 0 and for negative values.
    static int NextPowerOfTwo(int value) {
        if (value <= 0) return 0;
        std::uint32_t v = static_cast<std::uint32_t>(value) - 1u;
        v |= v >> 1;
        v |= v >> 2;
        v |= v >> 4;
        v |= v >> 8;
        v |= v >> 16;
        return static_cast<int>(v + 1u);
    }
    /// The power of two nearest to value (the lower one on a tie); 0 for values <= 0.
    static int ClosestPowerOfTwo(int value) {
        if (value <= 0) return 0;
        int next = NextPowerOfTwo(value);
        int prev = next >> 1;
        return (next - value) < (value - prev) ? next : prev;
    }
    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
};

} // namespace engine
