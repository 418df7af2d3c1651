#pragma once
// Healing symbols rising from a healed body: more of them the stronger the healing.

#include "battle/presentation/effects/ParticleEffect.h"

namespace Vexlings::Game::Battlefield {

class HealingParticleEffect final : public Engine::ComponentBase<HealingParticleEffect, ParticleEffect> {
public:
    using Engine::ComponentBase<HealingParticleEffect, ParticleEffect>::Play;
    void Play(Engine::Vector3 position, Engine::Quaternion rotation, float intensity, Engine::Color color) override;
};

} // namespace Vexlings::Game::Battlefield
