/*
 * Reads a material's type and sound set, and ties that set to the generic material's.
 */
#include "assets/sounds/MaterialAssets.h"

#include "engine/assets/AssetFields.h"

namespace Vexlings::Game::AssetsDatabase {

void MaterialAssets::Initialize(const MaterialAssets* genericMaterial) {
    // Cleared first, so that an empty set takes the same path as a missing one below.
    if (_sounds.alive() && !_sounds->HasSounds()) _sounds.reset();
    const vx::ObjectRef<SoundAssets> generic = genericMaterial ? genericMaterial->Sounds() : vx::ObjectRef<SoundAssets>();
    // The inequality test keeps the generic set from becoming its own backup, which could send
    // SoundAssets::Get round in circles.
    if (!_sounds.alive()) _sounds = generic;
    else if (generic.alive() && generic != _sounds) _sounds->BackupSounds = generic;
}

void MaterialAssets::ReadAssetFields(Engine::AssetFields& fields) {
    Type = fields.Require("Type").AsEnum<Models::MaterialType>();
    fields.Read("_sounds", [&](const Engine::AssetField& f) { _sounds = f.AsAsset<SoundAssets>(); });
}

} // namespace Vexlings::Game::AssetsDatabase
