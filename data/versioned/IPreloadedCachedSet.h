#pragma once
// A cached set that the static-data loader fills in two stages: from its cache file on the device,
// then with the changes the server reports. Both stages are routines whose result is whether the
// set holds at least one entity; DataLoaded is raised whenever a stage has finished.

#include <memory>

#include "base/types/Event.h"
#include "data/ICachedSet.h"
#include "data/versioned/LoadingStatus.h"
#include "runtime/routines/StepSequence.h"

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Models {
class StaticDataCollections;
}

namespace Vexlings::Game::Data {

class IPreloadedCachedSet : public virtual Models::Caching::ICachedSet {
public:
    using BoolCallbacks = std::shared_ptr<Battlefield::GUI::Callbacks<bool>>;

    virtual Utils::Coroutines::StepSequence<bool> LoadFromCache(bool forceOnlineRefresh, BoolCallbacks callbacks) = 0;
    // `freshData` may be none: the set then asks the server for its own changes when the loader
    // wants fresh data.
    virtual Utils::Coroutines::StepSequence<bool> LoadOnlineData(std::shared_ptr<const Models::StaticDataCollections> freshData,
                                                                 BoolCallbacks callbacks) = 0;
    virtual LoadingStatus DataStatus() const = 0;

    // Argument: the set itself.
    vx::Event<IPreloadedCachedSet*> DataLoaded;
};

} // namespace Vexlings::Game::Data
