/*
 * Sets how densely the symbols rise from the healing's intensity, then leaves placing and
 * restarting to PlayMain.
 */
#include "battle/presentation/effects/HealingParticleEffect.h"

#include "engine/core/FieldListCopy.h"
#include "engine/particles/ParticleSystem.h"

namespace Vexlings::Game::Battlefield {

void HealingParticleEffect::Play(Engine::Vector3 position, Engine::Quaternion rotation, float intensity, Engine::Color /*color*/) {
    const float k = intensity * 0.5f + 0.5f;
    // Intensity 0 gives k 0.5 and a rate of 2.5, intensity 1 a rate of 10.
    if (Has(EffectDetail::Symbols)) (*this)[EffectDetail::Symbols].emission().rateOverTime = k * k * 10.0f;
    PlayMain(position, rotation);
}

} // namespace Vexlings::Game::Battlefield

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::HealingParticleEffect);
