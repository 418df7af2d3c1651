#pragma once
// The assets of the physical materials, by MaterialType, from the bundle "materials": one asset a
// material named after its type (a generic one named "Generic"), each prepared once with the
// generic material's sounds as its fall-back.

#include "assets/database/SmartAssetBundle.h"
#include "assets/sounds/MaterialAssets.h"
#include "models/staticdata/MaterialType.h"

#include <vector>

namespace Vexlings::Game::AssetsDatabase {

class MaterialsDictionary : public SmartAssetBundle<Models::MaterialType, MaterialAssets> {
public:
    explicit MaterialsDictionary(std::string bundleName) : SmartAssetBundle(std::move(bundleName)) {}

    vx::ObjectRef<MaterialAssets> GenericMaterial;

    // Takes the generic material, then prepares every material asset of the bundle in the bundle's
    // order (names holding "materials" and ending in ".asset", but not the generic one nor the sound
    // sets ending in "sounds.asset"). An entry that is not a material asset stops it with
    // ElementNotFoundException.
    void Initialize();
    // The material's assets, or the generic material's when the bundle has none for it.
    vx::ObjectRef<MaterialAssets> GetAssets(Models::MaterialType materialType) const;
    // The material's assets were prepared by Initialize.
    bool ContainsKey(Models::MaterialType key) const;

private:
    std::vector<Models::MaterialType> _initializedMaterials;
};

} // namespace Vexlings::Game::AssetsDatabase
