#pragma once
// A particle effect for looks only: emission by rate and bursts from a shape, lifetime, start speed,
// size and colour, gravity, colour over lifetime. Simulated on game time (or unscaled) in the loop's
// animation stretch with its own seeded generator, so two runs give the same particles.

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"
#include "engine/particles/Gradient.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteInstance.h"

#include <cstdint>
#include <random>
#include <vector>

namespace Engine {

// A value drawn uniformly between min and max for each particle (equal for a constant).
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    ParticleRange() = default;
    ParticleRange(float constant) : min(constant), max(constant) {}
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

enum class ParticleSystemStopBehavior : std::uint8_t { StopEmitting, StopEmittingAndClear };
enum class ParticleSystemStopAction : std::uint8_t { None, Disable, Destroy, Callback };
enum class ParticleSystemSimulationSpace : std::uint8_t { Local, World };
enum class ParticleSystemShapeType : std::uint8_t { Point, Circle, Rectangle };

class ParticleSystem final : public ComponentBase<ParticleSystem> {
public:
    // The gravity that gravityModifier scales, in units per second squared along y.
    static constexpr float kGravity = -9.81f;

    struct Particle {
        Vector3 position; // in the simulation space
        Vector3 velocity;
        Color startColor;
        Color color;
        float size = 1.0f;
        float lifetime = 1.0f;
        float age = 0.0f;
    };
    struct Burst {
        float time = 0.0f;
        int count = 0;
        int cycleCount = 1;
        float repeatInterval = 0.01f;
    };
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        ParticleRange startLifetime = 5.0f;
        ParticleRange startSpeed = 5.0f;
        ParticleRange startSize = 1.0f;
        MinMaxGradient startColor;
        float gravityModifier = 0.0f;
        float simulationSpeed = 1.0f;
        int maxParticles = 1000;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;
        float rateOverTimeMultiplier = 1.0f;
        std::vector<Burst> bursts;
    };
    // Point and Circle emit outwards in the plane; Rectangle emits along the local up axis from a
    // box of `scale` centred on the object.
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Point;
        float radius = 1.0f;
        Vector3 scale = Vector3::one();
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;
    };

    MainModule& main() { return _main; }
    EmissionModule& emission() { return _emission; }
    ShapeModule& shape() { return _shape; }
    ColorOverLifetimeModule& colorOverLifetime() { return _colorOverLifetime; }

    // The generator restarts from the seed when set, and at the first Play.
    std::uint32_t randomSeed() const { return _seed; }
    void SetRandomSeed(std::uint32_t seed);

    // What the particles are drawn with.
    const vx::ObjectRef<Sprite>& sprite() const { return _sprite; }
    void SetSprite(vx::ObjectRef<Sprite> value) { _sprite = std::move(value); }
    int sortingLayerID() const { return _sortingLayerId; }
    void SetSortingLayerID(int id) { _sortingLayerId = id; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int value) { _sortingOrder = value; }

    // With `withChildren` the same goes to the particle systems of the object's descendants.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return _playing && !_paused; }
    bool isEmitting() const { return _emitting && !_paused; }
    bool isPaused() const { return _paused; }
    bool isStopped() const { return !_playing && _particles.empty(); }
    // Emitting or with particles left (here or, with `withChildren`, below).
    bool IsAlive(bool withChildren = true) const;
    // Whether a frame moves it on: playing or holding particles, and not paused.
    bool HasWork() const noexcept { return !_paused && (_playing || !_particles.empty()); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    // Seconds into the current emission cycle.
    float time() const { return _time; }

    // The particles as sprites in world space, appended to `out` (the render layer draws them).
    void AppendDrawItems(SpriteDrawList& out) const;

    void OnEnable() override;
    void OnDisable() override;

    // One simulation step of `deltaTime` seconds (before the simulation speed).
    void Simulate(float deltaTime);

private:
    float Random01();
    float Draw(const ParticleRange& range);
    void Spawn();
    void EmitOver(double from, double to);
    void Finish();
    template <class F> void ForSelfAndChildren(bool withChildren, F&& action);

    MainModule _main;
    EmissionModule _emission;
    ShapeModule _shape;
    ColorOverLifetimeModule _colorOverLifetime;
    vx::ObjectRef<Sprite> _sprite;
    int _sortingLayerId = 0;
    int _sortingOrder = 0;
    std::uint32_t _seed = 0;
    bool _seeded = false;
    std::mt19937 _random;
    std::vector<Particle> _particles;
    float _time = 0.0f;
    double _rateCarry = 0.0;
    bool _cycleStart = true; // bursts at 0 are due
    bool _playing = false;
    bool _emitting = false;
    bool _paused = false;
};

} // namespace Engine
