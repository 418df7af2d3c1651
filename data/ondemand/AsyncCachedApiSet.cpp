/*
 * Loads entities over the REST API into a map keyed by id, in routines that yield the running call
 * first and the result last. A load answers from the map when it can; otherwise it sends a
 * request, stores the reply under the lock and raises DataDownloaded. Failures found here go
 * through ThrowException, so Error is raised before the routine ends. The routines are static and
 * hold the set through `self`, which keeps it alive until they finish. No lock is held across a
 * yield, so the map may change while a call is running.
 */
#include "data/ondemand/AsyncCachedApiSet.h"

#include "backend/ApiConfig.h"
#include "backend/RequestParameters.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "base/text/Format.h"
#include "base/types/TypeName.h"
#include "runtime/exceptions/EntitiesNotFoundException.h"
#include "data/ondemand/ApiDataRetrievalException.h"
#include "models/IVersioned.h"
#include "models/match/Match.h"
#include "models/match/PendingMatch.h"
#include "models/match/RecentMatch.h"
#include "models/missions/Mission.h"
#include "models/news/News.h"
#include "models/player/Player.h"
#include "utils/extensions/RestExtensions.h"

#include <type_traits>

namespace Vexlings::Game::Data {

namespace {

// The request at an endpoint: a parameterized one takes the type's name as its argument.
template <class T, class Endpoint>
std::shared_ptr<ApiProxy::RequestParameters> Request(const Endpoint& endpoint) {
    const ApiProxy::ApiEndpoint& chosen = endpoint();
    if (const auto* parameterized = dynamic_cast<const ApiProxy::ParameterizedApiEndpoint*>(&chosen))
        return std::make_shared<ApiProxy::RequestParameters>(*parameterized, vx::ShortTypeName(typeid(T)));
    // The reference cast throws std::bad_cast for an endpoint of neither kind, where a pointer
    // cast would give null.
    return std::make_shared<ApiProxy::RequestParameters>(dynamic_cast<const ApiProxy::ParameterlessApiEndpoint&>(chosen));
}
// The same choice for a request that carries ids as its data. The callers pass their own vector by
// copy, because they still need it for the error and the check after the reply.
template <class T, class Endpoint>
std::shared_ptr<ApiProxy::RequestParameters> Request(const Endpoint& endpoint, std::vector<std::int32_t> ids) {
    const ApiProxy::ApiEndpoint& chosen = endpoint();
    if (const auto* parameterized = dynamic_cast<const ApiProxy::ParameterizedApiEndpoint*>(&chosen))
        return std::make_shared<ApiProxy::RequestParametersWithData>(*parameterized, std::move(ids),
                                                                    vx::ShortTypeName(typeid(T)));
    return std::make_shared<ApiProxy::RequestParametersWithData>(
        dynamic_cast<const ApiProxy::ParameterlessApiEndpoint&>(chosen), std::move(ids));
}

} // namespace

template <class T>
AsyncCachedApiSet<T>::AsyncCachedApiSet(bool throwIfNotFound, Endpoint customApiEndpointForSome, Endpoint customApiEndpointForAll)
    : _endpointToCallForSome(customApiEndpointForSome ? std::move(customApiEndpointForSome) : DefaultSome()),
      _endpointToCallForAll(customApiEndpointForAll ? std::move(customApiEndpointForAll) : DefaultAll()),
      _throwIfNotFound(throwIfNotFound) {
    // The type is tested at compile time but refused at run time: the class still builds for a
    // versioned type, and each construction of it throws.
    if constexpr (std::is_base_of_v<Models::IVersioned, T>)
        throw vx::NotSupportedException(vx::Format(
            "The '{0}' type argument is not supported: AsyncCachedApiSet is not meant to be used with IVersioned entities. "
            "Use VersionedApiSet instead.",
            vx::FullTypeName(typeid(T))));
}

template <class T>
typename AsyncCachedApiSet<T>::Endpoint AsyncCachedApiSet<T>::DefaultSome() {
    return []() -> const ApiProxy::ApiEndpoint& { return ApiProxy::ApiConfig::Urls::SelectedEntitiesRetrieval(); };
}
template <class T>
typename AsyncCachedApiSet<T>::Endpoint AsyncCachedApiSet<T>::DefaultAll() {
    return []() -> const ApiProxy::ApiEndpoint& { return ApiProxy::ApiConfig::Urls::AllEntitiesRetrieval(); };
}

// Raises Error, then ends the load with the failure.
template <class T>
void AsyncCachedApiSet<T>::ThrowException(std::exception_ptr failure) {
    // Handlers have to run first, since the rethrow leaves the routine and nothing after the call
    // to this method is reached.
    Utils::ExtensionMethods::SafeInvoke<std::exception_ptr>(this->Error, failure);
    std::rethrow_exception(failure);
}

template <class T>
Utils::Coroutines::StepSequence<typename AsyncCachedApiSet<T>::Entity> AsyncCachedApiSet<T>::GetOne(
    std::shared_ptr<AsyncCachedApiSet> self, std::int32_t id, Handler<Entity> callbacks) {
    // A hit ends the load here without raising an event or sending a request.
    if (Entity cached = self->GetFromCacheOnly(id)) {
        co_yield cached;
        co_return;
    }
    const std::vector<std::int32_t> ids = {id};
    // Raised before the request is built, so handlers hear of the miss ahead of the call.
    Utils::ExtensionMethods::SafeInvoke<std::vector<std::int32_t>>(self->CacheMiss, ids);
    auto call = Utils::ExtensionMethods::CallAsync<EntityList>(Request<T>(self->_endpointToCallForSome, ids), callbacks);
    // The routine waits here for the call; its exception and result are read only after it
    // resumes.
    co_yield call;
    if (const std::exception_ptr failure = call->Exception())
        self->ThrowException(std::make_exception_ptr(ApiDataRetrievalException(&typeid(T), failure, ids)));
    const EntityList reply = call->Result();
    // An empty reply has nothing to cache or announce, so it fails before DataDownloaded. With
    // ThrowIfNotFound off it falls through and the load yields null.
    if (reply.empty() && self->_throwIfNotFound)
        self->ThrowException(std::make_exception_ptr(Models::Caching::EntitiesNotFoundException(typeid(T), ids)));
    Entity requested;
    // The whole reply is cached, whatever was asked for: a request for 7 answered with 9 and 7
    // stores both and returns 7. Null entries are skipped because the id is read from the entity.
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

// Splits the ids into held and missing and requests only the missing ones. With 8 cached, asking
// for 5, 8, 6 starts the result with 8 and requests 5 and 6; a reply of 6, 5 makes the result 8,
// 6, 5.
template <class T>
Utils::Coroutines::StepSequence<typename AsyncCachedApiSet<T>::EntityList> AsyncCachedApiSet<T>::GetSome(
    std::shared_ptr<AsyncCachedApiSet> self, std::vector<std::int32_t> ids, Handler<EntityList> /*callbacks*/) {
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
    auto call = Utils::ExtensionMethods::CallAsync<EntityList>(Request<T>(self->_endpointToCallForSome, missing),
                                                               std::shared_ptr<Battlefield::GUI::Callbacks<>>());
    co_yield call;
    // The error carries only the ids that were requested, not those answered from the cache.
    if (const std::exception_ptr failure = call->Exception())
        self->ThrowException(std::make_exception_ptr(ApiDataRetrievalException(&typeid(T), failure, missing)));
    const EntityList reply = call->Result();
    for (const Entity& entity : reply) {
        if (!entity) continue;
        self->AddToCache(entity);
        result.push_back(entity);
        // Removes every copy of the id, so an id asked for twice is settled by one entity. What
        // stays in `missing` is what the server left out.
        std::erase(missing, entity->Id());
    }
    Utils::ExtensionMethods::SafeInvoke<EntityList>(self->DataDownloaded, reply);
    // Checked after caching and DataDownloaded, so a partial reply is kept and announced even when
    // the load then fails.
    if (!missing.empty() && self->_throwIfNotFound)
        self->ThrowException(std::make_exception_ptr(Models::Caching::EntitiesNotFoundException(typeid(T), missing)));
    co_yield result;
}

template <class T>
Utils::Coroutines::StepSequence<typename AsyncCachedApiSet<T>::EntityList> AsyncCachedApiSet<T>::GetAll(
    std::shared_ptr<AsyncCachedApiSet> self, bool forceRefresh, Handler<EntityList> /*callbacks*/) {
    // An empty map alone does not cause a request: once everything was fetched, an empty
    // collection is a valid answer.
    if (self->FullyLoaded() && !forceRefresh) {
        co_yield self->GetFromCacheOnly();
        co_return;
    }
    auto call = Utils::ExtensionMethods::CallAsync<std::optional<EntityList>>(
        Request<T>(self->_endpointToCallForAll), std::shared_ptr<Battlefield::GUI::Callbacks<>>());
    co_yield call;
    // No ids are passed, so RequestedIds() is empty for a failed load of everything.
    if (const std::exception_ptr failure = call->Exception())
        self->ThrowException(std::make_exception_ptr(ApiDataRetrievalException(&typeid(T), failure)));
    const std::optional<EntityList> reply = call->Result();
    {
        // Clearing, refilling and setting the flag happen under one lock, so another thread cannot
        // see a half-filled map. Entities added while the call ran are dropped too unless the
        // reply has them.
        std::lock_guard guard(self->_lock);
        // A reply without a list keeps the held entities, while an empty list clears them.
        if (reply) {
            self->_cache.clear();
            for (const Entity& entity : *reply)
                if (entity) self->_cache[entity->Id()] = entity;
        }
        self->_fullyLoaded = true;
    }
    // Raised after the lock is released, so handlers do not hold up other threads that use the
    // map.
    Utils::ExtensionMethods::SafeInvoke<EntityList>(self->DataDownloaded, reply.value_or(EntityList()));
    // Read back from the map rather than taken from the reply, so the list comes in id order,
    // without nulls and with one entity per id.
    co_yield self->GetFromCacheOnly();
}

// The entity types the game caches on demand.
template class AsyncCachedApiSet<Models::Player>;
// The member bodies are visible only in this source, so a type needs its instantiation here for
// its loads to link.
template class AsyncCachedApiSet<Models::Match>;
template class AsyncCachedApiSet<Models::PendingMatch>;
template class AsyncCachedApiSet<Models::RecentMatch>;
template class AsyncCachedApiSet<Models::Mission>;
// A versioned type is refused when the set is made.
template class AsyncCachedApiSet<Models::News>;

} // namespace Vexlings::Game::Data
