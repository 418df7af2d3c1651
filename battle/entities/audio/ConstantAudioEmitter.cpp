/*
 * Holds one sound set, refused at construction when its reference is not alive, and hands it out
 * unchanged to whoever plays the body's sounds.
 */
#include "battle/entities/audio/ConstantAudioEmitter.h"

#include "assets/sounds/SoundAssets.h"

#include "base/errors/Exception.h"

#include <utility>

namespace Vexlings::Game::Battlefield::Core {

ConstantAudioEmitter::ConstantAudioEmitter(vx::ObjectRef<AssetsDatabase::SoundAssets> sounds, float pitchModifier)
    : _sounds(std::move(sounds)) {
    if (!_sounds.alive()) throw vx::ArgumentNullException("sounds");
    // During construction this reaches the class's own setter, even when a derived emitter
    // overrides it.
    SetPitchModifier(pitchModifier);
}

ConstantAudioEmitter::~ConstantAudioEmitter() = default;

vx::ObjectRef<AssetsDatabase::SoundAssets> ConstantAudioEmitter::Sounds() const { return _sounds; }

} // namespace Vexlings::Game::Battlefield::Core
