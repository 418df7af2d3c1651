#pragma once
// Several assets of one bundle loaded one after the other, each on behalf of its own caller.

#include "base/types/Object.h"
#include "base/types/ObjectRef.h"

#include <string>
#include <vector>

namespace Vexlings::Game::Utils {

struct MultipleAsyncLoadingParams {
    // ArgumentException "Asset paths ({0}) and callers ({1}) should be specified in the same
    // quantity" when the two lists differ in length.
    MultipleAsyncLoadingParams(std::vector<std::string> assetPaths, std::string bundleName,
                               std::vector<vx::ObjectRef<vx::Object>> callers);

    std::vector<std::string> AssetPaths;
    std::string BundleName;
    std::vector<vx::ObjectRef<vx::Object>> Callers;
};

} // namespace Vexlings::Game::Utils
