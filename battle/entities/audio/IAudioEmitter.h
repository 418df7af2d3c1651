#pragma once
// Where a battlefield body's hit and destruction sounds come from: its sound set and the pitch
// factor they play with. An animal is its own emitter (its race's voice); a body without one gets
// an emitter over its material's sounds when it initialises.

#include "base/types/ObjectRef.h"

namespace Vexlings::Game::AssetsDatabase {
class SoundAssets;
}

namespace Vexlings::Game::Battlefield::Core {

class IAudioEmitter {
public:
    virtual ~IAudioEmitter() = default;
    // None when the emitter has no voice.
    virtual vx::ObjectRef<AssetsDatabase::SoundAssets> Sounds() const = 0;
    virtual float PitchModifier() const = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
