#pragma once
// One bundle of which several variants exist ("<base>.<variant>": a seasonal or festive dressing):
// opens the bundle of the variant that is current, keeps it open, and hands out object templates
// from it by name. The variant name is asked on every load; only shipped bundles open. Main thread
// only.

#include "base/types/ObjectRef.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class AssetBundle;
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Utils {

class AssetBundleVariantLoader {
public:
    // A blank bundle name is an ArgumentException "'bundleName' cannot be null or whitespace."
    // naming "bundleName". Nothing is loaded yet.
    AssetBundleVariantLoader(std::string bundleName, std::function<std::string()> variantNameRetriever, bool useAsyncLoading);
    AssetBundleVariantLoader(std::string bundleName, std::string variant, bool useAsyncLoading);
    ~AssetBundleVariantLoader();
    AssetBundleVariantLoader(const AssetBundleVariantLoader&) = delete;
    AssetBundleVariantLoader& operator=(const AssetBundleVariantLoader&) = delete;

    bool IsLoaded() const;
    // The base name, "." and the current variant name (the base name alone without a retriever).
    std::string GetFullBundleName() const;
    // Opens the current variant's bundle unless its load last completed. Asynchronously: over the
    // following frames, one load at a time per full name; a failure reaches the default error
    // display and the next Load tries again. Synchronously: FileNotFoundException when the bundle
    // cannot be opened.
    void Load();
    // The template `name` of the open bundle (none when it has no such template). Without an open
    // bundle, `tryToLoadIfNotAvailable` starts a load first; when still none is open the error
    // "Cannot get '<name>' from '<full name>': unable to load the assed bundle" is logged.
    vx::ObjectRef<Engine::SceneObject> LoadPrefab(std::string_view name, bool tryToLoadIfNotAvailable);

private:
    void LoadBundle(const std::string& fullBundleName);

    std::function<std::string()> _variantNameRetriever;
    std::optional<std::string> _lastBundleLoaded;
    std::string _bundleName;
    bool _useAsyncLoading;
    vx::ObjectRef<Engine::AssetBundle> _loadedBundle;
    // Keeps the state of an asynchronous load that outlives the loader.
    std::shared_ptr<AssetBundleVariantLoader*> _self;
};

} // namespace Vexlings::Game::Utils
