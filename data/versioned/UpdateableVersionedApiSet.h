#pragma once
// A versioned set whose entities can also be saved to the server (designs, and the items the
// development designer edits): a save posts the entity and keeps the server's copy.

#include "data/IUpdateableCachedSet.h"
#include "data/versioned/VersionedApiSet.h"

namespace Vexlings::Game::Data {

template <class TEntity>
class UpdateableVersionedApiSet final : public VersionedApiSet<TEntity>, public Models::Caching::IUpdateableCachedSet {
public:
    explicit UpdateableVersionedApiSet(bool useStorageCaching = true, bool allowCachedDataOnly = false)
        : VersionedApiSet<TEntity>(useStorageCaching, allowCachedDataOnly) {}

    // Always NotSupportedException: saving goes through the server, asynchronously.
    std::shared_ptr<Models::VexlingsEntity> UpdateEntity(const Models::Caching::CacheEntityType& declared,
                                                         std::shared_ptr<Models::VexlingsEntity> modifiedEntity) override;
    // Starts the save in the frame-update segment; the handler receives the server's copy.
    void UpdateEntityAsync(const Models::Caching::CacheEntityType& declared, std::shared_ptr<Models::VexlingsEntity> modifiedEntity,
                           std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<>> callbacks) override;
};

} // namespace Vexlings::Game::Data
