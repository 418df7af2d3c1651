#pragma once
// An opened asset bundle file: its index of assets and the objects loaded from it. An asset is found
// by its full path, by its file name with extension or by its bare name, letter case aside, and of
// the class asked for; it is made on its first load and the same object is handed out afterwards.
// Unloading with the loaded objects destroys every object made from the bundle, so that handles to
// them test as destroyed. Links to assets of other bundles open those bundles from the same folder.
// One bundle object per file is open at a time. Main thread only.

#include "engine/assets/AssetBundleFile.h"
#include "engine/assets/AssetFields.h"
#include "engine/core/AsyncOperation.h"

#include "base/types/ObjectRef.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetBundle;

// An asynchronous opening of a bundle file: the bundle, or none when the file could not be opened.
class AssetBundleCreateRequest final : public AsyncOperation {
public:
    const vx::ObjectRef<AssetBundle>& assetBundle() const { return _bundle; }

private:
    friend class AssetBundle;
    vx::ObjectRef<AssetBundle> _bundle;
};

// An asynchronous load of one asset: the asset, or none.
class AssetBundleRequest final : public AsyncOperation {
public:
    const vx::ObjectRef<vx::Object>& asset() const { return _asset; }

private:
    friend class AssetBundle;
    vx::ObjectRef<vx::Object> _asset;
};

class AssetBundle final : public vx::Object {
public:
    ~AssetBundle() override;

    // The open bundle of that file, opened now when needed; none when the file is missing or is not
    // a bundle (the second is logged as an error).
    static vx::ObjectRef<AssetBundle> LoadFromFile(const std::string& path);
    // The same, completed in a following frame.
    static vx::ObjectRef<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
    // The same two for a path its caller has just made canonical (absolute, no links, no "." or
    // ".."): it is the file's key in the table of open bundles as it stands, so the opening walks
    // none of its folders again.
    static vx::ObjectRef<AssetBundle> LoadFromCanonicalFile(const std::string& canonicalPath);
    static vx::ObjectRef<AssetBundleCreateRequest> LoadFromCanonicalFileAsync(const std::string& canonicalPath);
    static std::vector<vx::ObjectRef<AssetBundle>> GetAllLoadedAssetBundles();
    // Unloads every open bundle (a new run of the engine starts with none).
    static void UnloadAllAssetBundles(bool unloadAllObjects);

    // The file name, which is the bundle's name.
    const std::string& name() const { return _name; }
    const std::string& path() const { return _path; }
    bool isUnloaded() const { return _unloaded; }

    // Whether an asset answers to that name (full path, file name or bare name, letter case aside).
    bool Contains(std::string_view assetName) const;
    // The full paths of the bundle's assets in lower case, in the bundle's order.
    std::vector<std::string> GetAllAssetNames() const;
    const std::vector<AssetBundleEntry>& entries() const { return _file.entries(); }

    // The asset of that name that is (or makes) an object of the class asked for; none when there is
    // none, when it cannot be read (logged as an error) or when the bundle has been unloaded.
    vx::ObjectRef<vx::Object> LoadAsset(std::string_view assetName, AssetTypeQuery type);
    template <class T>
    vx::ObjectRef<T> LoadAsset(std::string_view assetName) {
        return vx::StaticRefCast<T>(LoadAsset(assetName, AssetTypeQuery::Of<T>()));
    }
    // The same, completed in a following frame.
    vx::ObjectRef<AssetBundleRequest> LoadAssetAsync(std::string_view assetName, AssetTypeQuery type);
    // Makes every asset of the bundle (those that cannot be read are logged) and returns the main
    // object of each, in the bundle's order.
    std::vector<vx::ObjectRef<vx::Object>> LoadAllAssets();
    // Closes the bundle; with `unloadAllLoadedObjects` every object made from it is destroyed.
    void Unload(bool unloadAllLoadedObjects);

    // The problems met while reading assets so far (unreadable assets, fields nothing reads), for
    // the content checker.
    const std::vector<std::string>& problems() const { return _problems; }

private:
    struct Loaded;
    class Reading;
    friend class Reading;

    AssetBundle(std::string path, AssetBundleFile file);
    static vx::ObjectRef<AssetBundle> Register(const std::string& key, AssetBundleFile file);
    // The openings by the file's key; `path` is the file as the caller named it, for the messages.
    static vx::ObjectRef<AssetBundle> Open(const std::string& key, const std::string& path);
    static vx::ObjectRef<AssetBundleCreateRequest> OpenAsync(const std::string& key, const std::string& path);
    std::vector<std::size_t> Candidates(std::string_view assetName) const;
    // The objects of entry `index`, made on first use; empty when it cannot be read.
    const std::vector<vx::ObjectRef<vx::Object>>& Objects(std::size_t index);
    std::vector<vx::ObjectRef<vx::Object>> Decode(std::size_t index);
    vx::ObjectRef<vx::Object> LoadLinked(const AssetLink& link, AssetTypeQuery type);
    void Problem(std::string text);

    std::string _path;
    std::string _name;
    std::string _key;
    AssetBundleFile _file;
    std::unique_ptr<Loaded> _loaded;
    std::vector<std::string> _problems;
    bool _unloaded = false;
};

} // namespace Engine
