#pragma once
// One entry of the bundle registry, kept for the life of the run: the bundle's open file (opened on
// the first request, at once or over frames), whether it is held with every asset made from it,
// and the assets that code put into the bundle itself (the built-in templates that stand in until
// the content has its own). Every asset request goes to the open bundle; the assets themselves are not
// kept here. Main thread only.

#include "assets/bundles/AssetQuery.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/exceptions/ElementNotFoundException.h"
#include "runtime/exceptions/EmptyArgument.h"
#include "runtime/routines/Async.h"
#include "runtime/routines/StepSequence.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/ObjectRef.h"
#include "base/types/TypeName.h"
#include "engine/assets/AssetBundle.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vexlings::Game::Utils {

class CachedBundle final : public std::enable_shared_from_this<CachedBundle> {
public:
    template <class T>
    using TypedCallbacks = std::shared_ptr<Battlefield::GUI::Callbacks<T>>;
    using BundleRoutine = std::shared_ptr<Coroutines::Coroutine<Coroutines::EmptyArgument, vx::ObjectRef<Engine::AssetBundle>>>;

    // An empty name is an ArgumentNullException "bundleName".
    explicit CachedBundle(std::string bundleName);

    const std::string& BundleName() const noexcept { return _bundleName; }
    bool IsFullyLoaded() const noexcept { return _isFullyLoaded; }
    // The file is open (a bundle the engine has released counts as closed).
    bool IsOpen() const noexcept;

    // The open bundle, opened now when needed. FileNotFoundException "Unable to load '<path>' bundle"
    // when the file cannot be opened, a name that is not a shipped bundle included. A bundle that
    // holds only assets code put into it has no file: none then.
    vx::ObjectRef<Engine::AssetBundle> Bundle();
    // Opens the bundle over the following frames, one opening at a time per bundle name (a routine
    // lock with that id, waiting at most 30 s); the routine's result is the bundle.
    BundleRoutine LoadBundleAsyncronously();

    // The asset of class T answering to `assetPath`: none when the bundle does not hold it (or
    // ElementNotFoundException "Unable to find a {0} named '{1}' in AssetsDb" with
    // `throwIfNotFound`); an asset that is there but loads as none is logged as an error and gives
    // none (or ElementNotFoundException "'{0}' asset (type: {1}) has been loaded from {2}, but it's
    // null"). A file that cannot be opened throws whatever `throwIfNotFound` says.
    template <class T>
    vx::ObjectRef<T> Get(std::string_view assetPath, const vx::Object* caller, bool throwIfNotFound) {
        const auto timer = Time([&] { return "Syncronous loading of " + _bundleName + "->" + std::string(assetPath); });
        bool contained = false;
        auto asset = vx::StaticRefCast<T>(LoadAssetSyncronously(assetPath, Engine::AssetTypeQuery::Of<T>(), contained));
        if (!contained) {
            if (throwIfNotFound)
                throw Exceptions::ElementNotFoundException(vx::Format("Unable to find a {0} named '{1}' in AssetsDb",
                                                                      vx::ShortTypeName(typeid(T)), std::string(assetPath)));
            return {};
        }
        if (!asset.alive() && throwIfNotFound)
            throw Exceptions::ElementNotFoundException(
                vx::Format("'{0}' asset (type: {1}) has been loaded from {2}, but it's null", std::string(assetPath),
                           vx::ShortTypeName(typeid(T)), _bundleName));
        return asset;
    }

    // False at once when the bundle does not hold the path; otherwise whether an asset of class T
    // was loaded (a NULL load is logged, never thrown).
    template <class T>
    bool TryGet(std::string_view assetPath, vx::ObjectRef<T>& result, const vx::Object* caller) {
        result.reset();
        const auto timer = Time([&] { return "Syncronous loading of " + _bundleName + "->" + std::string(assetPath); });
        bool contained = false;
        result = vx::StaticRefCast<T>(LoadAssetSyncronously(assetPath, Engine::AssetTypeQuery::Of<T>(), contained));
        return contained && result.alive();
    }

    // The asset of the query loaded over the following frames (the bundle opened first when it is
    // not open yet); the routine's result is the asset, none when it is missing. An asset of another
    // class fails the routine with InvalidCastException, and so does a file that cannot be opened
    // (FileNotFoundException).
    template <class T>
    std::shared_ptr<Coroutines::Coroutine<AssetQuery, vx::ObjectRef<T>>> GetAsync(AssetQuery query,
                                                                                TypedCallbacks<vx::ObjectRef<T>> callbacks) {
        auto self = shared_from_this();
        return Coroutines::Async::Start(
            [self](AssetQuery q, TypedCallbacks<vx::ObjectRef<T>> c) { return GetAsyncBody<T>(self, std::move(q), std::move(c)); },
            std::move(query), std::move(callbacks));
    }

    // The lower-case full paths of the bundle's assets (the file opened when needed), then those
    // code put into it.
    std::vector<std::string> GetAllAssetNames();

    // Holds the bundle open with every asset of it at hand until UnloadAllAssets; nothing when
    // already held. Each asset is made on its first request and kept from then on: a battle asks
    // for a few dozen of the bundles' thousands of entries. A file that cannot be opened fails and
    // leaves the flag as it was.
    void LoadAllAssets();
    // Releases the file with every object loaded from it, so that handles to them test as
    // destroyed; the next request opens the file again. Nothing unless fully loaded. Assets that
    // code put into the bundle stay.
    void UnloadAllAssets();

    void AddAsset(const std::string& assetPath, vx::ObjectRef<vx::Object> asset);
    bool HasAddedAssets() const noexcept { return !_added.empty(); }
    // Destroys the templates code put into the bundle and forgets every added asset.
    void TearDownAddedAssets();

private:
    template <class T>
    static Coroutines::StepSequence<vx::ObjectRef<T>> GetAsyncBody(std::shared_ptr<CachedBundle> self, AssetQuery query,
                                                                   TypedCallbacks<vx::ObjectRef<T>>) {
        const auto timer = Time([&] { return "Asyncronous loading of " + self->_bundleName + "->" + query.AssetPath; });
        if (!self->IsOpen() && self->HasFile()) {
            auto opening = self->LoadBundleAsyncronously();
            co_yield opening;
        }
        vx::ObjectRef<T> result;
        const auto bundle = self->Bundle();
        if (bundle && bundle->Contains(query.AssetPath)) {
            const auto request = bundle->LoadAssetAsync(query.AssetPath, Engine::AssetTypeQuery::Of<T>());
            // Passed as a pointer: an object reference could be taken for the routine's result.
            co_yield request.get();
            result = vx::StaticRefCast<T>(request->asset());
            if (!result && bundle->LoadAsset(query.AssetPath, Engine::AssetTypeQuery::Of<vx::Object>()))
                throw vx::InvalidCastException("'" + query.AssetPath + "' in " + self->_bundleName + " is not a " +
                                               vx::ShortTypeName(typeid(T)));
        } else if (const auto added = self->FindAdded(query.AssetPath)) {
            co_yield Coroutines::NextStep{};
            result = vx::DynamicRefCast<T>(added);
            if (!result)
                throw vx::InvalidCastException("'" + query.AssetPath + "' in " + self->_bundleName + " is not a " +
                                               vx::ShortTypeName(typeid(T)));
        }
        if (result) co_yield result;
    }

    // Times an operation with the logging stopwatch until the result is released. The label is made
    // only when the stopwatch logs: every asset request is timed, and most builds log none of them.
    template <class MakeLabel>
    static std::shared_ptr<void> Time(MakeLabel&& makeLabel) {
        if (!IsTimed()) return nullptr;
        return StartTiming(makeLabel());
    }
    static bool IsTimed();
    static std::shared_ptr<void> StartTiming(std::string operation);
    static Coroutines::StepSequence<vx::ObjectRef<Engine::AssetBundle>> OpenAsync(
        std::shared_ptr<CachedBundle> self, TypedCallbacks<vx::ObjectRef<Engine::AssetBundle>> callbacks);

    // Whether the bundle has a file to open: a shipped bundle, or one that code filled nothing of.
    bool HasFile() const;
    std::string FilePath() const;
    [[noreturn]] void ThrowUnableToLoad(std::exception_ptr inner = nullptr) const;
    vx::ObjectRef<vx::Object> LoadAssetSyncronously(std::string_view assetPath, Engine::AssetTypeQuery type, bool& contained);
    vx::ObjectRef<vx::Object> FindAdded(std::string_view assetPath) const;

    std::string _bundleName;
    vx::ObjectRef<Engine::AssetBundle> _loadedBundle;
    bool _isFullyLoaded = false;
    // Assets put in by code, by lower-case full path, in the order they came.
    std::vector<std::pair<std::string, vx::ObjectRef<vx::Object>>> _added;
};

} // namespace Vexlings::Game::Utils
