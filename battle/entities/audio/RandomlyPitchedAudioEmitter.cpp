/*
 * Reuses the constant emitter for the sound set but answers each pitch reading with a fresh random
 * draw, so two readings for one sound may differ.
 */
#include "battle/entities/audio/RandomlyPitchedAudioEmitter.h"

#include "assets/sounds/SoundAssets.h"

#include "engine/core/Random.h"

#include <utility>

namespace Vexlings::Game::Battlefield::Core {

// The 1.0 only fills the base's stored pitch, which the overridden PitchModifier never reads.
RandomlyPitchedAudioEmitter::RandomlyPitchedAudioEmitter(vx::ObjectRef<AssetsDatabase::SoundAssets> sounds, float minPitchModifier,
                                                         float maxPitchModifier)
    : ConstantAudioEmitter(std::move(sounds), 1.0f), _minPitchModifier(minPitchModifier), _maxPitchModifier(maxPitchModifier) {}

float RandomlyPitchedAudioEmitter::PitchModifier() const { return Engine::Random::Range(_minPitchModifier, _maxPitchModifier); }

} // namespace Vexlings::Game::Battlefield::Core
