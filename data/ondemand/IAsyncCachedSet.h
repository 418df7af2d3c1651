#pragma once
// An in-memory set of entities fetched from the API when first asked for: by id, by ids or all at
// once. Each load is a routine reporting to its handler; its result is the entity or the list.

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "runtime/routines/Coroutine.h"

namespace Vexlings::Game::Data {

template <class T>
class IAsyncCachedSet {
public:
    using Entity = std::shared_ptr<T>;
    using EntityList = std::vector<Entity>;
    template <class R>
    using Handler = std::shared_ptr<Battlefield::GUI::Callbacks<R>>;

    virtual ~IAsyncCachedSet() = default;

    virtual bool ThrowIfNotFound() const = 0;
    virtual void SetThrowIfNotFound(bool value) = 0;
    virtual std::shared_ptr<Utils::Coroutines::Coroutine<std::int32_t, Entity>> Get(std::int32_t id,
                                                                                  Handler<Entity> callbacks) = 0;
    virtual std::shared_ptr<Utils::Coroutines::Coroutine<std::vector<std::int32_t>, EntityList>> Get(
        std::vector<std::int32_t> ids, Handler<EntityList> callbacks) = 0;
    virtual std::shared_ptr<Utils::Coroutines::Coroutine<bool, EntityList>> Get(bool forceRefresh,
                                                                              Handler<EntityList> callbacks) = 0;
    virtual const std::type_info& EntityType() const = 0;
    virtual Entity GetFromCacheOnly(std::int32_t id) const = 0;
    virtual void AddToCache(Entity entity) = 0;
};

} // namespace Vexlings::Game::Data
