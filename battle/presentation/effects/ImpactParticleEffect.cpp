/*
 * Tunes sparks and pieces to the strength of a hit before PlayMain restarts the whole effect; a
 * part the template lacks is skipped, since operator[] would throw for it.
 */
#include "battle/presentation/effects/ImpactParticleEffect.h"

#include "engine/core/FieldListCopy.h"
#include "engine/particles/ParticleSystem.h"

namespace Vexlings::Game::Battlefield {

void ImpactParticleEffect::Play(Engine::Vector3 position, Engine::Quaternion rotation, float intensity, Engine::Color color) {
    const float k = intensity * 0.5f + 0.5f;
    if (Has(EffectDetail::Sparks)) {
        auto& sparks = (*this)[EffectDetail::Sparks].main();
        sparks.startSize = k * 0.3f;
        // The cast cuts off fractions: intensity 0 allows 2 sparks (from 2.5), intensity 1 allows
        // 5.
        sparks.maxParticles = static_cast<int>(k * 5.0f);
        sparks.startSpeed = k * 20.0f;
    }
    if (Has(EffectDetail::Pieces)) {
        auto& pieces = (*this)[EffectDetail::Pieces].main();
        pieces.maxParticles = static_cast<int>(k * 7.0f);
        pieces.startSpeed = k * 20.0f;
        pieces.startColor = color;
    }
    PlayMain(position, rotation);
}

} // namespace Vexlings::Game::Battlefield

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::ImpactParticleEffect);
