#pragma once
// One variant of a sound kind: its clip, with the kind, intensity and index that the clip's name
// gives ("Hit_I2_3": a Hit of intensity 2 and index 3).

#include "assets/sounds/SoundType.h"

#include "base/types/ObjectRef.h"
#include "engine/audio/AudioClip.h"

namespace Vexlings::Game::AssetsDatabase {

class SoundAsset {
public:
    // The clip's name split at "_": the first part names the SoundType exactly (another name is the
    // enumeration parser's ArgumentException); a further part starting with "I" sets the intensity,
    // any other the index; a part that is not a number sets 0.
    SoundAsset(vx::ObjectRef<Engine::AudioClip> clip, bool appliesToAllVexlingTypes);

    SoundType Type = SoundType::Hit;
    int Intensity = 0;
    int Index = 0;
    vx::ObjectRef<Engine::AudioClip> Clip;
    // The clip serves every animal type and is pitched per type when played.
    bool AppliesToAllVexlingTypes = false;
};

} // namespace Vexlings::Game::AssetsDatabase
