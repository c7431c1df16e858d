/*
 * Simulates particles on the CPU and hands them out for drawing. A shared runner calls StepAll in
 * the animation stage, and Step ages and moves the particles, then emits new ones along the
 * cycle's timeline through EmitSpan and EmitOne. The state and the emitting flag are separate: a
 * system that has stopped emitting stays Playing until its last particle is gone. Emit works in
 * any state, and its particles are stepped even while the system is Stopped; only Paused freezes
 * them. Random draws come from a per-system generator, so a fixed seed replays the same sequence.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/StageRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One runner shared by every ParticleSystem, built on first use so it does not depend on the order
// of static initialisation.
StageRunner<ParticleSystem>& Running() {
    static StageRunner<ParticleSystem> runner;
    return runner;
}

const Vector3 kGravity(0.0f, -9.81f, 0.0f);

} // namespace

// Keys are expected in ascending time. Times outside the keys hold the end colours; between keys
// at 0.2 and 0.6, t = 0.3 blends a quarter of the way.
Color ParticleSystem::Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().time) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    std::size_t i = 1;
    while (i < keys.size() && keys[i].time < t)
        ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float span = b.time - a.time;
    return Color::LerpUnclamped(a.color, b.color, span > 0.0f ? (t - a.time) / span : 1.0f);
}

// --- random -----------------------------------------------------------------------------------------

void ParticleSystem::Seed(std::uint32_t seed) {
    // Xorshift never leaves zero, so a zero seed is swapped for a fixed non-zero one.
    rng = seed == 0 ? 0x9E3779B9u : seed;
}

std::uint32_t ParticleSystem::NextUInt() {
    // xorshift32: small, fast and the same on every platform, which is all particles need.
    std::uint32_t x = rng;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rng = x;
    return x;
}

float ParticleSystem::NextFloat() {
    // The top 24 bits fit a float exactly, so the result is at least 0 and strictly below 1;
    // dividing all 32 bits could round up to 1.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>(1u << 24);
}

// --- control ----------------------------------------------------------------------------------------

std::vector<ParticleSystem*> ParticleSystem::SelfAndChildren(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    std::vector<ParticleSystem*> out{const_cast<ParticleSystem*>(this)};
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (ps != this) out.push_back(ps);
    return out;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : SelfAndChildren(withChildren)) {
        // Resuming keeps the cycle position, the random sequence and the emitting flag, so a
        // system paused while draining goes on draining.
        if (ps->state == State::Paused) {
            ps->state = State::Playing;
            continue;
        }
        if (ps->state == State::Playing && ps->emitting) continue;
        // Only a fully stopped system is reseeded. One still draining restarts its cycle but keeps
        // its living particles and continues its random sequence.
        if (ps->state == State::Stopped) {
            ps->Seed(ps->useAutoRandomSeed ? static_cast<std::uint32_t>(Random::Range(1, 0x7FFFFFFF))
                                           : ps->randomSeed);
        }
        ps->state = State::Playing;
        ps->emitting = true;
        ps->playTime = 0.0f;
        ps->emitAccumulator = 0.0f;
        ps->cycleFresh = true;
    }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* ps : SelfAndChildren(withChildren)) {
        ps->emitting = false;
        if (behavior == StopBehavior::StopEmittingAndClear) ps->particles.clear();
        // Remaining particles keep the system Playing, even if it was paused, so they can live out
        // their time; Step sets Stopped when the last one goes.
        ps->state = ps->particles.empty() ? State::Stopped : State::Playing;
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : SelfAndChildren(withChildren))
        if (ps->state == State::Playing || !ps->particles.empty()) ps->state = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : SelfAndChildren(withChildren)) {
        ps->particles.clear();
        // An emitting system plays on after a clear; one that was only draining has nothing left
        // to wait for.
        if (ps->state == State::Playing && !ps->emitting) ps->state = State::Stopped;
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (const ParticleSystem* ps : SelfAndChildren(withChildren))
        if (!ps->particles.empty() || (ps->state != State::Stopped && ps->emitting)) return true;
    return false;
}

// --- emission ---------------------------------------------------------------------------------------

void ParticleSystem::EmitOne(const EmitParams* params) {
    // Particles over the limit are dropped before any random draw; a negative limit counts as
    // zero.
    if (static_cast<int>(particles.size()) >= std::max(0, main.maxParticles)) return;
    Particle p;
    p.startLifetime = main.startLifetime.Evaluate(NextFloat());
    const float speed = main.startSpeed.Evaluate(NextFloat());
    p.startSize = main.startSize.Evaluate(NextFloat());
    p.startColor = main.startColor.Evaluate(NextFloat());

    Vector3 point(0, 0, 0);
    Vector3 direction(0, 0, 1);
    if (shape.enabled) {
        auto randomUnit = [&] {
            // Uniform z with a uniform angle spreads directions evenly over the sphere; picking
            // two uniform angles would crowd the poles.
            const float z = NextFloat() * 2.0f - 1.0f;
            const float phi = NextFloat() * 2.0f * Mathf::PI;
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            return Vector3(r * std::cos(phi), r * std::sin(phi), z);
        };
        switch (shape.shapeType) {
        case ShapeType::Sphere:
        case ShapeType::Hemisphere: {
            direction = randomUnit();
            if (shape.shapeType == ShapeType::Hemisphere) direction.z = std::fabs(direction.z);
            // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius,
            // inside which lies an eighth of the volume.
            point = direction * (shape.radius * std::cbrt(NextFloat()));
            break;
        }
        case ShapeType::Cone: {
            const float phi = NextFloat() * 2.0f * Mathf::PI;
            const float along = std::sqrt(NextFloat()); // uniform over the disc
            const Vector3 radial(std::cos(phi), std::sin(phi), 0.0f);
            point = radial * (shape.radius * along);
            // Particles lean outwards by how far from the centre they start; a point source spreads
            // them over the whole cone.
            const float lean =
                shape.angle * (shape.radius > 1e-4f ? along : std::sqrt(NextFloat())) * Mathf::Deg2Rad;
            direction = Vector3(radial.x * std::sin(lean), radial.y * std::sin(lean), std::cos(lean));
            break;
        }
        case ShapeType::Box:
            point = Vector3((NextFloat() - 0.5f) * shape.scale.x, (NextFloat() - 0.5f) * shape.scale.y,
                            (NextFloat() - 0.5f) * shape.scale.z);
            break;
        }
        point += shape.position;
    }
    p.velocity = direction * speed;
    p.position = point;
    const bool world = main.simulationSpace == SimulationSpace::World;
    if (world) {
        p.position = transform()->TransformPoint(point);
        p.velocity = transform()->TransformDirection(p.velocity);
    }
    p.randomSeed = NextUInt();
    // Overrides come after the draws above, so they do not shift the random sequence. Position and
    // velocity are taken as given, without a transform, and so must already be in simulation
    // space.
    if (params) {
        if (params->position) {
            Vector3 shapeOffset = world ? transform()->TransformVector(point) : point;
            p.position = *params->position + (params->applyShapeToPosition ? shapeOffset : Vector3::zero());
        }
        if (params->velocity) p.velocity = *params->velocity;
        if (params->startLifetime) p.startLifetime = *params->startLifetime;
        if (params->startSize) p.startSize = *params->startSize;
        if (params->startColor) p.startColor = *params->startColor;
        if (params->randomSeed) p.randomSeed = *params->randomSeed;
    }
    // Set after the overrides so that a given lifetime counts; a particle with no lifetime is
    // never added.
    p.remainingLifetime = p.startLifetime;
    if (p.remainingLifetime <= 0.0f) return;
    particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne(nullptr);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    for (int i = 0; i < count; ++i)
        EmitOne(&params);
}

void ParticleSystem::EmitSpan(float from, float to, bool inclusiveStart) {
    if (!emission.enabled) return;
    // The fraction carries over between calls: a rate of 10 over 0.25 s gives 2.5, so two
    // particles are emitted and 0.5 is kept.
    emitAccumulator += std::max(0.0f, emission.rateOverTime) * (to - from);
    // The small bias keeps float sums like 10 x 0.1 from losing a particle now and then.
    const int byRate = static_cast<int>(emitAccumulator + 1e-4f);
    emitAccumulator -= static_cast<float>(byRate);
    Emit(byRate);
    for (const Burst& burst : emission.bursts) {
        for (int c = 0; c < std::max(1, burst.cycles); ++c) {
            const float at = burst.time + static_cast<float>(c) * burst.interval;
            // The start is excluded except at the beginning of a cycle, so a burst on the boundary
            // between two steps fires once, while a burst at time 0 still fires.
            if ((inclusiveStart ? at >= from : at > from) && at <= to) Emit(burst.count);
        }
    }
}

// --- simulation -------------------------------------------------------------------------------------

void ParticleSystem::Step(float seconds) {
    if (state == State::Paused || seconds <= 0.0f) return;
    const float dt = seconds * std::max(0.0f, main.simulationSpeed);
    const Vector3 pull = kGravity * (main.gravityModifier * dt);
    // The first check removes particles handed back through SetParticles with no time left.
    // Velocity is updated before position, so gravity already affects this step's movement.
    std::erase_if(particles, [&](Particle& p) {
        if (p.remainingLifetime <= 0.0f) return true;
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) return true;
        p.velocity += pull;
        p.position += p.velocity * dt;
        return false;
    });

    if (state == State::Playing && emitting) {
        // The minimum keeps the loop below advancing; a zero duration on a looping system would
        // give empty spans forever.
        const float duration = std::max(1e-4f, main.duration);
        float remaining = dt;
        // A step may cross cycle ends. With duration 5, playTime 4.9 and dt 0.3, it emits for 4.9
        // to 5.0, then for 0 to 0.2 of the next cycle. New particles first move in the next step.
        while (remaining > 0.0f && emitting) {
            const float span = std::min(remaining, duration - playTime);
            EmitSpan(playTime, playTime + span, cycleFresh);
            cycleFresh = false;
            playTime += span;
            remaining -= span;
            // The tolerance absorbs float rounding, so a cycle does not end with a sliver of a
            // span.
            if (playTime >= duration - 1e-6f) {
                if (main.looping) {
                    playTime = 0.0f;
                    cycleFresh = true;
                } else {
                    playTime = duration;
                    emitting = false;
                }
            }
        }
    }
    if (state == State::Playing && !emitting && particles.empty()) state = State::Stopped;
}

// --- particles in and out ---------------------------------------------------------------------------

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles;
    return static_cast<int>(out.size());
}

int ParticleSystem::GetParticles(Particle* buffer, int size) const {
    if (!buffer || size <= 0) return 0;
    const int n = std::min(size, static_cast<int>(particles.size()));
    std::copy_n(particles.begin(), n, buffer);
    return n;
}

void ParticleSystem::SetParticles(const std::vector<Particle>& source, int size) {
    // A negative size means the whole vector; a larger one is cut to what the vector holds.
    SetParticles(source.data(), size < 0 ? static_cast<int>(source.size())
                                         : std::min(size, static_cast<int>(source.size())));
}

void ParticleSystem::SetParticles(const Particle* source, int size) {
    // Replaces all particles, keeping at most maxParticles; a null source or a size of zero or
    // less clears them.
    const int n = source ? std::clamp(size, 0, std::max(0, main.maxParticles)) : 0;
    particles.assign(source, source + n);
}

Color ParticleSystem::GetCurrentColor(const Particle& p) const {
    if (!colorOverLifetime.enabled || p.startLifetime <= 0.0f) return p.startColor;
    // Age runs from 0 at birth to 1 at death: 1 s left of 4 gives 0.75. The clamp covers particles
    // set from outside with more time left than their start lifetime.
    const float age = Mathf::Clamp01(1.0f - p.remainingLifetime / p.startLifetime);
    return p.startColor * colorOverLifetime.color.Evaluate(age);
}

float ParticleSystem::GetCurrentSize(const Particle& p) const {
    if (!sizeOverLifetime.enabled || sizeOverLifetime.size.length() == 0 || p.startLifetime <= 0.0f)
        return p.startSize;
    const float age = Mathf::Clamp01(1.0f - p.remainingLifetime / p.startLifetime);
    return p.startSize * sizeOverLifetime.size.Evaluate(age);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return main.simulationSpace == SimulationSpace::World ? p.position
                                                          : transform()->TransformPoint(p.position);
}

void ParticleSystem::GetRenderParticles(std::vector<RenderParticle>& out) const {
    // Clearing keeps the vector's capacity, so a caller that reuses it each frame rarely
    // allocates.
    out.clear();
    out.reserve(particles.size());
    for (const Particle& p : particles)
        out.push_back(RenderParticle{WorldPosition(p), GetCurrentSize(p), GetCurrentColor(p)});
}

// --- lifecycle --------------------------------------------------------------------------------------

void ParticleSystem::Awake() {
    // Seeds here as well as in Play, because Emit can draw random numbers without Play ever being
    // called.
    Seed(useAutoRandomSeed ? static_cast<std::uint32_t>(Random::Range(1, 0x7FFFFFFF)) : randomSeed);
}

void ParticleSystem::OnEnable() {
    Running().Add(this, FrameStage::Animation, [](float dt) { StepAll(dt); });
    registered = true;
    // Plays this system only; each child decides by its own playOnAwake when it is enabled.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // Clearing everything means a re-enabled system starts from Stopped, so Play reseeds it and
    // begins a new cycle.
    particles.clear();
    state = State::Stopped;
    emitting = false;
    if (!registered) return;
    registered = false;
    Running().Remove(this);
}

void ParticleSystem::StepAll(float unscaledDt) {
    Running().Walk([unscaledDt](ParticleSystem* ps) {
        // The time step is chosen per system, so systems on scaled and unscaled time can share one
        // walk.
        const float dt = ps->main.useUnscaledTime ? unscaledDt : Time::deltaTime();
        Scene::SafeCall(ps, "ParticleSystem", [&] { ps->Step(dt); });
    });
}

} // namespace engine
