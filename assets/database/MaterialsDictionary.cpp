/*
 * Prepares the material assets of one bundle and answers lookups by type. Initialize has to come
 * first: it fills GenericMaterial, which GetAssets returns for a type the bundle lacks.
 */
#include "assets/database/MaterialsDictionary.h"

#include "assets/AssetsDb.h"

#include <algorithm>

namespace Vexlings::Game::AssetsDatabase {

void MaterialsDictionary::Initialize() {
    const vx::Object* caller = AssetsDb::ReplaceMe.get();
    // The generic material is taken before the loop because each material prepared there is handed
    // it.
    if (TryGet(Models::MaterialType::Generic, GenericMaterial, caller)) _initializedMaterials.push_back(Models::MaterialType::Generic);
    for (const auto& name : Utils::AssetBundleManager::GetAllAssetNames(BundleName)) {
        // The tests are case-sensitive and look at the whole name: "materials/wood.asset" passes,
        // "materials/wood sounds.asset" is skipped.
        if (name.find("materials") == std::string::npos || !name.ends_with(".asset") ||
            name.find("generic") != std::string::npos || name.ends_with("sounds.asset"))
            continue;
        const auto material = Utils::AssetBundleManager::Load<MaterialAssets>(BundleName, name, caller, true);
        material->Initialize(GenericMaterial.get());
        _initializedMaterials.push_back(material->Type);
    }
}

vx::ObjectRef<MaterialAssets> MaterialsDictionary::GetAssets(Models::MaterialType materialType) const {
    vx::ObjectRef<MaterialAssets> found;
    if (TryGet(materialType, found, AssetsDb::ReplaceMe.get())) return found;
    return GenericMaterial;
}

bool MaterialsDictionary::ContainsKey(Models::MaterialType key) const {
    return std::find(_initializedMaterials.begin(), _initializedMaterials.end(), key) != _initializedMaterials.end();
}

} // namespace Vexlings::Game::AssetsDatabase
