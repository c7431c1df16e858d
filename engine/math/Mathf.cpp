/*
 * Damped smoothing towards a target, and the replaceable source of the frame's delta time. The
 * shorter SmoothDamp overloads fill in the missing arguments and call the full one, which also
 * does the work for angles. Callers must keep the velocity variable between steps, since it is
 * both read and updated.
 */
#include "engine/math/Mathf.h"

#include <atomic>

namespace engine {

namespace {

std::atomic<float (*)()> deltaTimeSource{nullptr};

} // namespace

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Keeps the division below finite for zero or negative smoothing times.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Cheap, accurate-enough stand-in for exp(-x) at frame-sized steps.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed: going from 0 to 10 with maxSpeed 2 and smoothTime 1,
    // change is cut from -10 to -2 and this step aims at 2. An infinite maxSpeed leaves it
    // unlimited.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        // Overshot (or already there): land on the target and stop rather than oscillate.
        output = originalTo;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, DeltaTime());
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, DeltaTime());
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    // Re-expresses the target near `current`: from 350 to 10 it becomes 370. The result is not
    // wrapped back into 0..360.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

void Mathf::SetDeltaTimeSource(float (*source)()) {
    deltaTimeSource.store(source);
}

float Mathf::DeltaTime() {
    // Loaded once, so the null check and the call use the same pointer even if the source is
    // replaced in between.
    float (*source)() = deltaTimeSource.load();
    return source != nullptr ? source() : 0.0f;
}

} // namespace engine
