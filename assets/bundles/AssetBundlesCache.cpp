/*
 * Looks bundles up by name and creates a missing entry on first request, so later callers share
 * the same object.
 */
#include "assets/bundles/AssetBundlesCache.h"

#include "assets/bundles/CachedBundle.h"

namespace Vexlings::Game::Utils {

std::shared_ptr<CachedBundle> AssetBundlesCache::operator[](std::string_view bundleName) {
    if (auto found = TryGetCachedBundle(bundleName)) return found;
    // Built before the map is touched: an empty name throws here and leaves no entry behind.
    auto entry = std::make_shared<CachedBundle>(std::string(bundleName));
    _loadedAssetBundles.emplace(std::string(bundleName), entry);
    return entry;
}

std::shared_ptr<CachedBundle> AssetBundlesCache::TryGetCachedBundle(std::string_view bundleName) const {
    const auto found = _loadedAssetBundles.find(bundleName);
    return found == _loadedAssetBundles.end() ? nullptr : found->second;
}

} // namespace Vexlings::Game::Utils
