#pragma once
// One asynchronous asset request: the bundle, the asset's path and the object on whose behalf it is
// loaded (which never changes the result).

#include "base/types/Object.h"
#include "base/types/ObjectRef.h"

#include <string>

namespace Vexlings::Game::Utils {

struct AssetQuery {
    std::string BundleName;
    std::string AssetPath;
    vx::ObjectRef<vx::Object> Caller;
};

} // namespace Vexlings::Game::Utils
