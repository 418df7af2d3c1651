#pragma once
// The asset bundles of the game: one entry per bundle name for the life of the process, single
// assets loaded by path, and the scene-change policy that decides which bundles are held fully
// loaded. Until the bundle files exist the bundles are built in memory (AddAsset).

#include "base/Object.h"
#include "base/ObjectRef.h"

#include <string>
#include <string_view>
#include <typeinfo>

namespace Vexlings::Game::Utils {

class AssetBundleManager {
public:
    AssetBundleManager() = delete;

    // The file of a bundle: "AssetBundles/" followed by the bundle name, under the streaming assets.
    static std::string GetBundlePathOnDisk(std::string_view bundleName);

    // Puts `asset` into bundle `bundleName` under `assetPath` (the bundle is created when missing).
    static void AddAsset(const std::string& bundleName, const std::string& assetPath, vx::ObjectRef<vx::Object> asset);

    // The asset of type T at `assetPath` in bundle `bundleName`. A bundle that cannot be opened throws
    // FileNotFoundException whatever `throwIfNotFound` says; a missing asset, or one of another
    // type, is none, or an ElementNotFoundException when `throwIfNotFound`. `caller` is the object on
    // whose behalf the asset is loaded; it never changes the result.
    template <class T>
    static vx::ObjectRef<T> Load(std::string_view bundleName, std::string_view assetPath, const vx::Object* caller,
                                 bool throwIfNotFound) {
        auto asset = vx::DynamicRefCast<T>(LoadAsset(bundleName, assetPath, typeid(T), throwIfNotFound));
        if (!asset.has_value() && throwIfNotFound) ThrowNullAsset(bundleName, assetPath, typeid(T));
        return asset;
    }

    static void EnsureAssetBundleIsFullyLoaded(const std::string& bundleName);
    // Nothing for a bundle never asked for, or one that is open but not fully loaded.
    static void EnsureAssetBundleIsUnloaded(const std::string& bundleName);
    static bool IsFullyLoaded(std::string_view bundleName);
    // The bundles held for the whole run, loaded once by the asset database's full initialisation.
    static void FullyLoadAlwaysOnBundles();

    // Run once per scene change, after the old scene is unloaded: releases the scene bundles that the
    // active scene does not use, then fully loads the ones it does.
    static void PerformAssetsUnloadingAndPreloading();

    // Forgets every bundle (a new run in the same process).
    static void ResetForNewRun();

private:
    static vx::ObjectRef<vx::Object> LoadAsset(std::string_view bundleName, std::string_view assetPath,
                                               const std::type_info& type, bool throwIfNotFound);
    [[noreturn]] static void ThrowNullAsset(std::string_view bundleName, std::string_view assetPath,
                                            const std::type_info& type);
};

} // namespace Vexlings::Game::Utils
