/*
 * Keeps entities by id and fills them from a connection, with one expiry for the whole set. Reads
 * by id or of everything first pass through EnsureCacheValidity, which reloads an expired set,
 * then check the requested type and copy pointers out of the map. Registering and removing change
 * the map directly and leave the expiry alone. The mutex has to be recursive because these methods
 * call one another while holding it.
 */
#include "data/CachedSet.h"

#include <algorithm>
#include <vector>

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "runtime/exceptions/EntitiesNotFoundException.h"
#include "engine/core/Debug.h"

namespace Vexlings::Models::Caching {

void CachedSet::Initialize(std::shared_ptr<ICachedEntityConnection> connection) {
    if (connection == nullptr) throw vx::ArgumentNullException("connection");
    {
        std::lock_guard guard(_lock);
        _connection = std::move(connection);
    }
    if (_connection->RetrievalPolicy() == CacheRetrieval::AllImmediately) EnsureCacheValidity({});
}

void CachedSet::EnsureCacheValidity(std::span<const std::int32_t> requestedIds) {
    std::lock_guard guard(_lock);
    CheckInitialized();
    const vx::DateTime now = vx::DateTime::Now();
    // An expiry equal to now still counts as valid; only a later now reloads.
    if (!(_expireTime < now)) return;
    EntityList obtained;
    switch (_connection->RetrievalPolicy()) {
    case CacheRetrieval::RequestedOnly: {
        std::vector<std::int32_t> ids;
        // A reload under RequestedOnly asks again for what is held, then for each new id once:
        // held 2 and 5 with requested 5, 7, 7 give 2, 5, 7.
        for (const auto& [id, entity] : _cache) ids.push_back(id);
        for (std::int32_t id : requestedIds)
            if (!_cache.contains(id) && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        obtained = _connection->ObtainEntities(ids);
        break;
    }
    case CacheRetrieval::AllWhenRequested:
    case CacheRetrieval::AllImmediately: obtained = _connection->ObtainAllEntities(); break;
    default:
        throw vx::NotImplementedException(
            vx::Format("{0} is not implemented", _connection->RetrievalPolicy()));
    }
    // Cleared only after the fetch has returned, so a connection that throws leaves the old
    // entities and expiry in place. An entity the connection no longer returns is dropped here.
    _cache.clear();
    for (auto& entity : obtained) AddToCache(std::move(entity));
    _expireTime = now + _connection->ExpiresIn();
}

void CachedSet::AddToCache(std::shared_ptr<VexlingsEntity> entity) {
    if (entity == nullptr) return;
    std::lock_guard guard(_lock);
    // Read before the move, which leaves entity null.
    const std::int32_t id = entity->Id();
    _cache[id] = std::move(entity);
}

void CachedSet::CheckInitialized() const {
    std::lock_guard guard(_lock);
    if (_connection == nullptr) throw vx::InvalidOperationException("Cached Set has not been initialized yet");
}

const CacheEntityType& CachedSet::EntityType() {
    EnsureInitialized();
    return _connection->EntityType();
}

void CachedSet::EnsureInitialized() {
    std::lock_guard guard(_lock);
    if (_connection == nullptr) throw vx::InvalidOperationException("This CachedSet is not properly initialized yet.");
}

void CachedSet::RemoveEntity(std::int32_t entityId) {
    std::lock_guard guard(_lock);
    _cache.erase(entityId);
}

void CachedSet::CheckRequestedType(const CacheEntityType& requested) const {
    // Needs a connection; the callers run EnsureCacheValidity first, which throws without one.
    const CacheEntityType& held = _connection->EntityType();
    if (!held.IsTypeOrDerivedFrom(requested))
        throw vx::InvalidOperationException(vx::Format("You cannot ask for entities of type '{0}' to a CachedSet of type '{1}'.",
                                                       requested.FullName(), held.Name()));
}

EntityList CachedSet::GetEntities(const CacheEntityType& requested, std::span<const std::int32_t> ids,
                                  bool throwIfNotFound) {
    std::lock_guard guard(_lock);
    EnsureCacheValidity({});
    CheckRequestedType(requested);
    EntityList found;
    std::vector<std::int32_t> missing;
    // With 3 held and 9 not, ids 3, 9, 3 give found 3, 3 and missing 9; once 9 is fetched the
    // second pass gives 3, 9, 3.
    const auto lookUp = [&] {
        found.clear();
        missing.clear();
        for (std::int32_t id : ids) {
            const auto entry = _cache.find(id);
            if (entry != _cache.end()) found.push_back(entry->second);
            else missing.push_back(id);
        }
    };
    lookUp();
    if (!missing.empty() && _connection->RetrievalPolicy() == CacheRetrieval::RequestedOnly) {
        for (auto& entity : _connection->ObtainEntities(missing)) AddToCache(std::move(entity));
        // Looked up again so that fetched entities take their place in the order asked for.
        lookUp();
    }
    if (!missing.empty() && throwIfNotFound) throw EntitiesNotFoundException(_connection->EntityType().Type(), missing);
    return found;
}

EntityList CachedSet::GetAllEntities(const CacheEntityType& requested, bool throwIfNotFound) {
    std::lock_guard guard(_lock);
    EnsureCacheValidity({});
    CheckRequestedType(requested);
    EntityList all;
    all.reserve(_cache.size());
    // In ascending id order, as the map keeps it. Under RequestedOnly this is just what is held so
    // far, with no fetch of the rest.
    for (const auto& [id, entity] : _cache) all.push_back(entity);
    if (all.empty() && throwIfNotFound) throw EntitiesNotFoundException(_connection->EntityType().Type());
    return all;
}

void CachedSet::RegisterEntity(const CacheEntityType& declared, std::shared_ptr<VexlingsEntity> newEntity,
                               bool overwriteExisting) {
    std::lock_guard guard(_lock);
    CheckInitialized();
    if (newEntity == nullptr) throw vx::ArgumentNullException("newEntity");
    const std::int32_t id = newEntity->Id();
    if (!_cache.contains(id) || overwriteExisting) {
        // The entity stays until the next reload clears the map, and survives that only if the
        // connection returns it.
        _cache[id] = std::move(newEntity);
        return;
    }
    Engine::Debug::LogError(vx::Format("Unable to register new {0} entity: another one with same Id ({1}) already exists",
                                       declared.Name(), id));
}

} // namespace Vexlings::Models::Caching
