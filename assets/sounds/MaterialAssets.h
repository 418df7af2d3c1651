#pragma once
// The assets of one physical material: its sound set, falling back to the generic material's.

#include "assets/sounds/SoundAssets.h"
#include "models/staticdata/MaterialType.h"

#include "engine/assets/DataAsset.h"

namespace Vexlings::Game::AssetsDatabase {

class MaterialAssets final : public Engine::DataAsset {
public:
    Models::MaterialType Type = Models::MaterialType::Generic;

    const vx::ObjectRef<SoundAssets>& Sounds() const noexcept { return _sounds; }
    void SetSounds(vx::ObjectRef<SoundAssets> sounds) { _sounds = std::move(sounds); }

    // Done once per material by the materials table: a set without sounds counts as none; a
    // material without a set takes the generic material's, any other gets it as its backup.
    void Initialize(const MaterialAssets* genericMaterial);

    // Content fields: "Type" (a MaterialType name) and "_sounds" (a sound set).
    void ReadAssetFields(Engine::AssetFields& fields);

private:
    vx::ObjectRef<SoundAssets> _sounds;
};

} // namespace Vexlings::Game::AssetsDatabase
