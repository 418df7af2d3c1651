#include "assets/AssetBundleManager.h"

#include "runtime/exceptions/ElementNotFoundException.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/Scene.h"

#include "base/Enum.h"
#include "base/Exception.h"
#include "base/Format.h"
#include "base/TypeName.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace Vexlings::Game::Utils {

namespace {

// One bundle: its assets by path and whether it is held fully loaded.
struct CachedBundle {
    std::map<std::string, vx::ObjectRef<vx::Object>, std::less<>> Assets;
    bool IsFullyLoaded = false;
};

std::recursive_mutex g_bundlesLock;
std::map<std::string, CachedBundle, std::less<>>& Bundles() {
    static std::map<std::string, CachedBundle, std::less<>> bundles;
    return bundles;
}

// The scenes in which each scene bundle is held fully loaded, in the order the policy visits them.
constexpr Scene kBuildingBlocksScenes = Scene::RaceSkinSelection | Scene::FortressSelection |
                                        Scene::WeaponsSelection | Scene::Battlefield | Scene::Workshop;
const std::array<std::pair<const char*, Scene>, 5> kBundlePreloadScenes{{
    {"building_blocks", kBuildingBlocksScenes},
    {"weapons", Scene::Battlefield},
    {"special_effects", Scene::Battlefield},
    {"battlefield_sounds", Scene::Battlefield},
    {"skin_bones_naked", Scene::Battlefield},
}};

constexpr std::array<const char*, 7> kAlwaysOnBundles{"fonts",     "common",         "weapon_icons",   "banners",
                                                      "materials", "skin_generic_naked", "small_portraits"};

} // namespace

std::string AssetBundleManager::GetBundlePathOnDisk(std::string_view bundleName) {
    return "AssetBundles/" + std::string(bundleName);
}

void AssetBundleManager::AddAsset(const std::string& bundleName, const std::string& assetPath,
                                  vx::ObjectRef<vx::Object> asset) {
    if (bundleName.empty()) throw vx::ArgumentNullException("bundleName");
    std::lock_guard lock(g_bundlesLock);
    Bundles()[bundleName].Assets[assetPath] = std::move(asset);
}

vx::ObjectRef<vx::Object> AssetBundleManager::LoadAsset(std::string_view bundleName, std::string_view assetPath,
                                                        const std::type_info& type, bool throwIfNotFound) {
    if (bundleName.empty()) throw vx::ArgumentNullException("bundleName");
    std::lock_guard lock(g_bundlesLock);
    const auto bundle = Bundles().find(bundleName);
    if (bundle == Bundles().end())
        throw vx::FileNotFoundException("Unable to load '" + GetBundlePathOnDisk(bundleName) + "' bundle");
    const auto asset = bundle->second.Assets.find(assetPath);
    if (asset == bundle->second.Assets.end()) {
        if (throwIfNotFound)
            throw Exceptions::ElementNotFoundException(vx::Format("Unable to find a {0} named '{1}' in AssetsDb",
                                                                  vx::ShortTypeName(type), std::string(assetPath)));
        return {};
    }
    return asset->second;
}

void AssetBundleManager::ThrowNullAsset(std::string_view bundleName, std::string_view assetPath,
                                        const std::type_info& type) {
    throw Exceptions::ElementNotFoundException(
        vx::Format("'{0}' asset (type: {1}) has been loaded from {2}, but it's null", std::string(assetPath),
                   vx::ShortTypeName(type), std::string(bundleName)));
}

void AssetBundleManager::EnsureAssetBundleIsFullyLoaded(const std::string& bundleName) {
    if (bundleName.empty()) throw vx::ArgumentNullException("bundleName");
    std::lock_guard lock(g_bundlesLock);
    Bundles()[bundleName].IsFullyLoaded = true;
}

void AssetBundleManager::EnsureAssetBundleIsUnloaded(const std::string& bundleName) {
    std::lock_guard lock(g_bundlesLock);
    if (const auto bundle = Bundles().find(bundleName); bundle != Bundles().end()) bundle->second.IsFullyLoaded = false;
}

bool AssetBundleManager::IsFullyLoaded(std::string_view bundleName) {
    std::lock_guard lock(g_bundlesLock);
    const auto bundle = Bundles().find(bundleName);
    return bundle != Bundles().end() && bundle->second.IsFullyLoaded;
}

void AssetBundleManager::FullyLoadAlwaysOnBundles() {
    for (const char* name : kAlwaysOnBundles) EnsureAssetBundleIsFullyLoaded(name);
}

void AssetBundleManager::PerformAssetsUnloadingAndPreloading() {
    const Scene active = ExecutionFlow::ActiveScene();
    for (const auto& [bundle, scenes] : kBundlePreloadScenes)
        if (!vx::HasFlag(scenes, active)) EnsureAssetBundleIsUnloaded(bundle);
    for (const auto& [bundle, scenes] : kBundlePreloadScenes)
        if (vx::HasFlag(scenes, active)) EnsureAssetBundleIsFullyLoaded(bundle);
}

void AssetBundleManager::ResetForNewRun() {
    std::remove_reference_t<decltype(Bundles())> dropped;
    {
        std::lock_guard lock(g_bundlesLock);
        dropped.swap(Bundles());
    }
    // A template tree holds itself together (objects hold their components, components their object):
    // tearing it down is what lets its memory go.
    for (auto& [name, bundle] : dropped)
        for (auto& [path, asset] : bundle.Assets)
            if (auto* object = dynamic_cast<Engine::SceneObject*>(asset.get())) Engine::DestroyImmediate(object);
}

// Each engine run starts without the bundles and templates of the previous one.
namespace {
const bool g_resetHooked = (Engine::Loop::AddResetHook([] { AssetBundleManager::ResetForNewRun(); }), true);
} // namespace

} // namespace Vexlings::Game::Utils
