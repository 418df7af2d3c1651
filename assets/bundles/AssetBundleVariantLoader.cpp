/*
 * Opens one variant of an asset bundle and loads prefabs from it. The full name is worked out at
 * each request, resolved to a shipped file, and opened either at once or through a coroutine whose
 * callback stores the result. Both ways end by setting the loaded bundle and the name it was
 * loaded under, which Load compares to skip repeated work. LoadPrefab sits on top and can trigger
 * Load itself.
 */
#include "assets/bundles/AssetBundleVariantLoader.h"

#include "assets/AssetBundleManager.h"
#include "assets/bundles/ShippedBundleList.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/routines/Async.h"
#include "utils/logging/LoggingStopwatch.h"

#include "base/errors/Exception.h"
#include "base/text/InvariantText.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Utils {

namespace {

using Assets::Vexlings::Scripts::Utils::LoggingStopwatch;

// The message gives the path on disk rather than the bare bundle name, and `inner` carries the
// underlying cause when there is one.
[[noreturn]] void ThrowUnableToLoad(const std::string& fullBundleName, std::exception_ptr inner = nullptr) {
    throw vx::FileNotFoundException("Unable to load '" + AssetBundleManager::GetBundlePathOnDisk(fullBundleName) + "' bundle",
                                    std::move(inner));
}

// The file of a variant: only a shipped bundle has one.
std::string FileOf(const std::string& fullBundleName) {
    try {
        return ShippedBundleList::ResolveFile(fullBundleName);
    } catch (const vx::ArgumentException&) {
        // An unlisted name is turned into the same file-not-found error as a failed open, with the
        // argument error kept as its inner exception.
        ThrowUnableToLoad(fullBundleName, std::current_exception());
    }
}

// Opens the variant's file over the following frames; `loader` is none once the loader is gone.
Coroutines::StepSequence<vx::ObjectRef<Engine::AssetBundle>> LoadBundleAsync(
    std::string fullBundleName, std::shared_ptr<Battlefield::GUI::Callbacks<vx::ObjectRef<Engine::AssetBundle>>>) {
    // The name is a by-value parameter, so the coroutine owns its copy across frames; a reference
    // could dangle after the first yield.
    const std::string file = FileOf(fullBundleName);
    const auto stopwatch = LoggingStopwatch::Start("Asyncronous loading of " + fullBundleName + " bundle", true);
    const auto request = Engine::AssetBundle::LoadFromCanonicalFileAsync(file);
    // Hands the pending request to whatever drives the sequence; the lines below read its result
    // after the sequence is resumed.
    co_yield request.get();
    stopwatch->Dispose();
    if (!request->assetBundle()) ThrowUnableToLoad(fullBundleName);
    Engine::Debug::Log(fullBundleName + "asset bundle loaded");
    // The last yield is the sequence's result, of the same type that the callback in Load accepts.
    co_yield request->assetBundle();
}

} // namespace

// `_self` is a shared pointer to this loader's address, not an owner of the loader. It expires
// with the loader, which is how a late callback learns that there is nothing left to update.
AssetBundleVariantLoader::AssetBundleVariantLoader(std::string bundleName, std::function<std::string()> variantNameRetriever,
                                                   bool useAsyncLoading)
    : _variantNameRetriever(std::move(variantNameRetriever)), _bundleName(std::move(bundleName)),
      _useAsyncLoading(useAsyncLoading), _self(std::make_shared<AssetBundleVariantLoader*>(this)) {
    // Tests the member because the parameter has already been moved from.
    if (vx::TrimWhiteSpace(_bundleName).empty())
        throw vx::ArgumentException("'bundleName' cannot be null or whitespace.", "bundleName");
}

// Wraps the fixed variant in a retriever, so "units" with variant "hd" always gives "units.hd".
AssetBundleVariantLoader::AssetBundleVariantLoader(std::string bundleName, std::string variant, bool useAsyncLoading)
    : AssetBundleVariantLoader(std::move(bundleName), [variant = std::move(variant)] { return variant; }, useAsyncLoading) {}

AssetBundleVariantLoader::~AssetBundleVariantLoader() = default;

// A live reference is not enough, since the bundle object may still exist after its contents were
// unloaded.
bool AssetBundleVariantLoader::IsLoaded() const { return _loadedBundle.alive() && !_loadedBundle->isUnloaded(); }

std::string AssetBundleVariantLoader::GetFullBundleName() const {
    // With no retriever the bundle has no variants and its plain name is used, without a dot.
    return _variantNameRetriever ? _bundleName + "." + _variantNameRetriever() : _bundleName;
}

void AssetBundleVariantLoader::Load() {
    const std::string full = GetFullBundleName();
    // The retriever may answer differently over time: after "units.sd", a change to "units.hd"
    // makes the next Load open the new file, while an unchanged name returns here.
    if (_lastBundleLoaded == full) return;
    if (!_useAsyncLoading) {
        LoadBundle(full);
        // Recorded only after LoadBundle returns, so a load that throws leaves the old name in
        // place and can be tried again.
        _lastBundleLoaded = full;
        return;
    }
    // The callback holds a weak pointer; a strong one would keep `_self` from expiring when the
    // loader is destroyed.
    std::weak_ptr<AssetBundleVariantLoader*> self = _self;
    auto callbacks = std::make_shared<Battlefield::GUI::Callbacks<vx::ObjectRef<Engine::AssetBundle>>>(
        vx::Delegate<void(vx::ObjectRef<Engine::AssetBundle>)>([self, full](vx::ObjectRef<Engine::AssetBundle> bundle) {
            // Locking keeps only the stored address alive, not the loader, so the loader must not
            // be destroyed while the callback runs.
            const auto loader = self.lock();
            if (!loader) return;
            (*loader)->_loadedBundle = bundle;
            (*loader)->_lastBundleLoaded = full;
        }));
    Coroutines::Async::Start(&LoadBundleAsync, full, callbacks, full);
}

void AssetBundleVariantLoader::LoadBundle(const std::string& fullBundleName) {
    const auto stopwatch = LoggingStopwatch::Start("Syncronous loading of " + fullBundleName + " bundle", true);
    auto bundle = Engine::AssetBundle::LoadFromCanonicalFile(FileOf(fullBundleName));
    stopwatch->Dispose();
    // The check comes before the assignment, so a failed open leaves the previously loaded bundle
    // in place.
    if (!bundle) ThrowUnableToLoad(fullBundleName);
    _loadedBundle = bundle;
    Engine::Debug::Log(fullBundleName + "asset bundle loaded");
}

// A bundle that is already loaded is used as it is, without asking for the variant again, so
// switching variants takes an explicit Load.
vx::ObjectRef<Engine::SceneObject> AssetBundleVariantLoader::LoadPrefab(std::string_view name, bool tryToLoadIfNotAvailable) {
    if (!IsLoaded() && tryToLoadIfNotAvailable) Load();
    // Asks again because Load in asynchronous mode only starts the work. Until the callback has
    // stored the bundle, a request ends in the error below and returns none.
    if (IsLoaded()) return _loadedBundle->LoadAsset<Engine::SceneObject>(name);
    Engine::Debug::LogError("Cannot get '" + std::string(name) + "' from '" + GetFullBundleName() +
                            "': unable to load the assed bundle");
    return {};
}

} // namespace Vexlings::Game::Utils
