#pragma once
// The bundle registry: one entry per bundle name, made the first time the name is asked for and
// kept for the rest of the run. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Vexlings::Game::Utils {

class CachedBundle;

class AssetBundlesCache {
public:
    // The entry of that name, made when missing; an empty name is an ArgumentNullException
    // "bundleName".
    std::shared_ptr<CachedBundle> operator[](std::string_view bundleName);
    // The entry of that name, without making one.
    std::shared_ptr<CachedBundle> TryGetCachedBundle(std::string_view bundleName) const;
    void Clear() { _loadedAssetBundles.clear(); }
    // Every entry, in name order.
    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& [name, bundle] : _loadedAssetBundles) visit(*bundle);
    }

private:
    std::map<std::string, std::shared_ptr<CachedBundle>, std::less<>> _loadedAssetBundles;
};

} // namespace Vexlings::Game::Utils
