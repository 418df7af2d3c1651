/*
 * Scales dust and debris to the intensity, then starts the particle systems. The settings are
 * written before PlayMain so that the new play uses them.
 */
#include "battle/presentation/effects/DestructionParticleEffect.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield {

void DestructionParticleEffect::Play(Engine::Vector3 position, Engine::Quaternion rotation, float intensity, Engine::Color color) {
    const float i = std::clamp(intensity, 0.0f, 1.0f);
    // Nothing shows; the brief lock of the lending frees the effect again a second later.
    if (i == 0.0f) return;
    if (Has(EffectDetail::Dust)) {
        auto& dust = (*this)[EffectDetail::Dust].main();
        // Dust needs more than 0.4. At 0.5 it gets size 3.5, 10 particles and a lifetime of 1.25.
        if (i > 0.4f) {
            dust.startSize = Engine::Mathf::Lerp(1.75f, 5.25f, i);
            dust.maxParticles = static_cast<int>(i * 20.0f);
            dust.startLifetime = i * 2.5f;
        } else {
            // Set to zero, not skipped, since a reused effect keeps the settings of its last play.
            dust.maxParticles = 0;
        }
    }
    if (Has(EffectDetail::Pieces)) {
        auto& pieces = (*this)[EffectDetail::Pieces].main();
        // The fraction is cut off: 0.5 gives 13.5, so 13 pieces.
        pieces.maxParticles = static_cast<int>(Engine::Mathf::Lerp(2.0f, 25.0f, i));
        pieces.startSpeed = Engine::Mathf::Lerp(12.0f, 20.0f, i);
        pieces.startColor = color;
        pieces.startSize = Engine::Mathf::Lerp(0.5f, 1.0f, i);
    }
    PlayMain(position, rotation);
}

} // namespace Vexlings::Game::Battlefield

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::DestructionParticleEffect);
