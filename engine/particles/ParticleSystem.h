#pragma once
// CPU particle system. Each running system is stepped in the Animation stage by Time::deltaTime()
// (or the unscaled frame time with main.useUnscaledTime): particles age, fall by gravity and move,
// then the emission adds new ones (rate over time and bursts) while the system plays.
//
// States: Play starts (or resumes) emitting. Stop(StopEmitting) ends emission but lets the live
// particles finish: isPlaying stays true and isStopped false until the last one is gone;
// StopEmittingAndClear removes them at once. A non-looping system stops emitting at the end of its
// duration and becomes stopped when its particles are gone. Pause freezes everything.
// Emit works in any state; emitted particles then live out their lifetime.
// Deactivating the object stops and clears the system; with playOnAwake it plays again when it is
// activated.
//
// Determinism: with useAutoRandomSeed false, Play draws from `randomSeed`, so the same steps give the
// same particles. With it true (the default) each Play takes a seed from engine::Random.
//
// Shapes emit in the system's local space: Sphere and Hemisphere (the +Z half) from inside the radius,
// outwards; Cone from a disc of `radius` around +Z, spreading up to `angle` degrees from +Z; Box from
// inside `scale`, along +Z.

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ParticleSystem : public Behaviour {
public:
    using Particle = engine::Particle;

    enum class SimulationSpace { Local, World };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    enum class ShapeType { Sphere, Hemisphere, Cone, Box };

    /// A constant, or a uniform pick between two constants per particle.
    struct MinMaxFloat {
        float min = 0.0f;
        float max = 0.0f;
        bool random = false;
        MinMaxFloat() = default;
        MinMaxFloat(float constant) : min(constant), max(constant) {}
        static MinMaxFloat Between(float a, float b) {
            MinMaxFloat v(a);
            v.max = b;
            v.random = true;
            return v;
        }
        /// The value for a uniform draw `u` in [0, 1].
        float Evaluate(float u) const { return random ? min + (max - min) * u : min; }
    };
    /// A constant colour, or a per-particle pick between two colours.
    struct MinMaxColor {
        Color min = Color::white();
        Color max = Color::white();
        bool random = false;
        MinMaxColor() = default;
        MinMaxColor(const Color& constant) : min(constant), max(constant) {}
        static MinMaxColor Between(const Color& a, const Color& b) {
            MinMaxColor v(a);
            v.max = b;
            v.random = true;
            return v;
        }
        Color Evaluate(float u) const { return random ? Color::LerpUnclamped(min, max, u) : min; }
    };
    /// Colour keys over [0, 1], linearly blended; no keys reads white.
    struct Gradient {
        struct Key {
            float time = 0.0f;
            Color color = Color::white();
        };
        std::vector<Key> keys;
        Color Evaluate(float t) const;
    };
    struct Burst {
        float time = 0.0f; ///< seconds into the duration
        int count = 1;
        int cycles = 1;        ///< how many times it repeats
        float interval = 0.0f; ///< seconds between repeats
    };

    struct MainModule {
        float duration = 5.0f; ///< seconds of one emission cycle
        bool looping = true;
        MinMaxFloat startLifetime = 5.0f; ///< seconds
        MinMaxFloat startSpeed = 5.0f;    ///< units per second
        MinMaxFloat startSize = 1.0f;
        MinMaxColor startColor = Color::white();
        /// Multiplies the world gravity (0, -9.81, 0).
        float gravityModifier = 0.0f;
        SimulationSpace simulationSpace = SimulationSpace::Local;
        int maxParticles = 1000;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        float simulationSpeed = 1.0f;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f; ///< particles per second
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ShapeType shapeType = ShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f;                 ///< degrees (Cone)
        Vector3 scale = Vector3(1, 1, 1);    ///< Box size
        Vector3 position = Vector3(0, 0, 0); ///< offset of the shape in local space
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color; ///< multiplies the start colour, by age over lifetime
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size; ///< multiplies the start size, by age over lifetime (empty reads 1)
    };
    /// What the renderer draws the particles with.
    struct RendererSettings {
        std::string material;
        std::string texture;
        int sortingOrder = 0;
    };
    /// Overrides for Emit; an unset field keeps the module's value. `position` is in simulation space.
    struct EmitParams {
        std::optional<Vector3> position;
        /// With a position: add the shape's emission point to it (else the particle starts exactly there).
        bool applyShapeToPosition = false;
        std::optional<Vector3> velocity;
        std::optional<float> startLifetime;
        std::optional<float> startSize;
        std::optional<Color> startColor;
        std::optional<std::uint32_t> randomSeed;
    };
    /// One particle as drawn: world position, current size and colour.
    struct RenderParticle {
        Vector3 position;
        float size = 1.0f;
        Color color = Color::white();
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    RendererSettings renderer;
    std::uint32_t randomSeed = 0;
    bool useAutoRandomSeed = true;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    /// Removes every particle (the state is unchanged).
    void Clear(bool withChildren = true);
    /// Emits `count` particles now (up to maxParticles), with the modules' settings.
    void Emit(int count);
    void Emit(const EmitParams& params, int count);

    bool isPlaying() const { return state == State::Playing; }
    bool isPaused() const { return state == State::Paused; }
    bool isStopped() const { return state == State::Stopped; }
    bool isEmitting() const { return state == State::Playing && emitting; }
    /// Emitting or holding live particles (with children: any system below too).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles.size()); }
    /// Seconds into the current emission cycle.
    float time() const { return playTime; }

    /// Copies the live particles into `out` (resized); returns their count.
    int GetParticles(std::vector<Particle>& out) const;
    /// Copies up to `size` particles into `buffer`; returns how many.
    int GetParticles(Particle* buffer, int size) const;
    /// Replaces the live particles with the first `size` of `source` (all with -1), up to
    /// maxParticles; ones with no lifetime left go at the next step.
    void SetParticles(const std::vector<Particle>& source, int size = -1);
    void SetParticles(const Particle* source, int size);

    Color GetCurrentColor(const Particle& particle) const;
    float GetCurrentSize(const Particle& particle) const;
    Vector3 WorldPosition(const Particle& particle) const;
    /// Every live particle as the renderer draws it.
    void GetRenderParticles(std::vector<RenderParticle>& out) const;

    /// Simulates `seconds` (before simulationSpeed); the Animation stage calls it.
    void Step(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Steps every running system; the Animation stage hook calls it with the unscaled frame time.
    static void StepAll(float unscaledDt);

private:
    enum class State { Stopped, Playing, Paused };

    std::vector<ParticleSystem*> SelfAndChildren(bool withChildren) const;
    void EmitOne(const EmitParams* params);
    void EmitSpan(float from, float to, bool inclusiveStart);
    float NextFloat();
    std::uint32_t NextUInt();
    void Seed(std::uint32_t seed);

    std::vector<Particle> particles;
    State state = State::Stopped;
    bool emitting = false;
    float playTime = 0.0f;
    float emitAccumulator = 0.0f;
    bool cycleFresh = true;
    std::uint32_t rng = 0x9E3779B9u;
    bool registered = false;
};

} // namespace engine
