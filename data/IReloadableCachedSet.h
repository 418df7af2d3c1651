#pragma once
// A cached set that can fetch one of its entities again from the server (the versioned sets).

#include <cstdint>
#include <memory>

#include "runtime/callbacks/ISuccessFailureHandler.h"

namespace Vexlings::Models::Caching {

class IReloadableCachedSet {
public:
    virtual ~IReloadableCachedSet() = default;
    virtual void ReloadFromServer(std::int32_t entityId,
                                  std::shared_ptr<Game::Battlefield::GUI::ISuccessFailureHandler<>> callbacks) = 0;
};

} // namespace Vexlings::Models::Caching
