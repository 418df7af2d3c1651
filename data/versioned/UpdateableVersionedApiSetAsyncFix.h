#pragma once
// One save of an updateable versioned set through the server: the entity is posted, the server's
// copy (which may differ from what was sent) replaces the held one in the set's map, and the whole
// map is written to the cache file by the set's file writer. It works on the set's own map, shared
// with it, so the save completes even when the set is replaced meanwhile.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "runtime/routines/StepSequence.h"

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Models {
class VexlingsEntity;
}

namespace Vexlings::Game::Data {

class CacheFileSaver;

template <class TEntity>
class UpdateableVersionedApiSetAsyncFix {
public:
    using EntityMap = std::map<std::int32_t, std::shared_ptr<Models::VexlingsEntity>>;
    using Entity = std::shared_ptr<TEntity>;

    // ArgumentNullException "data" without a map, "entityTypeName" without a name, "cacheFile"
    // without the set's file writer.
    UpdateableVersionedApiSetAsyncFix(std::shared_ptr<EntityMap> data, std::string entityTypeName,
                                      std::shared_ptr<CacheFileSaver> cacheFile);

    // The routine of the save; its result is the server's copy. A missing entity is
    // ArgumentNullException "modifiedEntity"; a failed request fails the routine with its error.
    static Utils::Coroutines::StepSequence<Entity> SaveEntity(std::shared_ptr<UpdateableVersionedApiSetAsyncFix> self,
                                                              Entity modifiedEntity,
                                                              std::shared_ptr<Battlefield::GUI::Callbacks<Entity>> callbacks);

private:
    std::shared_ptr<EntityMap> _data;
    std::string _entityTypeName;
    std::shared_ptr<CacheFileSaver> _cacheFile;
};

} // namespace Vexlings::Game::Data
