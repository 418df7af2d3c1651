/*
 * Emits, moves and ages particles, and turns them into sprites for drawing. While enabled, a
 * system sits in the Simulated list, which steps it through SimulateOneFrame; Play and Emit wake
 * it there. Simulate moves the existing particles first, then lets EmitOver spawn new ones for the
 * time passed, and calls Finish once emission is over and the last particle is gone. Random values
 * come from the system's own generator, so the order of draws is part of the result.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/animation/AnimationRunningList.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/particles/IParticleSystemStoppedReceiver.h"
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// A system stopped and empty, or paused, is set aside until played or given particles again.
bool SimulateOneFrame(ParticleSystem& system) {
    system.Simulate(system.main().useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    return system.HasWork();
}

using Simulated = AnimationRunningList<ParticleSystem, AnimationAdvance::Stage::Particles, &SimulateOneFrame>;

} // namespace

// The action is not called separately for this system, so the list from the object has to include
// it.
template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& action) {
    if (!withChildren || !gameObjectPtr()) {
        action(*this);
        return;
    }
    for (auto& system : gameObjectPtr()->GetComponentsInChildren<ParticleSystem>(true)) action(*system);
}

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
    _seed = seed;
    _random.seed(seed);
    _seeded = true;
}

float ParticleSystem::Random01() {
    // Covers Emit before the first Play, which then draws from the same seed.
    if (!_seeded) SetRandomSeed(_seed);
    // 24 bits: the same float from the same seed on every machine.
    return static_cast<float>(_random() >> 8) * (1.0f / 16777216.0f);
}

// A constant range still uses up a number, so the draws after it do not shift.
float ParticleSystem::Draw(const ParticleRange& range) { return range.min + (range.max - range.min) * Random01(); }

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        Simulated::Wake(s);
        s._paused = false;
        if (!s._seeded) s.SetRandomSeed(s._seed);
        // Already running: Play has only lifted a pause. Otherwise emission restarts at 0 while
        // particles still in the air stay, and the generator carries on instead of restarting.
        if (s._playing && s._emitting) return;
        s._playing = true;
        s._emitting = true;
        s._time = 0.0f;
        s._rateCarry = 0.0;
        s._cycleStart = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
        // With StopEmitting, _playing stays set so that the remaining particles live out their
        // time and Simulate can then run the stop action.
        s._emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            // Stopped by hand at once: no stop action.
            s._particles.clear();
            s._playing = false;
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s._paused = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    // Emission goes on if it was running.
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s._particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
    // Particles emitted on a system that is not playing are simulated too, but their end runs no
    // stop action, as _playing is false.
    if (!_particles.empty()) Simulated::Wake(*this);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (_emitting || !_particles.empty()) return true;
    if (!withChildren || !gameObjectPtr()) return false;
    for (auto& system : gameObjectPtr()->GetComponentsInChildren<ParticleSystem>(true))
        if (system.get() != this && (system->_emitting || !system->_particles.empty())) return true;
    return false;
}

// A particle takes six random numbers, whatever its shape or colour mode; changing their number or
// order changes the effect for a given seed. At the particle limit it returns before drawing any.
void ParticleSystem::Spawn() {
    if (static_cast<int>(_particles.size()) >= _main.maxParticles) return;
    Particle p;
    p.lifetime = Draw(_main.startLifetime);
    float speed = Draw(_main.startSpeed);
    p.size = Draw(_main.startSize);
    p.startColor = _main.startColor.Evaluate(Random01());
    p.color = p.startColor;
    float r1 = Random01();
    float r2 = Random01();
    Vector3 position;
    Vector3 direction = Vector3::up();
    if (_shape.enabled) {
        switch (_shape.shapeType) {
        case ParticleSystemShapeType::Point:
            direction = {std::cos(r1 * 2.0f * Mathf::PI), std::sin(r1 * 2.0f * Mathf::PI), 0.0f};
            break;
        case ParticleSystemShapeType::Circle: {
            direction = {std::cos(r1 * 2.0f * Mathf::PI), std::sin(r1 * 2.0f * Mathf::PI), 0.0f};
            // The square root spreads particles evenly by area: r2 = 0.25 gives half the radius,
            // and the inner half-radius disc is a quarter of the area.
            float distance = _shape.radius * std::sqrt(r2);
            position = {direction.x * distance * _shape.scale.x, direction.y * distance * _shape.scale.y, 0.0f};
            break;
        }
        case ParticleSystemShapeType::Rectangle:
            // With scale.x = 4, x runs from -2 to 2; the direction stays up.
            position = {(r1 - 0.5f) * _shape.scale.x, (r2 - 0.5f) * _shape.scale.y, 0.0f};
            break;
        }
    }
    // World particles take the transform once, at birth, and do not follow the object afterwards.
    // Local ones get it when drawn.
    if (_main.simulationSpace == ParticleSystemSimulationSpace::World && gameObjectPtr()) {
        const Transform& t = gameObjectPtr()->transform();
        position = t.TransformPoint(position);
        direction = t.TransformDirection(direction);
    }
    p.position = position;
    p.velocity = direction * speed;
    _particles.push_back(p);
}

void ParticleSystem::EmitOver(double from, double to) {
    if (!_emission.enabled) return;
    // The fraction is carried over: at 10 per second and steps of 0.016, each adds 0.16, so the
    // seventh reaches 1.12, spawns one particle and leaves 0.12.
    _rateCarry += static_cast<double>(_emission.rateOverTime) * _emission.rateOverTimeMultiplier * (to - from);
    int n = static_cast<int>(std::floor(_rateCarry));
    _rateCarry -= n;
    for (int i = 0; i < n; ++i) Spawn();
    for (const Burst& b : _emission.bursts)
        for (int c = 0; c < std::max(1, b.cycleCount); ++c) {
            double at = static_cast<double>(b.time) + static_cast<double>(c) * b.repeatInterval;
            // The start is left out because the step before ended there, except at the start of a
            // cycle, where a burst at 0 would otherwise not fire.
            if ((_cycleStart ? from <= at : from < at) && at <= to)
                for (int i = 0; i < b.count; ++i) Spawn();
        }
}

void ParticleSystem::Simulate(float deltaTime) {
    if (_paused || (!_playing && _particles.empty())) return;
    double step = static_cast<double>(deltaTime) * _main.simulationSpeed;
    // With time standing still nothing happens, the stop action included.
    if (step <= 0.0) return;
    float dt = static_cast<float>(step);
    float gravity = kGravity * _main.gravityModifier;
    for (Particle& p : _particles) {
        p.age += dt;
        // Also keeps a lifetime of 0 away from the division below.
        if (p.age >= p.lifetime) continue;
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        // Tints the start colour, not the current one, or the tint would build up from step to
        // step.
        if (_colorOverLifetime.enabled) p.color = p.startColor * _colorOverLifetime.color.Evaluate(p.age / p.lifetime);
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_emitting) {
        double from = _time;
        double to = from + step;
        double duration = std::max(0.0f, _main.duration);
        // Each pass covers one cycle's share of the step. With duration 1, time 0.9 and step 0.3,
        // the first pass emits over 0.9..1, the second over 0..0.2, and the time ends at 0.2.
        for (int cycles = 0;; ++cycles) {
            double end = std::min(to, duration);
            EmitOver(from, end);
            _cycleStart = false;
            if (to < duration) {
                _time = static_cast<float>(to);
                break;
            }
            // Without the duration test, a duration of 0 would never use up the step. Reaching the
            // pass limit ends emission as well, even when looping.
            if (!_main.loop || duration <= 0.0 || cycles > 64) {
                _time = static_cast<float>(duration);
                _emitting = false;
                break;
            }
            to -= duration;
            from = 0.0;
            _cycleStart = true;
        }
    }
    if (_playing && !_emitting && _particles.empty()) Finish();
}

void ParticleSystem::Finish() {
    // Cleared first, so that a receiver calling Play starts a new run that nothing here undoes.
    _playing = false;
    SceneObject* object = gameObjectPtr();
    if (!object) return;
    switch (_main.stopAction) {
    case ParticleSystemStopAction::None: break;
    case ParticleSystemStopAction::Disable: object->SetActive(false); break;
    case ParticleSystemStopAction::Destroy: Destroy(object); break;
    case ParticleSystemStopAction::Callback: {
        vx::ObjectRef<ParticleSystem> self(this);
        // Iterates over a copy, since a receiver may add or remove components; one destroyed by an
        // earlier receiver is skipped.
        for (const auto& component : std::vector(object->components())) {
            auto* receiver = dynamic_cast<IParticleSystemStoppedReceiver*>(component.get());
            if (!receiver || component->IsDestroyed()) continue;
            try {
                receiver->OnParticleSystemStopped(*this);
            } catch (...) {
                // One receiver's exception does not keep the others from being told.
                Debug::LogException(std::current_exception(), component.get());
            }
        }
        break;
    }
    }
}

void ParticleSystem::AppendDrawItems(SpriteDrawList& out) const {
    const SceneObject* object = gameObjectPtr();
    if (!object || !_sprite.alive()) return;
    const Transform& t = object->transform();
    bool local = _main.simulationSpace == ParticleSystemSimulationSpace::Local;
    int sortingLayer = SortingLayer::GetLayerValueFromID(_sortingLayerId);
    for (const Particle& p : _particles) {
        SpriteInstance s;
        s.sprite = _sprite.get();
        // Local particles use the transform as it is now, so they move along with the object.
        Vector3 world = local ? t.TransformPoint(p.position) : p.position;
        s.position = {world.x, world.y};
        s.z = world.z;
        // Only the particle's own size counts here; the object's transform affects positions
        // alone.
        s.scale = {p.size, p.size};
        s.layer = object->layer();
        s.sortingLayer = sortingLayer;
        s.sortingOrder = _sortingOrder;
        s.color = p.color;
        out.push_back(s);
    }
}

void ParticleSystem::OnEnable() {
    Simulated::Add(*this);
    // Descendants are left out, as each system has its own playOnAwake. A system disabled while
    // emitting kept its time and particles and continues from there.
    if (_main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Simulated::Remove(*this);
}

} // namespace Engine
