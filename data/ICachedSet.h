#pragma once
// The interface of every set of cached entities: typed lookups by id, by ids and of everything,
// and registration and removal of entities. T of the typed calls is the set's entity type or one of
// its bases (a set of blocks answers GetAllFromCache<VexlingsEntity>); any other T is refused.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "data/CacheEntityType.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models::Caching {

using EntityList = std::vector<std::shared_ptr<VexlingsEntity>>;

class ICachedSet {
public:
    virtual ~ICachedSet() = default;

    // One entity or none.
    template <class T>
    std::shared_ptr<T> GetFromCache(std::int32_t id, bool throwIfNotFound) {
        const std::int32_t ids[] = {id};
        EntityList found = GetEntities(CacheEntityType::Of<T>(), ids, throwIfNotFound);
        return found.empty() ? nullptr : std::dynamic_pointer_cast<T>(found.front());
    }
    // The entities found, in the order of the ids asked for.
    template <class T>
    std::vector<std::shared_ptr<T>> GetFromCache(std::span<const std::int32_t> ids, bool throwIfNotFound) {
        return As<T>(GetEntities(CacheEntityType::Of<T>(), ids, throwIfNotFound));
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetFromCache(std::initializer_list<std::int32_t> ids, bool throwIfNotFound) {
        return GetFromCache<T>(std::span<const std::int32_t>(ids.begin(), ids.size()), throwIfNotFound);
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetAllFromCache(bool throwIfNotFound) {
        return As<T>(GetAllEntities(CacheEntityType::Of<T>(), throwIfNotFound));
    }

    virtual const CacheEntityType& EntityType() = 0;
    virtual void EnsureInitialized() = 0;

    template <class T>
    void RegisterNewEntity(std::shared_ptr<T> newEntity, bool overwriteExisting) {
        RegisterEntity(CacheEntityType::Of<T>(), std::move(newEntity), overwriteExisting);
    }
    virtual void RemoveEntity(std::int32_t entityId) = 0;

    // The untyped forms behind the typed calls; `requested` is the T of the call.
    virtual EntityList GetEntities(const CacheEntityType& requested, std::span<const std::int32_t> ids,
                                   bool throwIfNotFound) = 0;
    virtual EntityList GetAllEntities(const CacheEntityType& requested, bool throwIfNotFound) = 0;
    virtual void RegisterEntity(const CacheEntityType& declared, std::shared_ptr<VexlingsEntity> newEntity,
                                bool overwriteExisting) = 0;

private:
    template <class T>
    static std::vector<std::shared_ptr<T>> As(const EntityList& entities) {
        std::vector<std::shared_ptr<T>> typed;
        typed.reserve(entities.size());
        for (const auto& entity : entities) typed.push_back(std::dynamic_pointer_cast<T>(entity));
        return typed;
    }
};

} // namespace Vexlings::Models::Caching
