#pragma once
// A sound set whose every play takes a new pitch factor between two bounds, so that the many hits
// of a fortress's blocks do not all sound alike. The pitch comes from the engine's general random
// numbers: it only changes what this device hears.

#include "battle/entities/audio/ConstantAudioEmitter.h"

namespace Vexlings::Game::Battlefield::Core {

class RandomlyPitchedAudioEmitter final : public ConstantAudioEmitter {
public:
    // ArgumentNullException "sounds" without a sound set.
    RandomlyPitchedAudioEmitter(vx::ObjectRef<AssetsDatabase::SoundAssets> sounds, float minPitchModifier, float maxPitchModifier);

    // A new draw between the bounds, both included, at every reading.
    float PitchModifier() const override;
    // The bounds decide the pitch: setting one does nothing.
    void SetPitchModifier(float /*pitchModifier*/) override {}

    float MinPitchModifier() const noexcept { return _minPitchModifier; }
    float MaxPitchModifier() const noexcept { return _maxPitchModifier; }

private:
    float _minPitchModifier;
    float _maxPitchModifier;
};

} // namespace Vexlings::Game::Battlefield::Core
