#pragma once
// The in-memory cache of entities that are not versioned static data (other players, matches,
// pending and recent matches, active missions): fetched from the REST API when first asked for, by
// id, by ids or all at once, and kept by id until invalidated or replaced. Nothing is stored on the
// device. Loads run as routines on the main thread; the map is locked on every access, because the
// JSON reader's player converter reaches the opponents set from worker threads.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

#include "backend/ApiConfig.h"
#include "backend/RequestParameters.h"
#include "backend/RequestParametersWithData.h"
#include "base/Event.h"
#include "base/Exception.h"
#include "base/Format.h"
#include "base/TypeName.h"
#include "data/EntitiesNotFoundException.h"
#include "data/ondemand/ApiDataRetrievalException.h"
#include "data/ondemand/IAsyncCachedSet.h"
#include "models/IVersioned.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/routines/Async.h"
#include "utils/extensions/ExtensionMethods.h"
#include "utils/extensions/RestExtensions.h"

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
                               Endpoint customApiEndpointForAll = {})
        : _endpointToCallForSome(customApiEndpointForSome ? std::move(customApiEndpointForSome) : DefaultSome()),
          _endpointToCallForAll(customApiEndpointForAll ? std::move(customApiEndpointForAll) : DefaultAll()),
          _throwIfNotFound(throwIfNotFound) {
        if constexpr (std::is_base_of_v<Models::IVersioned, T>)
            throw vx::NotSupportedException(vx::Format(
                "The '{0}' type argument is not supported: AsyncCachedApiSet is not meant to be used with IVersioned entities. "
                "Use VersionedApiSet instead.",
                vx::FullTypeName(typeid(T))));
    }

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
    // The whole collection still counts as fetched once.
    void InvalidateAllEntries() {
        std::lock_guard guard(_lock);
        _cache.clear();
    }
    bool FullyLoaded() const {
        std::lock_guard guard(_lock);
        return _fullyLoaded;
    }

private:
    static Endpoint DefaultSome() { return [] () -> const ApiProxy::ApiEndpoint& { return ApiProxy::ApiConfig::Urls::SelectedEntitiesRetrieval(); }; }
    static Endpoint DefaultAll() { return [] () -> const ApiProxy::ApiEndpoint& { return ApiProxy::ApiConfig::Urls::AllEntitiesRetrieval(); }; }

    // The request at an endpoint: a parameterized one takes the type's name as its argument.
    static std::shared_ptr<ApiProxy::RequestParameters> Request(const Endpoint& endpoint) {
        const ApiProxy::ApiEndpoint& chosen = endpoint();
        if (const auto* parameterized = dynamic_cast<const ApiProxy::ParameterizedApiEndpoint*>(&chosen))
            return std::make_shared<ApiProxy::RequestParameters>(*parameterized, vx::ShortTypeName(typeid(T)));
        return std::make_shared<ApiProxy::RequestParameters>(dynamic_cast<const ApiProxy::ParameterlessApiEndpoint&>(chosen));
    }
    static std::shared_ptr<ApiProxy::RequestParameters> Request(const Endpoint& endpoint, std::vector<std::int32_t> ids) {
        const ApiProxy::ApiEndpoint& chosen = endpoint();
        if (const auto* parameterized = dynamic_cast<const ApiProxy::ParameterizedApiEndpoint*>(&chosen))
            return std::make_shared<ApiProxy::RequestParametersWithData>(*parameterized, std::move(ids),
                                                                        vx::ShortTypeName(typeid(T)));
        return std::make_shared<ApiProxy::RequestParametersWithData>(
            dynamic_cast<const ApiProxy::ParameterlessApiEndpoint&>(chosen), std::move(ids));
    }

    // Raises Error, then ends the load with the failure.
    [[noreturn]] void ThrowException(std::exception_ptr failure) {
        Utils::ExtensionMethods::SafeInvoke<std::exception_ptr>(Error, failure);
        std::rethrow_exception(failure);
    }

    static Utils::Coroutines::StepSequence<Entity> GetOne(std::shared_ptr<AsyncCachedApiSet> self, std::int32_t id,
                                                          Handler<Entity> callbacks) {
        if (Entity cached = self->GetFromCacheOnly(id)) {
            co_yield cached;
            co_return;
        }
        const std::vector<std::int32_t> ids = {id};
        Utils::ExtensionMethods::SafeInvoke<std::vector<std::int32_t>>(self->CacheMiss, ids);
        auto call = Utils::ExtensionMethods::CallAsync<EntityList>(Request(self->_endpointToCallForSome, ids), callbacks);
        co_yield call;
        if (const std::exception_ptr failure = call->Exception())
            self->ThrowException(std::make_exception_ptr(ApiDataRetrievalException(&typeid(T), failure, ids)));
        const EntityList reply = call->Result();
        if (reply.empty() && self->_throwIfNotFound)
            self->ThrowException(std::make_exception_ptr(Models::Caching::EntitiesNotFoundException(typeid(T), ids)));
        Entity requested;
        for (const Entity& entity : reply) {
            if (!entity) continue;
            self->AddToCache(entity);
            if (entity->Id() == id && !requested) requested = entity;
        }
        if (!reply.empty()) Utils::ExtensionMethods::SafeInvoke<EntityList>(self->DataDownloaded, reply);
        // A reply about other ids must not pass for the entity asked for.
        if (!requested && !reply.empty() && self->_throwIfNotFound)
            self->ThrowException(std::make_exception_ptr(Models::Caching::EntitiesNotFoundException(typeid(T), ids)));
        co_yield requested;
    }

    static Utils::Coroutines::StepSequence<EntityList> GetSome(std::shared_ptr<AsyncCachedApiSet> self,
                                                               std::vector<std::int32_t> ids, Handler<EntityList> /*callbacks*/) {
        EntityList result;
        std::vector<std::int32_t> missing;
        for (std::int32_t id : ids) {
            if (Entity cached = self->GetFromCacheOnly(id)) result.push_back(std::move(cached));
            else missing.push_back(id);
        }
        if (missing.empty()) {
            co_yield result;
            co_return;
        }
        Utils::ExtensionMethods::SafeInvoke<std::vector<std::int32_t>>(self->CacheMiss, missing);
        auto call = Utils::ExtensionMethods::CallAsync<EntityList>(Request(self->_endpointToCallForSome, missing),
                                                                   std::shared_ptr<Battlefield::GUI::Callbacks<>>());
        co_yield call;
        if (const std::exception_ptr failure = call->Exception())
            self->ThrowException(std::make_exception_ptr(ApiDataRetrievalException(&typeid(T), failure, missing)));
        const EntityList reply = call->Result();
        for (const Entity& entity : reply) {
            if (!entity) continue;
            self->AddToCache(entity);
            result.push_back(entity);
            std::erase(missing, entity->Id());
        }
        Utils::ExtensionMethods::SafeInvoke<EntityList>(self->DataDownloaded, reply);
        if (!missing.empty() && self->_throwIfNotFound)
            self->ThrowException(std::make_exception_ptr(Models::Caching::EntitiesNotFoundException(typeid(T), missing)));
        co_yield result;
    }

    static Utils::Coroutines::StepSequence<EntityList> GetAll(std::shared_ptr<AsyncCachedApiSet> self, bool forceRefresh,
                                                              Handler<EntityList> /*callbacks*/) {
        if (self->FullyLoaded() && !forceRefresh) {
            co_yield self->GetFromCacheOnly();
            co_return;
        }
        auto call = Utils::ExtensionMethods::CallAsync<std::optional<EntityList>>(
            Request(self->_endpointToCallForAll), std::shared_ptr<Battlefield::GUI::Callbacks<>>());
        co_yield call;
        if (const std::exception_ptr failure = call->Exception())
            self->ThrowException(std::make_exception_ptr(ApiDataRetrievalException(&typeid(T), failure)));
        const std::optional<EntityList> reply = call->Result();
        {
            std::lock_guard guard(self->_lock);
            if (reply) {
                self->_cache.clear();
                for (const Entity& entity : *reply)
                    if (entity) self->_cache[entity->Id()] = entity;
            }
            self->_fullyLoaded = true;
        }
        Utils::ExtensionMethods::SafeInvoke<EntityList>(self->DataDownloaded, reply.value_or(EntityList()));
        co_yield self->GetFromCacheOnly();
    }

    // Recursive: a merge raises player events, whose handlers may look players up again.
    mutable std::recursive_mutex _lock;
    std::map<std::int32_t, Entity> _cache;
    bool _fullyLoaded = false;
    Endpoint _endpointToCallForSome;
    Endpoint _endpointToCallForAll;
    bool _throwIfNotFound;
};

} // namespace Vexlings::Game::Data
