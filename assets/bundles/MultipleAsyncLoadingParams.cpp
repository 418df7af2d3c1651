/*
 * Bundles the paths and callers of a multiple load, refusing lists that cannot be paired by index.
 */
#include "assets/bundles/MultipleAsyncLoadingParams.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"

namespace Vexlings::Game::Utils {

MultipleAsyncLoadingParams::MultipleAsyncLoadingParams(std::vector<std::string> assetPaths, std::string bundleName,
                                                       std::vector<vx::ObjectRef<vx::Object>> callers)
    : AssetPaths(std::move(assetPaths)), BundleName(std::move(bundleName)), Callers(std::move(callers)) {
    // The members are compared because the parameters have already been moved from. Three paths
    // with two callers throw; two empty lists pass.
    if (AssetPaths.size() != Callers.size())
        throw vx::ArgumentException(vx::Format("Asset paths ({0}) and callers ({1}) should be specified in the same quantity",
                                               AssetPaths.size(), Callers.size()));
}

} // namespace Vexlings::Game::Utils
