#pragma once
// Sparks and pieces thrown off where a body is struck: more and faster the harder the hit.

#include "battle/presentation/effects/ParticleEffect.h"

namespace Vexlings::Game::Battlefield {

class ImpactParticleEffect final : public Engine::ComponentBase<ImpactParticleEffect, ParticleEffect> {
public:
    using Engine::ComponentBase<ImpactParticleEffect, ParticleEffect>::Play;
    void Play(Engine::Vector3 position, Engine::Quaternion rotation, float intensity, Engine::Color color) override;
};

} // namespace Vexlings::Game::Battlefield
