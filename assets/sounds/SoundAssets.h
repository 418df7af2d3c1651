#pragma once
// A sound set: for each sound kind its variants, and a backup set that answers what this one does
// not hold (a race's sets fall back along the race's ancestors, a material's to the generic
// material). A share of the requests goes straight to the backup, so related sets mix their sounds.

#include "assets/sounds/SoundAssetVariants.h"
#include "assets/sounds/SoundType.h"
#include "models/staticdata/AnimalType.h"

#include "base/types/ObjectRef.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/math/Vector3.h"

#include <map>
#include <optional>

namespace Engine {
class AssetFields;
class AudioClip;
} // namespace Engine

namespace Vexlings::Game::AssetsDatabase {

class SoundAssets final : public Engine::DataAsset {
public:
    vx::ObjectRef<SoundAssets> BackupSounds;
    std::map<SoundType, SoundAssetVariants> Sounds;
    // 0..1: the chance that a request goes straight to the backup set.
    float RetrieveFromBackupProbability = 0.0f;

    bool HasSounds() const noexcept { return !Sounds.empty(); }
    // A variant of the kind chosen as `selectionType` says (the selector truncated to an index, or
    // an intensity in 0..1), from this set or its backups; none when nothing matches. Another
    // selection type is a NotImplementedException "{0} sound selection is not implemented yet".
    std::optional<SoundAsset> Get(SoundType type, SoundSelectionType selectionType, float selector) const;
    // Plays a chosen variant once at `position` through the audio player, unless sound effects may
    // not play now. A variant that serves every animal type is pitched up 0.2 for a Small animal and
    // down 0.2 for a Fat one.
    void Play(SoundType type, Engine::Vector3 position, float volume = 1.0f, int priority = 2, float pitchModifier = 1.0f,
              SoundSelectionType selectionType = SoundSelectionType::Random, float selector = 0.0f,
              std::optional<Models::AnimalType> animalType = std::nullopt) const;
    // Adds the clip to the variants of its kind (the kind named by the clip, see SoundAsset).
    void AddSound(vx::ObjectRef<Engine::AudioClip> clip, bool appliesToAllVexlingTypes);
    void Clear() { Sounds.clear(); }

    // Content fields: "BackupSounds" (a sound set), "RetrieveFromBackupProbability" and "Sounds", a
    // list of clips, each a link or {"Clip": link, "AppliesToAllVexlingTypes": bool}.
    void ReadAssetFields(Engine::AssetFields& fields);
};

} // namespace Vexlings::Game::AssetsDatabase
