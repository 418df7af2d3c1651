/*
 * Keeps one process-wide registry of bundles by name, together with the names of the race bundles
 * held for a match, and decides when their assets are loaded and released. Work on a bundle goes
 * through its registry entry: loading and adding create a missing entry, while unloading and state
 * queries only look for one. A match adds its skin and race bundles to the held list, and the
 * scene-change pass later empties that list except for generic names. A reset hook clears both
 * parts of the state for a new run.
 */
#include "assets/AssetBundleManager.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/bundles/AssetBundlesCache.h"
#include "assets/bundles/CachedBundle.h"
#include "assets/bundles/ShippedBundleList.h"
#include "runtime/ReplayMode.h"
#include "data/Cache.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/fortress/Composition.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "runtime/ExecutionFlow.h"
#include "utils/extensions/EventExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/text/InvariantText.h"
#include "engine/core/Debug.h"
#include "base/types/Enum.h"
#include "engine/core/Component.h"
#include "engine/core/Loop.h"
#include "engine/core/scene/SceneObject.h"

#include <algorithm>

namespace Vexlings::Game::Utils {

namespace {

struct ManagerState {
    AssetBundlesCache cache;
    // Lower-case names in load order, without duplicates; a name enters only after its bundle has
    // loaded.
    std::vector<std::string> currentlyFullyLoadedRaceBundles;
};

// A function-local static is built on first use, so code that runs during static initialisation
// can already reach it.
ManagerState& State() {
    static ManagerState state;
    return state;
}

// The comma expression exists to run the registration during static initialisation; the value true
// only gives the variable something to hold.
const bool g_resetHooked = (Engine::Loop::AddResetHook([] { AssetBundleManager::ResetForNewRun(); }), true);

} // namespace

namespace bundle_detail {

// A component is named after the object it sits on, because that is what tells two components of
// one type apart in a log. One without an object falls back to its type name.
std::string Describe(const vx::Object* object) {
    if (!object) return "null";
    if (const auto* sceneObject = dynamic_cast<const Engine::SceneObject*>(object)) return sceneObject->name();
    if (const auto* component = dynamic_cast<const Engine::Component*>(object))
        return component->gameObjectPtr() ? component->gameObjectPtr()->name() : vx::ShortTypeName(typeid(*object));
    return vx::ShortTypeName(typeid(*object));
}

// SafeInvoke works on an event, so the single action is wrapped in a temporary one. A missing
// action returns before that.
void InvokeCompletion(const vx::Delegate<void()>& onComplete) {
    if (!onComplete) return;
    vx::Event<> completion;
    completion += onComplete;
    ExtensionMethods::SafeInvoke(completion);
}

} // namespace bundle_detail

// Indexing the cache creates the entry when it is missing, which is why callers that only ask or
// unload use TryGetCachedBundle instead.
std::shared_ptr<CachedBundle> AssetBundleManager::Entry(std::string_view bundleName) {
    if (bundleName.empty()) throw vx::ArgumentNullException("bundleName");
    return State().cache[bundleName];
}

const std::vector<std::string>& AssetBundleManager::AlwaysOnBundles() {
    static const std::vector<std::string> bundles{"fonts",     "common",             "weapon_icons",   "banners",
                                                  "materials", "skin_generic_naked", "small_portraits"};
    return bundles;
}

// The scenes are flags joined into one value, so a single HasFlag test tells whether the active
// scene uses the bundle.
const std::vector<std::pair<std::string, Scene>>& AssetBundleManager::BundlePreloadScenes() {
    static const std::vector<std::pair<std::string, Scene>> scenes{
        {"building_blocks", Scene::RaceSkinSelection | Scene::FortressSelection | Scene::WeaponsSelection |
                                Scene::Battlefield | Scene::Workshop},
        {"weapons", Scene::Battlefield},
        {"special_effects", Scene::Battlefield},
        {"battlefield_sounds", Scene::Battlefield},
        {"skin_bones_naked", Scene::Battlefield},
    };
    return scenes;
}

// Only joins the path; it does not check that such a bundle exists.
std::string AssetBundleManager::GetBundlePathOnDisk(std::string_view bundleName) {
    return ShippedBundleList::Folder() + "/" + std::string(bundleName);
}

std::vector<std::string> AssetBundleManager::GetAllAssetNames(const std::string& bundleName) {
    return Entry(bundleName)->GetAllAssetNames();
}

void AssetBundleManager::AddAsset(const std::string& bundleName, const std::string& assetPath, vx::ObjectRef<vx::Object> asset) {
    Entry(bundleName)->AddAsset(assetPath, std::move(asset));
}

void AssetBundleManager::AddTemplateUnlessShipped(const std::string& bundleName, const std::string& assetPath,
                                                  const std::function<vx::ObjectRef<vx::Object>()>& build) {
    // A bundle without a file and with nothing added yet cannot hold the template: its load would
    // only throw (and unwind) to say so.
    const auto entry = Entry(bundleName);
    // A bundle that already has added assets takes the longer way through Load, since one of them
    // may be the template for this path.
    if (!ShippedBundleList::Contains(bundleName) && !entry->HasAddedAssets()) {
        entry->AddAsset(assetPath, build());
        return;
    }
    try {
        // With false as the last argument a missing asset comes back empty instead of throwing,
        // and an asset of another class counts as missing too. Both cases fall through to the
        // AddAsset below, and build is not called when an asset is found.
        if (Load<Engine::SceneObject>(bundleName, assetPath, nullptr, false).has_value()) return;
    } catch (...) {
        // No bundle file yet: the built-in template makes it.
    }
    AddAsset(bundleName, assetPath, build());
}

void AssetBundleManager::EnsureAssetBundleIsFullyLoaded(const std::string& bundleName) { Entry(bundleName)->LoadAllAssets(); }

void AssetBundleManager::EnsureAssetBundleIsUnloaded(const std::string& bundleName) {
    if (const auto entry = State().cache.TryGetCachedBundle(bundleName)) entry->UnloadAllAssets();
}

// A bundle that was never asked for is simply not loaded, and asking does not create an entry for
// it.
bool AssetBundleManager::IsFullyLoaded(std::string_view bundleName) {
    const auto entry = State().cache.TryGetCachedBundle(bundleName);
    return entry && entry->IsFullyLoaded();
}

// A bundle that fails to load throws out of the loop, and those after it in the list stay
// unloaded.
void AssetBundleManager::FullyLoadAlwaysOnBundles() {
    for (const auto& name : AlwaysOnBundles()) EnsureAssetBundleIsFullyLoaded(name);
}

const std::vector<std::string>& AssetBundleManager::CurrentlyFullyLoadedRaceBundles() {
    return State().currentlyFullyLoadedRaceBundles;
}

// A race "Elf" with a skin "Dark" gives "skin_elf_dark" and then "race_elf". Only a missing bundle
// file is tolerated; another failure leaves the method, with the names already added still held.
void AssetBundleManager::EnsureRaceAssetsAreFullyLoaded(const Models::Composition& composition) {
    if (!composition.SkinId) throw vx::ArgumentNullException("SkinId", "The composition has no skin");
    const auto skin = Models::Caching::Cache::Manager().Get<Models::Skin>(*composition.SkinId);
    const auto race = Models::Extensions::ModelNavigationExtensions::GetRace(*skin);
    if (!race) throw vx::InvalidOperationException(vx::Format("The skin {0} belongs to no race", skin->Id()));
    const std::string raceName = race->Name().value_or("");
    // Built from server data: the names reach a file only when they are shipped bundles.
    const std::string skinBundle = vx::ToLowerAscii("skin_" + raceName + "_" + skin->Name().value_or(""));
    const std::string raceBundle = vx::ToLowerAscii("race_" + raceName);
    auto& held = State().currentlyFullyLoadedRaceBundles;
    for (const auto& name : {skinBundle, raceBundle}) {
        // A race without a bundle of its own (the generic look has no race bundle) plays with what
        // the other bundles give it: nothing to hold.
        try {
            EnsureAssetBundleIsFullyLoaded(name);
        } catch (const vx::FileNotFoundException& e) {
            Engine::Debug::LogWarning(vx::Format("No {0} bundle to hold for the match: {1}", name, e.Message()));
            continue;
        }
        // Both sides of a match can share a race or skin, and a second entry would make the scene
        // change release the same bundle twice.
        if (std::find(held.begin(), held.end(), name) == held.end()) held.push_back(name);
    }
}

// Releasing comes before loading, so the art of the old scene and that of the new one are not held
// together. Going from Battlefield to Workshop, for example, unloads weapons, special_effects,
// battlefield_sounds and skin_bones_naked, and keeps building_blocks.
void AssetBundleManager::PerformAssetsUnloadingAndPreloading() {
    const Scene active = ExecutionFlow::ActiveScene();
    for (const auto& [bundle, scenes] : BundlePreloadScenes())
        if (!vx::HasFlag(scenes, active)) EnsureAssetBundleIsUnloaded(bundle);
    if (!Battlefield::ReplayMode::IsActive()) {
        auto& held = State().currentlyFullyLoadedRaceBundles;
        for (auto name = held.rbegin(); name != held.rend();) {
            // The word may stand anywhere in the name; such a bundle stays loaded and also stays
            // in the list.
            if (vx::ToLowerAscii(*name).find("generic") != std::string::npos) {
                ++name;
                continue;
            }
            EnsureAssetBundleIsUnloaded(*name);
            // The instance test keeps a scene change from touching a resource manager that does
            // not exist. Race bundles are not reported, only skins.
            if (name->starts_with("skin") && AssetsDatabase::ResourceManager::IsCurrentlyInstanced())
                AssetsDatabase::ResourceManager::Races().ConsiderUnloaded(*name);
            // A reverse iterator's base lies one past its element, so std::next(name).base() is
            // the element itself. With a, b, c and name at b, erase returns c, and the reverse
            // iterator made from that points at a, the next one to visit. The erased string must
            // not be used after this.
            name = decltype(name)(held.erase(std::next(name).base()));
        }
    }
    // No exception is caught here: a failed load leaves the method with the releases above already
    // done.
    for (const auto& [bundle, scenes] : BundlePreloadScenes())
        if (vx::HasFlag(scenes, active)) EnsureAssetBundleIsFullyLoaded(bundle);
}

void AssetBundleManager::ResetForNewRun() {
    // A template tree holds itself together (objects hold their components, components their object):
    // tearing down the templates code put into bundles is what lets their memory go.
    State().cache.ForEach([](CachedBundle& bundle) { bundle.TearDownAddedAssets(); });
    // Has to follow the teardown, because the templates are reached through the entries that this
    // drops.
    State().cache.Clear();
    // The held names go with the cache, or the next scene change would try to release bundles of
    // the previous run.
    State().currentlyFullyLoadedRaceBundles.clear();
}

} // namespace Vexlings::Game::Utils
