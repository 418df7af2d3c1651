#pragma once
// A sound set played at one pitch factor: the emitter of a body whose sounds are its material's.

#include "battle/entities/audio/IAudioEmitter.h"

#include "base/types/ObjectRef.h"


namespace Vexlings::Game::Battlefield::Core {

class ConstantAudioEmitter : public IAudioEmitter {
public:
    // ArgumentNullException "sounds" without a sound set.
    ConstantAudioEmitter(vx::ObjectRef<AssetsDatabase::SoundAssets> sounds, float pitchModifier);
    ~ConstantAudioEmitter() override;

    vx::ObjectRef<AssetsDatabase::SoundAssets> Sounds() const override;
    float PitchModifier() const override { return _pitchModifier; }
    virtual void SetPitchModifier(float pitchModifier) { _pitchModifier = pitchModifier; }

private:
    vx::ObjectRef<AssetsDatabase::SoundAssets> _sounds;
    float _pitchModifier = 1.0f;
};

} // namespace Vexlings::Game::Battlefield::Core
