/*
 * Gives a projectile's sprites, particles and trails one random colour. RandomizeColor draws hues,
 * turns them into colours with FromHueDegrees, stores and applies the chosen one and raises
 * OnColorRandomized last, so that a listener sees the finished colour and may still change parts
 * of it. BaseColor supplies saturation, brightness and alpha; its own hue matters only when each
 * try fails.
 */
#include "battle/entities/projectiles/RandomizedTint.h"

#include "battle/core/Match.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "runtime/events/SafeInvoke.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/Random.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield::Core {


void RandomizedTint::Initialize() { RandomizeColor(); }

Engine::Color RandomizedTint::FromHueDegrees(float hue, float saturation, float brightness, float alpha) {
    // A hue past 360 is not wrapped round but gives black, which RandomizeColor takes as a sign to
    // draw again when alpha is 1. The default range of 365 makes this possible, for example with a
    // draw of 363.
    if (hue > 360.0f) return {0.0f, 0.0f, 0.0f, alpha};
    const float chroma = brightness * saturation;
    float sector = hue / 60.0f;
    // Only a hue of exactly 360 gets here with 6, and it becomes the same red as 0.
    if (sector >= 6.0f) sector -= 6.0f;
    // At full saturation and brightness, a hue of 90 gives sector 1.5 and x = 0.5, so case 1
    // yields (0.5, 1, 0).
    const float x = chroma * (1.0f - std::fabs(std::fmod(sector, 2.0f) - 1.0f));
    float r = 0.0f, g = 0.0f, b = 0.0f;
    switch (static_cast<int>(sector)) {
    case 0: r = chroma; g = x; break;
    case 1: r = x; g = chroma; break;
    case 2: g = chroma; b = x; break;
    case 3: g = x; b = chroma; break;
    case 4: r = x; b = chroma; break;
    default: r = chroma; b = x; break;
    }
    // Lifts the channels so that the largest equals the brightness: saturation 0.5 and brightness
    // 0.8 give a chroma of 0.4 and m = 0.4, so they lie between 0.4 and 0.8.
    const float m = brightness - chroma;
    return {std::clamp(r + m, 0.0f, 1.0f), std::clamp(g + m, 0.0f, 1.0f), std::clamp(b + m, 0.0f, 1.0f), alpha};
}

void RandomizedTint::RandomizeColor() {
    float h = 0.0f, saturation = 0.0f, brightness = 0.0f;
    Engine::Color::RGBToHSV(BaseColor, h, saturation, brightness);
    Engine::Color chosen = BaseColor;
    // A colour shown on both devices of a match costs match draws, so both draw the same count.
    const bool inMatch = Match::IsCurrentlyInstanced();
    // Each try costs one draw. An opaque black BaseColor has no brightness, so it uses up all ten
    // tries and stays as it is.
    for (int i = 0; i < MAX_TRIES; ++i) {
        const float hue = inMatch ? Match::GetRandomNumber(MaxRandomDeviation) : Engine::Random::value() * MaxRandomDeviation;
        const Engine::Color candidate = FromHueDegrees(hue, saturation, brightness, BaseColor.a);
        const bool opaqueBlack = candidate.r == 0.0f && candidate.g == 0.0f && candidate.b == 0.0f && candidate.a == 1.0f;
        if (!opaqueBlack) {
            chosen = candidate;
            break;
        }
    }
    _randomizedColor = chosen;
    ApplySpritesColor(chosen);
    if (SetParticlesColorAsWell && _material.alive()) _material->ParticlesColor = chosen;
    ApplyParticlesColor(chosen);
    ApplyTrailColor(chosen);
    // Set before the event is raised, and also when BaseColor was kept after the last try.
    _successfullyRandomized = true;
    Utils::ExtensionMethods::SafeInvoke(OnColorRandomized, this);
}

void RandomizedTint::ApplySpritesColor(Engine::Color color) {
    // The sprites found are stored, so a later call colours the same list without a new search.
    if (Sprites.empty() && gameObjectPtr() != nullptr) Sprites = GetComponentsInChildren<Engine::SpriteRenderer>(true);
    for (const auto& sprite : Sprites)
        if (sprite.alive()) sprite->SetColor(color);
}

void RandomizedTint::ApplyParticlesColor(Engine::Color color) {
    for (const auto& holder : AffectedParticleSystems) {
        if (!holder.alive()) continue;
        const auto system = holder->GetComponentInChildren<Engine::ParticleSystem>(true);
        if (system.alive()) system->main().startColor = Engine::MinMaxGradient(color);
    }
}

void RandomizedTint::ApplyTrailColor(Engine::Color color) {
    for (const auto& trail : ColoredTrails) {
        if (!trail.alive()) continue;
        trail->SetStartColor(color);
        trail->SetEndColor(color);
    }
}

void RandomizedTint::ReleaseReferences() {
    BaseProjectileBehaviour::ReleaseReferences();
    Sprites.clear();
    AffectedParticleSystems.clear();
    ColoredTrails.clear();
    OnColorRandomized.Clear();
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::RandomizedTint);
