#pragma once
// The single read access point for cached entities: a registry of one set per entity type, with
// typed lookups by id, by ids and of everything, and writes forwarded to the set of the type.
// The registry is created, filled, read and replaced on the main thread only; it takes no lock.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "data/ICachedEntityConnection.h"
#include "data/ICachedSet.h"
#include "data/IReloadableCachedSet.h"
#include "data/IUpdateableCachedSet.h"
#include "runtime/callbacks/ISuccessFailureHandler.h"

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Models::Caching {

class Cache {
public:
    using Handler = std::shared_ptr<Game::Battlefield::GUI::ISuccessFailureHandler<>>;

    // InvalidOperationException before Initialize and after Clear.
    static Cache& Manager();
    static bool IsInitialized() noexcept;
    // Drops the registry; its sets are not touched.
    static void Clear() noexcept;
    // A new registry, made current, with a connection-based set per connection (in order) followed
    // by the given sets; InvalidOperationException when one exists and may not be replaced. A
    // failure part-way leaves the new, partly filled registry current.
    static void Initialize(const std::vector<std::shared_ptr<ICachedEntityConnection>>& dataConnections,
                           const std::vector<std::shared_ptr<ICachedSet>>& initializedCachedSets,
                           bool overwriteCurrentCache = false);

    // In registration order.
    std::vector<std::shared_ptr<ICachedSet>> Sets() const;
    // InvalidOperationException for a type without a set; ArgumentNullException for no type.
    ICachedSet& GetCachedSet(const std::type_info* type) const;
    template <class T>
    ICachedSet& GetCachedSet() const {
        return GetCachedSet(&typeid(T));
    }

    template <class T>
    std::shared_ptr<T> Get(std::int32_t id, bool throwIfNotFound = true) const {
        return GetCachedSet<T>().template GetFromCache<T>(id, throwIfNotFound);
    }
    template <class T>
    std::vector<std::shared_ptr<T>> Get(std::span<const std::int32_t> ids, bool throwIfNotFound = true) const {
        return GetCachedSet<T>().template GetFromCache<T>(ids, throwIfNotFound);
    }
    template <class T>
    std::vector<std::shared_ptr<T>> Get(std::initializer_list<std::int32_t> ids, bool throwIfNotFound = true) const {
        return Get<T>(std::span<const std::int32_t>(ids.begin(), ids.size()), throwIfNotFound);
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetAll(bool throwIfNotFound = false) const {
        return GetCachedSet<T>().template GetAllFromCache<T>(throwIfNotFound);
    }
    EntityList GetAll(const std::type_info* type, bool throwIfNotFound = false) const;

    // InvalidOperationException when the set cannot save.
    template <class T>
    std::shared_ptr<T> Update(std::shared_ptr<T> modifiedEntity) const {
        return UpdateableSetOf<T>().Update(std::move(modifiedEntity));
    }
    // Never throws for a set that cannot save: the callbacks fail instead.
    template <class T>
    void UpdateAsync(std::shared_ptr<T> modifiedEntity,
                     std::shared_ptr<Game::Battlefield::GUI::Callbacks<std::shared_ptr<T>>> callbacks) const {
        auto* set = dynamic_cast<IUpdateableCachedSet*>(&GetCachedSet<T>());
        if (set == nullptr) {
            FailNotUpdateable(CacheEntityType::Of<T>(), callbacks);
            return;
        }
        set->UpdateAsync(std::move(modifiedEntity), std::move(callbacks));
    }
    template <class T>
    void RegisterNewEntity(std::shared_ptr<T> newEntity, bool overwriteExisting) const {
        GetCachedSet<T>().RegisterNewEntity(std::move(newEntity), overwriteExisting);
    }
    template <class T>
    void RemoveEntity(std::int32_t entityId) const {
        GetCachedSet<T>().RemoveEntity(entityId);
    }
    // InvalidOperationException when the set cannot reload from the server.
    template <class T>
    void ReloadFromServer(std::int32_t entityId, Handler callbacks = nullptr) const {
        auto* set = dynamic_cast<IReloadableCachedSet*>(&GetCachedSet<T>());
        if (set == nullptr)
            throw vx::InvalidOperationException(
                vx::Format("Cannot call Cache.ReloadFromServer on {0} entities", CacheEntityType::Of<T>().Name()));
        set->ReloadFromServer(entityId, std::move(callbacks));
    }

    // The news items that can be shown, unread ones first, then newest first; the first
    // `amountToTake` of them, or all when it is below 1.
    template <class TNews>
    std::vector<std::shared_ptr<TNews>> GetRecentNews(int amountToTake = 0) const {
        std::vector<std::shared_ptr<TNews>> news = GetCachedSet<TNews>().template GetAllFromCache<TNews>(false);
        std::erase_if(news, [](const auto& item) { return item == nullptr || !item->CanBeShown(); });
        std::stable_sort(news.begin(), news.end(), [](const auto& a, const auto& b) {
            if (a->Unread() != b->Unread()) return a->Unread();
            // The news record keeps its date as a member; other records may give it by accessor.
            const auto date = [](const auto& item) {
                if constexpr (requires { item->PublishingDateUtc(); }) return item->PublishingDateUtc();
                else return item->PublishingDateUtc;
            };
            return date(a) > date(b);
        });
        if (amountToTake >= 1 && news.size() > static_cast<std::size_t>(amountToTake)) news.resize(amountToTake);
        return news;
    }

private:
    Cache() = default;

    void Register(const CacheEntityType& type, std::shared_ptr<ICachedSet> set);
    template <class T>
    IUpdateableCachedSet& UpdateableSetOf() const {
        auto* set = dynamic_cast<IUpdateableCachedSet*>(&GetCachedSet<T>());
        if (set == nullptr) ThrowNotUpdateable(CacheEntityType::Of<T>());
        return *set;
    }
    [[noreturn]] static void ThrowNotUpdateable(const CacheEntityType& type);
    static void FailNotUpdateable(const CacheEntityType& type, const Handler& callbacks);

    std::vector<std::pair<std::type_index, std::shared_ptr<ICachedSet>>> _cachedSets;
    std::map<std::type_index, ICachedSet*> _setsByType;
};

} // namespace Vexlings::Models::Caching
