#pragma once
// The game's classes that bundles hold, registered by their type names before the first bundle is
// read. Each subsystem registers its own (this one: the resource manager and the asset database's
// data assets: sound sets, materials, staged block looks, habitats, the database itself, sprite
// offsets, frame animations, banners); the start-up registers them all. The helpers here register a
// class that reads its stored fields itself.

#include "engine/assets/AssetTypes.h"

#include "base/types/ObjectRef.h"

#include <string>

namespace Vexlings::Game::AssetsDatabase::GameAssetTypes {

// Registers the asset database's classes once; later calls do nothing.
void Register();

// A data asset class made empty under its file name, then given its fields by ReadAssetFields.
template <class T>
void RegisterDataAsset(const char* name) {
    Engine::AssetTypes::RegisterData<T>(
        name,
        [](const std::string& assetName) {
            auto asset = vx::MakeObject<T>();
            asset->name = assetName;
            return asset;
        },
        [](T& asset, Engine::AssetFields& fields) { asset.ReadAssetFields(fields); });
}

// A component class of templates given its fields by ReadAssetFields.
template <class T>
void RegisterReadComponent(const char* name) {
    Engine::AssetTypes::RegisterComponent<T>(name, [](T& component, Engine::AssetFields& fields) { component.ReadAssetFields(fields); });
}

} // namespace Vexlings::Game::AssetsDatabase::GameAssetTypes
