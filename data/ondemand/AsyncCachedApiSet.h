#pragma once
// The in-memory cache of entities that are not versioned static data (other players, matches,
// pending and recent matches, active missions): fetched from the REST API when first asked for, by
// id, by ids or all at once, and kept by id until invalidated or replaced. Nothing is stored on the
// device. Loads run as routines on the main thread; the map is locked on every access, because the
// JSON reader's player converter reaches the opponents set from worker threads. The loads are
// built in AsyncCachedApiSet.cpp for the entity types the game caches this way.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

#include "base/errors/Exception.h"
#include "base/types/Event.h"
#include "runtime/routines/Async.h"
#include "runtime/routines/StepSequence.h"
#include "data/ondemand/IAsyncCachedSet.h"
#include "runtime/callbacks/Callbacks.h"
#include "utils/extensions/EventExtensions.h"

namespace Vexlings::Game::ApiProxy {
class ApiEndpoint;
}

namespace Vexlings::Game::Data {

template <class T>
class AsyncCachedApiSet final : public IAsyncCachedSet<T>, public std::enable_shared_from_this<AsyncCachedApiSet<T>> {
public:
    using Entity = typename IAsyncCachedSet<T>::Entity;
    using EntityList = typename IAsyncCachedSet<T>::EntityList;
    template <class R>
    using Handler = typename IAsyncCachedSet<T>::template Handler<R>;
    // Where a load asks: an endpoint of the table, made afresh for each request, since the table
    // belongs to the engine run.
    using Endpoint = std::function<const ApiProxy::ApiEndpoint&()>;

    // Missing endpoints take the defaults: "{0}/some" (POST) by ids and "{0}/all" (GET) for all,
    // {0} being the entity type's name. NotSupportedException for a versioned entity type.
    explicit AsyncCachedApiSet(bool throwIfNotFound = true, Endpoint customApiEndpointForSome = {},
                               Endpoint customApiEndpointForAll = {});

    // Argument: the ids about to be fetched.
    vx::Event<std::vector<std::int32_t>> CacheMiss;
    // Argument: the reply.
    vx::Event<EntityList> DataDownloaded;
    vx::Event<std::exception_ptr> Error;

    bool ThrowIfNotFound() const override { return _throwIfNotFound; }
    void SetThrowIfNotFound(bool value) override { _throwIfNotFound = value; }
    const std::type_info& EntityType() const override { return typeid(T); }

    // A cached id gives its entity without a request; otherwise the server is asked for it. A
    // reply without the entity of that id fails the load (the entities it did hold are cached),
    // or, without ThrowIfNotFound, gives none.
    std::shared_ptr<Utils::Coroutines::Coroutine<std::int32_t, Entity>> Get(std::int32_t id,
                                                                           Handler<Entity> callbacks = nullptr) override {
        auto self = this->shared_from_this();
        return Utils::Coroutines::Async::Start(
            [self](std::int32_t requested, Handler<Entity> handler) { return GetOne(self, requested, std::move(handler)); },
            id, std::move(callbacks));
    }
    // The same with a plain handler; `additionalSuccessAction` receives the entity on success.
    std::shared_ptr<Utils::Coroutines::Coroutine<std::int32_t, Entity>> Get(
        std::int32_t id, std::shared_ptr<Battlefield::GUI::Callbacks<>> callbacks, std::function<void(Entity)> additionalSuccessAction) {
        auto typed = Utils::CallbacksExtensions::WrapNew<Entity>(callbacks);
        if (additionalSuccessAction) typed->AddSuccessWithResultHandler(std::move(additionalSuccessAction));
        return Get(id, std::move(typed));
    }
    // The cached entities in the order asked, then those received in the server's order; ids the
    // server leaves out fail the load (what it sent stays cached) unless ThrowIfNotFound is off.
    std::shared_ptr<Utils::Coroutines::Coroutine<std::vector<std::int32_t>, EntityList>> Get(
        std::vector<std::int32_t> ids, Handler<EntityList> callbacks = nullptr) override {
        auto self = this->shared_from_this();
        return Utils::Coroutines::Async::Start(
            [self](std::vector<std::int32_t> requested, Handler<EntityList> handler) {
                return GetSome(self, std::move(requested), std::move(handler));
            },
            std::move(ids), std::move(callbacks));
    }
    // Everything: fetched once, or again when forced (entities the new reply lacks are dropped).
    std::shared_ptr<Utils::Coroutines::Coroutine<bool, EntityList>> Get(bool forceRefresh,
                                                                      Handler<EntityList> callbacks = nullptr) override {
        auto self = this->shared_from_this();
        return Utils::Coroutines::Async::Start(
            [self](bool force, Handler<EntityList> handler) { return GetAll(self, force, std::move(handler)); }, forceRefresh,
            std::move(callbacks));
    }

    Entity GetFromCacheOnly(std::int32_t id) const override {
        std::lock_guard guard(_lock);
        const auto found = _cache.find(id);
        return found == _cache.end() ? nullptr : found->second;
    }
    // In id order; filtered when a filter is given.
    EntityList GetFromCacheOnly(const std::function<bool(const Entity&)>& filter = {}) const {
        std::lock_guard guard(_lock);
        EntityList entities;
        for (const auto& [id, entity] : _cache)
            if (!filter || filter(entity)) entities.push_back(entity);
        return entities;
    }
    // Stores the entity under its id, replacing a held one.
    void AddToCache(Entity entity) override {
        if (!entity) return;
        std::lock_guard guard(_lock);
        const std::int32_t id = entity->Id();
        _cache[id] = std::move(entity);
    }
    // One step under the lock: the entity held for the received one's id, after `mergeIntoHeld`
    // has taken the received data into it; or, when the id is not held, the received entity, now
    // cached. So one id never yields two objects, whichever threads ask at once.
    Entity AddOrMerge(const Entity& received, const std::function<void(T& held, const T& received)>& mergeIntoHeld) {
        if (!received) return received;
        std::lock_guard guard(_lock);
        auto [entry, inserted] = _cache.try_emplace(received->Id(), received);
        if (inserted || entry->second == received) return received;
        if (mergeIntoHeld) mergeIntoHeld(*entry->second, *received);
        return entry->second;
    }
    void InvalidateEntry(std::int32_t id) {
        std::lock_guard guard(_lock);
        _cache.erase(id);
    }
    // Forgetting everything also forgets that the whole collection was fetched, so the next load of all
    // asks the server instead of answering an empty list.
    void InvalidateAllEntries() {
        std::lock_guard guard(_lock);
        _cache.clear();
        _fullyLoaded = false;
    }
    bool FullyLoaded() const {
        std::lock_guard guard(_lock);
        return _fullyLoaded;
    }

private:
    static Endpoint DefaultSome();
    static Endpoint DefaultAll();

    // Raises Error, then ends the load with the failure.
    [[noreturn]] void ThrowException(std::exception_ptr failure);

    static Utils::Coroutines::StepSequence<Entity> GetOne(std::shared_ptr<AsyncCachedApiSet> self, std::int32_t id,
                                                          Handler<Entity> callbacks);
    static Utils::Coroutines::StepSequence<EntityList> GetSome(std::shared_ptr<AsyncCachedApiSet> self,
                                                               std::vector<std::int32_t> ids, Handler<EntityList> callbacks);
    static Utils::Coroutines::StepSequence<EntityList> GetAll(std::shared_ptr<AsyncCachedApiSet> self, bool forceRefresh,
                                                              Handler<EntityList> callbacks);

    // Recursive: a merge raises player events, whose handlers may look players up again.
    mutable std::recursive_mutex _lock;
    std::map<std::int32_t, Entity> _cache;
    bool _fullyLoaded = false;
    Endpoint _endpointToCallForSome;
    Endpoint _endpointToCallForAll;
    bool _throwIfNotFound;
};

} // namespace Vexlings::Game::Data
