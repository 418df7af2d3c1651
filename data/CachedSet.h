#pragma once
// A set of cached entities filled from an entity connection: it reloads everything it holds once
// the connection's expiry has passed, and fetches missing entities one by one when the
// connection's policy asks only for what is requested.

#include <map>
#include <memory>
#include <mutex>

#include "base/time/DateTime.h"
#include "data/ICachedEntityConnection.h"
#include "data/ICachedSet.h"

namespace Vexlings::Models::Caching {

class CachedSet : public virtual ICachedSet {
public:
    CachedSet() = default;
    CachedSet(const CachedSet&) = delete;
    CachedSet& operator=(const CachedSet&) = delete;

    // ArgumentNullException for no connection. With the AllImmediately policy the set loads at once.
    void Initialize(std::shared_ptr<ICachedEntityConnection> connection);
    // Reloads from the connection when the held entities have expired: those held and the requested
    // ones that are missing (RequestedOnly), or everything.
    void EnsureCacheValidity(std::span<const std::int32_t> requestedIds);
    // Replaces an entity of the same id or adds it.
    void AddToCache(std::shared_ptr<VexlingsEntity> entity);
    // InvalidOperationException before Initialize.
    void CheckInitialized() const;

    const CacheEntityType& EntityType() override;
    void EnsureInitialized() override;
    void RemoveEntity(std::int32_t entityId) override;

    EntityList GetEntities(const CacheEntityType& requested, std::span<const std::int32_t> ids,
                           bool throwIfNotFound) override;
    EntityList GetAllEntities(const CacheEntityType& requested, bool throwIfNotFound) override;
    void RegisterEntity(const CacheEntityType& declared, std::shared_ptr<VexlingsEntity> newEntity,
                        bool overwriteExisting) override;

protected:
    void CheckRequestedType(const CacheEntityType& requested) const;
    const std::shared_ptr<ICachedEntityConnection>& Connection() const noexcept { return _connection; }

private:
    // Held while expiry is checked, the entities reloaded and the map read or changed.
    mutable std::recursive_mutex _lock;
    std::map<std::int32_t, std::shared_ptr<VexlingsEntity>> _cache;
    std::shared_ptr<ICachedEntityConnection> _connection;
    // Local time; the minimum date so that the first use loads.
    vx::DateTime _expireTime = vx::DateTime::MinValue;
};

} // namespace Vexlings::Models::Caching
