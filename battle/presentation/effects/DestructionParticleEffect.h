#pragma once
// Dust and debris where a body is destroyed: dust only for the larger bodies, more pieces the larger it was.

#include "battle/presentation/effects/ParticleEffect.h"

namespace Vexlings::Game::Battlefield {

class DestructionParticleEffect final : public Engine::ComponentBase<DestructionParticleEffect, ParticleEffect> {
public:
    using Engine::ComponentBase<DestructionParticleEffect, ParticleEffect>::Play;
    void Play(Engine::Vector3 position, Engine::Quaternion rotation, float intensity, Engine::Color color) override;
};

} // namespace Vexlings::Game::Battlefield
