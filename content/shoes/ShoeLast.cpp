#include "content/shoes/ShoeLast.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Vantorra::Content {

using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kTableSize = 2049;

float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Widest at the ball, narrower at the heel; before normalisation to the model's width.
float FootprintProfile(float ux) {
    const float ball = std::exp(-std::pow((ux - 0.66f) / 0.24f, 2.0f));
    // Rounded ends: a softer curve at the toe than at the heel.
    const float sine = std::max(0.0f, std::sin(kPi * ux));
    const float ends = std::pow(sine, ux < 0.5f ? 0.5f : 0.3f);
    return ends * (0.76f + 0.24f * ball);
}

// Cubic Hermite through keys with Catmull-Rom style slopes (flat at both ends).
float Hermite(const std::vector<float>& xs, const std::vector<float>& ys, float x) {
    const std::size_t n = xs.size();
    if (x <= xs.front()) return ys.front();
    if (x >= xs.back()) return ys.back();
    std::size_t i = 0;
    while (i + 2 < n && x > xs[i + 1])
        ++i;
    auto slope = [&](std::size_t k) {
        if (k == 0 || k + 1 == n) return 0.0f;
        return (ys[k + 1] - ys[k - 1]) / (xs[k + 1] - xs[k - 1]);
    };
    const float h = xs[i + 1] - xs[i];
    const float u = (x - xs[i]) / h;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * ys[i] + (u3 - 2 * u2 + u) * h * slope(i) + (-2 * u3 + 3 * u2) * ys[i + 1] +
           (u3 - u2) * h * slope(i + 1);
}

} // namespace

ShoeLast::ShoeLast(const ShoeModelDescription& description) : d(description) {
    float widest = 0.0f;
    for (int i = 0; i <= 400; ++i)
        widest = std::max(widest, FootprintProfile(i / 400.0f));
    widthScale = 0.5f * d.width / (widest * d.soleFlare);

    // Arc length of the base loop by angle, so that s spaces the loop evenly.
    std::vector<float> cumulative(kTableSize, 0.0f);
    Vector3 previous = UpperAtAngle(0.0f, 0.0f);
    for (int i = 1; i < kTableSize; ++i) {
        Vector3 p = UpperAtAngle(2.0f * kPi * i / (kTableSize - 1), 0.0f);
        cumulative[i] = cumulative[i - 1] + Vector3::Distance(p, previous);
        previous = p;
    }
    angleTable.resize(kTableSize);
    const float total = cumulative.back();
    int j = 0;
    for (int i = 0; i < kTableSize; ++i) {
        const float target = total * i / (kTableSize - 1);
        while (j + 2 < kTableSize && cumulative[j + 1] < target)
            ++j;
        const float span = cumulative[j + 1] - cumulative[j];
        const float f = span > 0.0f ? std::clamp((target - cumulative[j]) / span, 0.0f, 1.0f) : 0.0f;
        angleTable[i] = 2.0f * kPi * (j + f) / (kTableSize - 1);
    }
    angleTable.front() = 0.0f;
    angleTable.back() = 2.0f * kPi;

    float sole = 0.0f;
    Vector3 last = SolePoint(0.0f, 0.0f);
    for (int i = 1; i <= 512; ++i) {
        Vector3 p = SolePoint(i / 512.0f, 0.0f);
        sole += Vector3::Distance(p, last);
        last = p;
    }
    solePerimeter = sole;

    // Topline keys: heel tab, dip under the ankle bone, top eyelet, throat.
    const float topHeight = d.height;
    const float dip = d.ankleDip * UpperHeight();
    const float heelTab = d.collarHeight;
    const float ankle = std::max(SoleTopY(0.2f) + 0.2f * UpperHeight(), std::min(heelTab, topHeight) - dip);
    rimKeysA = {0.0f, 0.5f * d.laceStart, d.laceStart, 1.0f};
    rimKeysY = {heelTab, ankle, topHeight, d.throatHeight * d.height};
}

float ShoeLast::SoleBottomY(float ux) const {
    const float spring = d.toeSpring * std::pow(Smooth(0.6f, 1.0f, ux), 1.6f);
    const float bevel = 0.18f * d.soleThickness * std::pow(1.0f - Smooth(0.0f, 0.12f, ux), 2.0f);
    return spring + bevel;
}

float ShoeLast::SoleTopY(float ux) const {
    return SoleBottomY(ux) + d.soleThickness + d.heelHeight * (1.0f - Smooth(0.2f, 0.72f, ux));
}

float ShoeLast::UpperHalfWidth(float ux) const {
    return widthScale * FootprintProfile(std::clamp(ux, 0.0f, 1.0f));
}

float ShoeLast::UpperHeight() const {
    return d.height - (d.soleThickness + d.heelHeight);
}

float ShoeLast::AngleOfS(float s) const {
    s = std::clamp(s, 0.0f, 1.0f);
    const float x = s * (kTableSize - 1);
    const int i = std::min(static_cast<int>(x), kTableSize - 2);
    const float f = x - i;
    return angleTable[i] + (angleTable[i + 1] - angleTable[i]) * f;
}

float ShoeLast::UxOfS(float s) const {
    return 0.5f * (1.0f - std::cos(AngleOfS(s)));
}

float ShoeLast::SOfUx(float ux, float side) const {
    // UxOfS rises on [0, 0.5] and falls on [0.5, 1]; bisect on the half of the side asked for.
    float lo = side < 0.0f ? 0.0f : 0.5f;
    float hi = side < 0.0f ? 0.5f : 1.0f;
    const bool rising = side < 0.0f;
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        const bool below = UxOfS(mid) < ux;
        if (below == rising)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5f * (lo + hi);
}

Vector3 ShoeLast::BasePoint(float s) const {
    return UpperAtAngle(AngleOfS(s), 0.0f);
}

Vector3 ShoeLast::SolePoint(float s, float y) const {
    const float ux = UxOfS(s);
    const float side = SideOfS(s);
    // The sole sticks out a little beyond the upper all round, less at heel and toe than at the sides.
    const float flareX = 1.0f + 0.35f * (d.soleFlare - 1.0f);
    return {XAt(ux) * flareX, y, side * UpperHalfWidth(ux) * d.soleFlare};
}

float ShoeLast::RimHeight(float a) const {
    return Hermite(rimKeysA, rimKeysY, std::clamp(a, 0.0f, 1.0f));
}

float ShoeLast::RimHalfWidth(float a) const {
    a = std::clamp(a, 0.0f, 1.0f);
    const float ends = std::sqrt(std::max(0.0f, 1.0f - std::pow(std::abs(2.0f * a - 1.0f), 4.0f)));
    const float toGap = Smooth(d.laceStart - 0.14f, d.laceStart + 0.04f, a);
    const float fraction = d.ankleOpening + (d.laceGap - d.ankleOpening) * toGap;
    return 0.5f * d.width * fraction * ends;
}

Vector3 ShoeLast::RimPoint(float a, float side) const {
    // A tall collar leans forward over the heel as an ankle does.
    const float back = 0.035f + 0.25f * std::max(0.0f, d.collarHeight / d.length - 0.3f);
    const float x = XAt(back + (d.throat - back) * std::clamp(a, 0.0f, 1.0f));
    return {x, RimHeight(a), side * RimHalfWidth(a)};
}

Vector3 ShoeLast::UpperAtAngle(float angle, float t) const {
    const float ux = 0.5f * (1.0f - std::cos(angle));
    const float side = angle < kPi ? -1.0f : 1.0f;
    const Vector3 base(XAt(ux), SoleTopY(ux) - 0.0005f, side * UpperHalfWidth(ux));
    if (t <= 0.0f) return base;
    const Vector3 rim = RimPoint(ux, side);
    t = std::clamp(t, 0.0f, 1.0f);
    // Sides and heel: a quarter ellipse, rising straight from the sole and rolling over to the rim.
    float rise = std::sin(0.5f * kPi * t);
    float inward = 1.0f - std::cos(0.5f * kPi * t);
    // Toward the toe the same start turns early into a long low slope up to the throat, giving a
    // toe bumper of 1/toeBox of the throat's height and a flat vamp.
    const float toeWeight = Smooth(0.55f, 0.97f, ux);
    if (toeWeight > 0.0f) {
        const float bend = 0.3f;
        const float front = 1.0f / d.toeBox;
        const float early = std::sin(0.5f * kPi * std::min(t / bend, 1.0f));
        const float late = t <= bend ? 0.0f : (t - bend) / (1.0f - bend);
        const float lateEase = late * (2.0f - late); // arrives at the throat without a crease
        const float toeRise = front * early + (1.0f - front) * lateEase;
        const float toeInward =
            0.12f * (1.0f - std::cos(0.5f * kPi * std::min(t / bend, 1.0f))) + 0.88f * late;
        rise += (toeRise - rise) * toeWeight;
        inward += (toeInward - inward) * toeWeight;
    }
    // Across the foot the toe box keeps its width until late, so it is domed rather than ridged.
    const float inwardZ = inward + (std::pow(inward, 2.2f) - inward) * toeWeight;
    return {base.x + (rim.x - base.x) * inward, base.y + (rim.y - base.y) * rise,
            base.z + (rim.z - base.z) * inwardZ};
}

Vector3 ShoeLast::Upper(float s, float t) const {
    return UpperAtAngle(AngleOfS(s), t);
}

Vector3 ShoeLast::UpperSpeed(float s, float t) const {
    const float h = 1e-3f;
    const float s0 = std::max(0.0f, s - h), s1 = std::min(1.0f, s + h);
    const float t0 = std::max(0.0f, t - h), t1 = std::min(1.0f, t + h);
    const float ds = Vector3::Distance(Upper(s1, t), Upper(s0, t)) / (s1 - s0);
    const float dt = Vector3::Distance(Upper(s, t1), Upper(s, t0)) / (t1 - t0);
    return {ds, dt, 0.0f};
}

Vector3 ShoeLast::UpperNormal(float s, float t) const {
    const float h = 5e-4f;
    const float s0 = std::max(0.0f, s - h), s1 = std::min(1.0f, s + h);
    const float t0 = std::max(0.0f, t - h), t1 = std::min(1.0f, t + h);
    // Unit derivatives: raw differences are too small for Normalize's zero threshold.
    const Vector3 ds = ((Upper(s1, t) - Upper(s0, t)) / (s1 - s0)).normalized();
    const Vector3 dt = ((Upper(s, t1) - Upper(s, t0)) / (t1 - t0)).normalized();
    // With s running heel, outer side, toe, inner side, dt x ds points out of the shoe (left-handed cross).
    Vector3 n = Vector3::Cross(dt, ds).normalized();
    if (n.sqrMagnitude() < 0.5f) {
        // Degenerate spots: point away from the foot's long axis.
        const Vector3 p = Upper(s, t);
        n = Vector3(p.x - XAt(0.5f), 0.0f, p.z).normalized();
        if (n.sqrMagnitude() < 0.5f) n = Vector3(-1.0f, 0.0f, 0.0f);
    }
    return n;
}

Vector3 ShoeLast::Tongue(float q, float w) const {
    q = std::clamp(q, 0.0f, 1.0f);
    w = std::clamp(w, -1.0f, 1.0f);
    const float topA = std::max(0.05f, d.laceStart - 0.07f);
    const float a = 1.0f - q * (1.0f - topA);
    const Vector3 rim = RimPoint(a, 1.0f);
    const float scale = d.length / 0.3f;
    const float halfWidth =
        (RimHalfWidth(std::max(a, d.laceStart)) + 0.011f * scale) *
        std::pow(std::max(0.0f, 1.0f - std::pow(std::max(0.0f, (q - 0.78f) / 0.22f), 3.0f)), 0.35f);
    const float centreY = rim.y - 0.004f * scale + d.tongueRise * Smooth(0.5f, 1.0f, q);
    const float x = rim.x - 0.012f * scale * Smooth(0.65f, 1.0f, q);
    const float drop = 0.35f * halfWidth;
    return {x, centreY - drop * w * w, w * halfWidth};
}

Vector3 ShoeLast::TongueSpeed(float q, float w) const {
    const float h = 1e-3f;
    const float q0 = std::max(0.0f, q - h), q1 = std::min(1.0f, q + h);
    const float w0 = std::max(-1.0f, w - h), w1 = std::min(1.0f, w + h);
    return {Vector3::Distance(Tongue(q1, w), Tongue(q0, w)) / (q1 - q0),
            Vector3::Distance(Tongue(q, w1), Tongue(q, w0)) / (w1 - w0), 0.0f};
}

Vector3 ShoeLast::TongueNormal(float q, float w) const {
    const float h = 5e-4f;
    const float q0 = std::max(0.0f, q - h), q1 = std::min(1.0f, q + h);
    const float w0 = std::max(-1.0f, w - h), w1 = std::min(1.0f, w + h);
    const Vector3 dq = ((Tongue(q1, w) - Tongue(q0, w)) / (q1 - q0)).normalized();
    const Vector3 dw = ((Tongue(q, w1) - Tongue(q, w0)) / (w1 - w0)).normalized();
    // q runs back and up, w across toward +z: dq x dw is the top face.
    Vector3 n = Vector3::Cross(dq, dw).normalized();
    if (n.sqrMagnitude() < 0.5f) n = Vector3::up();
    return n;
}

} // namespace Vantorra::Content
