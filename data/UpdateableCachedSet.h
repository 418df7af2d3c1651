#pragma once
// A connection-based cached set that saves modified entities through its connection. The set's
// own entities are not changed by a save.

#include "data/CachedSet.h"
#include "data/IUpdateableCachedSet.h"
#include "data/IUpdateableEntityConnection.h"

namespace Vexlings::Models::Caching {

class UpdateableCachedSet : public CachedSet, public IUpdateableCachedSet {
public:
    std::shared_ptr<VexlingsEntity> UpdateEntity(const CacheEntityType& declared,
                                                 std::shared_ptr<VexlingsEntity> modifiedEntity) override;
    void UpdateEntityAsync(const CacheEntityType& declared, std::shared_ptr<VexlingsEntity> modifiedEntity,
                           std::shared_ptr<Game::Battlefield::GUI::ISuccessFailureHandler<>> callbacks) override;

private:
    IUpdateableEntityConnectionBase& UpdateableConnection(const CacheEntityType& declared);
};

} // namespace Vexlings::Models::Caching
