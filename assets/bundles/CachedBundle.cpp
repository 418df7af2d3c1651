/*
 * Opens one bundle's file on demand and answers asset requests from it, falling back to the assets
 * that code added. Synchronous requests pass through Bundle(), while OpenAsync does the same work
 * across frames; both store the result in _loadedBundle, so whichever finishes first serves the
 * other. The reference is set only after a successful opening, which lets a failed one be tried
 * again. Lookups among added assets rely on AddAsset and FindAdded lowering paths in the same way.
 */
#include "assets/bundles/CachedBundle.h"

#include "assets/AssetBundleManager.h"
#include "assets/bundles/ShippedBundleList.h"
#include "utils/io/LockProvider.h"
#include "utils/logging/LoggingStopwatch.h"

#include "base/text/InvariantText.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"

#include <algorithm>
#include <mutex>

namespace Vexlings::Game::Utils {

CachedBundle::CachedBundle(std::string bundleName) : _bundleName(std::move(bundleName)) {
    if (_bundleName.empty()) throw vx::ArgumentNullException("bundleName");
}

bool CachedBundle::IsTimed() { return Assets::Vexlings::Scripts::Utils::LoggingStopwatch::Logs(); }

std::shared_ptr<void> CachedBundle::StartTiming(std::string operation) {
    auto stopwatch = Assets::Vexlings::Scripts::Utils::LoggingStopwatch::Start(std::move(operation), true);
    // The pointer is null on purpose, as only the deleter matters: a shared_ptr runs it even for
    // null once the last copy goes, and that stops the stopwatch. Testing the result for null
    // therefore says nothing about whether timing is on.
    return std::shared_ptr<void>(nullptr, [stopwatch](void*) { stopwatch->Dispose(); });
}

bool CachedBundle::IsOpen() const noexcept { return _loadedBundle.alive() && !_loadedBundle->isUnloaded(); }

// With nothing added this is true even for an unlisted name, so Bundle() goes on and throws; with
// added assets an unlisted name quietly yields no bundle.
bool CachedBundle::HasFile() const { return _added.empty() || ShippedBundleList::Contains(_bundleName); }

std::string CachedBundle::FilePath() const { return AssetBundleManager::GetBundlePathOnDisk(_bundleName); }

void CachedBundle::ThrowUnableToLoad(std::exception_ptr inner) const {
    throw vx::FileNotFoundException("Unable to load '" + FilePath() + "' bundle", std::move(inner));
}

void CachedBundle::TearDownAddedAssets() {
    // The list is emptied before the first object is destroyed, so a lookup made during the
    // teardown cannot return a template that is going away.
    auto added = std::move(_added);
    _added.clear();
    for (auto& [path, asset] : added)
        if (auto* object = dynamic_cast<Engine::SceneObject*>(asset.get())) Engine::DestroyImmediate(object);
}

vx::ObjectRef<Engine::AssetBundle> CachedBundle::Bundle() {
    if (IsOpen()) return _loadedBundle;
    if (!HasFile()) return {};
    auto key = Models::LockProvider::GetLock("AssetBundle_Lock_" + _bundleName);
    std::lock_guard lock(key);
    // Checked again under the lock, since the bundle may have been opened while this call waited.
    if (IsOpen()) return _loadedBundle;
    const auto timer = Time([&] { return "Syncronous loading of " + _bundleName; });
    std::string file;
    try {
        file = ShippedBundleList::ResolveFile(_bundleName);
    } catch (const vx::ArgumentException&) {
        ThrowUnableToLoad(std::current_exception());
    }
    auto bundle = Engine::AssetBundle::LoadFromCanonicalFile(file);
    if (!bundle) ThrowUnableToLoad();
    _loadedBundle = bundle;
    return bundle;
}

CachedBundle::BundleRoutine CachedBundle::LoadBundleAsyncronously() {
    // The routine holds a share of the entry, which keeps it alive until the opening ends. This
    // needs the entry to be owned by a shared_ptr already.
    auto self = shared_from_this();
    return Coroutines::Async::Start(
        [self](Coroutines::EmptyArgument, TypedCallbacks<vx::ObjectRef<Engine::AssetBundle>> callbacks) {
            return OpenAsync(self, std::move(callbacks));
        },
        Coroutines::EmptyArgument::Empty, TypedCallbacks<vx::ObjectRef<Engine::AssetBundle>>(), _bundleName);
}

Coroutines::StepSequence<vx::ObjectRef<Engine::AssetBundle>> CachedBundle::OpenAsync(
    std::shared_ptr<CachedBundle> self, TypedCallbacks<vx::ObjectRef<Engine::AssetBundle>>) {
    if (!self->IsOpen()) {
        // The routine lock keeps a second opening of this bundle waiting; a synchronous opening in
        // between is seen here and used.
        std::string file;
        try {
            file = ShippedBundleList::ResolveFile(self->_bundleName);
        } catch (const vx::ArgumentException&) {
            self->ThrowUnableToLoad(std::current_exception());
        }
        const auto timer = Time([&] { return "Asyncronous loading of " + self->_bundleName + " bundle"; });
        const auto request = Engine::AssetBundle::LoadFromCanonicalFileAsync(file);
        co_yield request.get();
        // This comes before the request's own result is looked at: if the bundle was opened
        // meanwhile, an empty request is no failure.
        if (!self->IsOpen()) {
            if (!request->assetBundle()) self->ThrowUnableToLoad();
            self->_loadedBundle = request->assetBundle();
        }
    }
    co_yield self->_loadedBundle;
}

vx::ObjectRef<vx::Object> CachedBundle::LoadAssetSyncronously(std::string_view assetPath, Engine::AssetTypeQuery type,
                                                              bool& contained) {
    const auto bundle = Bundle();
    // An asset found answers for the bundle holding the path; only a miss asks which it was.
    vx::ObjectRef<vx::Object> asset;
    if (bundle) asset = bundle->LoadAsset(assetPath, type);
    // A path the bundle holds is settled here even when it loads as none, so an added asset of the
    // same path is not consulted.
    if (bundle && (asset.has_value() || bundle->Contains(assetPath))) {
        contained = true;
        if (!asset.alive())
            Engine::Debug::LogError("When loading '" + std::string(assetPath) + "' in '" + bundle->name() +
                                    "', the loaded asset was NULL");
        return asset;
    }
    const auto added = FindAdded(assetPath);
    contained = added.has_value();
    if (!added.has_value()) return {};
    // An added asset that is destroyed or of another type still counts as contained, so the caller
    // can tell it from a missing path.
    if (!added.alive() || !type.accepts(*added)) {
        Engine::Debug::LogError("When loading '" + std::string(assetPath) + "' in '" + _bundleName +
                                "', the loaded asset was NULL");
        return {};
    }
    return added;
}

vx::ObjectRef<vx::Object> CachedBundle::FindAdded(std::string_view assetPath) const {
    const std::string wanted = vx::ToLowerAscii(assetPath);
    // The same rule as the bundle files: full path, then file name, then bare name.
    for (const auto& [path, asset] : _added)
        if (path == wanted) return asset;
    for (const auto& [path, asset] : _added)
        if (Engine::AssetBundleFile::FileName(path) == wanted) return asset;
    for (const auto& [path, asset] : _added)
        if (Engine::AssetBundleFile::BareName(path) == wanted) return asset;
    return {};
}

std::vector<std::string> CachedBundle::GetAllAssetNames() {
    std::vector<std::string> names;
    if (const auto bundle = Bundle()) names = bundle->GetAllAssetNames();
    // A path present both in the file and among the added assets is listed twice.
    for (const auto& [path, asset] : _added) names.push_back(path);
    return names;
}

void CachedBundle::LoadAllAssets() {
    if (_isFullyLoaded) return;
    {
        const auto timer = Time([&] { return _bundleName + " full bundle loading"; });
        Bundle();
    }
    // Reached only when Bundle() did not throw; a bundle that has added assets and no file is
    // marked as well.
    _isFullyLoaded = true;
}

void CachedBundle::UnloadAllAssets() {
    // A bundle opened just by an asset request has the flag unset, so it stays open here.
    if (!_isFullyLoaded) return;
    {
        const auto timer = Time([&] { return _bundleName + " full bundle unloading"; });
        if (_loadedBundle) _loadedBundle->Unload(true);
        _loadedBundle.reset();
    }
    _isFullyLoaded = false;
}

void CachedBundle::AddAsset(const std::string& assetPath, vx::ObjectRef<vx::Object> asset) {
    const std::string path = vx::ToLowerAscii(assetPath);
    for (auto& [existing, value] : _added)
        if (existing == path) {
            // Replacing in place keeps the entry's position, and with it its precedence in
            // FindAdded.
            value = std::move(asset);
            return;
        }
    _added.emplace_back(path, std::move(asset));
}

} // namespace Vexlings::Game::Utils
