#pragma once
// Draws the particle system of its object as part of the interface (inside its canvas, sorted and
// masked with the elements around it) instead of among the world's sprites: a particle unit is
// `scale` canvas units.

#include "engine/core/Component.h"

namespace Engine {

class ParticleSystem;

class UiParticles final : public ComponentBase<UiParticles> {
public:
    float scale() const { return _scale; }
    void SetScale(float value) { _scale = value; }

    // The particle system it draws: the one on its object.
    vx::ObjectRef<ParticleSystem> particles() const;
    // Starts (and stops) the particle system's emission.
    void Play();
    void Stop();

private:
    float _scale = 1.0f;
};

} // namespace Engine
