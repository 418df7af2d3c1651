/*
 * Compares two habitat assets, treating one without a picture like a missing one, and fills an
 * asset from its content fields.
 */
#include "assets/database/HabitatAssets.h"

#include "engine/assets/AssetFields.h"

namespace Vexlings::Game::AssetsDatabase {

bool HabitatAssets::Equals(const HabitatAssets* a, const HabitatAssets* b) {
    const bool aMissing = vx::IsNullOrFakeNull(a);
    const bool bMissing = vx::IsNullOrFakeNull(b);
    if (aMissing && bMissing) return true;
    // The case of both missing has returned above, so b is present here and can be read.
    if (aMissing) return !b->HabitatSprite.alive();
    if (bMissing) return !a->HabitatSprite.alive();
    return a == b;
}

void HabitatAssets::ReadAssetFields(Engine::AssetFields& fields) {
    fields.Read("HabitatSprite", [&](const Engine::AssetField& f) { HabitatSprite = f.AsAsset<Engine::Sprite>(); });
    fields.Read("HabitatDetails", [&](const Engine::AssetField& f) { HabitatDetails = f.AsAsset<Engine::SceneObject>(); });
}

} // namespace Vexlings::Game::AssetsDatabase
