/*
 * Keeps the process-wide registry that finds the cached set for an entity type. Initialize wraps
 * each connection in a set, adds the ready-made sets and enters them all through Register; Manager
 * then hands out the registry, and lookups go through GetCachedSet, which the header's templates
 * use too. An ordered list owns the sets, while a map of plain pointers to the same sets serves
 * the lookups. Initialize has to come before Manager, and Clear returns to the uninitialized
 * state.
 */
#include "data/Cache.h"

#include "data/CachedSet.h"
#include "data/IUpdateableEntityConnection.h"
#include "data/UpdateableCachedSet.h"
#include "runtime/callbacks/CallbacksExtensions.h"

#include "base/types/TypeName.h"

namespace Vexlings::Models::Caching {

namespace {

// Created on first use, so it does not depend on the initialization order of other statics. A null
// pointer means not initialized.
std::unique_ptr<Cache>& Current() {
    static std::unique_ptr<Cache> current;
    return current;
}

std::string NotUpdateableMessage(const CacheEntityType& type) {
    return vx::Format("Entities of type '{0}' cannot be updated.", type.Name());
}

} // namespace

Cache& Cache::Manager() {
    if (!Current()) throw vx::InvalidOperationException("The cache manager has not been initialized yet");
    return *Current();
}

bool Cache::IsInitialized() noexcept {
    return Current() != nullptr;
}

void Cache::Clear() noexcept {
    Current().reset();
}

void Cache::Initialize(const std::vector<std::shared_ptr<ICachedEntityConnection>>& dataConnections,
                       const std::vector<std::shared_ptr<ICachedSet>>& initializedCachedSets, bool overwriteCurrentCache) {
    if (Current() && !overwriteCurrentCache) throw vx::InvalidOperationException("The cache manager is already initialized");
    // Destroys the previous registry at once, so references obtained from Manager earlier are no
    // longer valid. The constructor is private, which rules out make_unique.
    Current().reset(new Cache());
    Cache& cache = *Current();
    for (const auto& connection : dataConnections) {
        std::shared_ptr<CachedSet> set;
        if (dynamic_cast<const IUpdateableEntityConnectionBase*>(connection.get()) != nullptr)
            set = std::make_shared<UpdateableCachedSet>();
        else
            set = std::make_shared<CachedSet>();
        // Initialized before it is registered, so a set whose initialization throws never becomes
        // reachable through the registry.
        set->Initialize(connection);
        cache.Register(connection->EntityType(), set);
    }
    for (const auto& set : initializedCachedSets) {
        if (set == nullptr) throw vx::ArgumentNullException("initializedCachedSets");
        set->EnsureInitialized();
        cache.Register(set->EntityType(), set);
    }
}

void Cache::Register(const CacheEntityType& type, std::shared_ptr<ICachedSet> set) {
    // try_emplace leaves an existing entry alone, so a second set for a type is refused and the
    // first stays. The plain pointer is taken here, before the shared one is moved into the owning
    // list below.
    const auto [entry, added] = _setsByType.try_emplace(type.Index(), set.get());
    if (!added)
        throw vx::ArgumentException(vx::Format("An item with the same key has already been added. Key: {0}", type.FullName()));
    _cachedSets.emplace_back(type.Index(), std::move(set));
}

// The copies share ownership, so the returned sets outlive a Clear.
std::vector<std::shared_ptr<ICachedSet>> Cache::Sets() const {
    std::vector<std::shared_ptr<ICachedSet>> sets;
    sets.reserve(_cachedSets.size());
    for (const auto& [type, set] : _cachedSets) sets.push_back(set);
    return sets;
}

// Matches the exact type: asking for a base class does not find the set of a derived one.
ICachedSet& Cache::GetCachedSet(const std::type_info* type) const {
    if (type == nullptr) throw vx::ArgumentNullException("type");
    const auto entry = _setsByType.find(std::type_index(*type));
    if (entry == _setsByType.end())
        throw vx::InvalidOperationException(vx::Format("Cache Set for '{0}' entities has not been registered with the Cache Manager",
                                                       vx::ShortTypeName(*type)));
    return *entry->second;
}

EntityList Cache::GetAll(const std::type_info* type, bool throwIfNotFound) const {
    return GetCachedSet(type).GetAllFromCache<VexlingsEntity>(throwIfNotFound);
}

void Cache::ThrowNotUpdateable(const CacheEntityType& type) {
    throw vx::InvalidOperationException(NotUpdateableMessage(type));
}

void Cache::FailNotUpdateable(const CacheEntityType& type, const Handler& callbacks) {
    const std::string message = NotUpdateableMessage(type);
    // The caller has started its handler, as for any operation it hands one to: starting it again
    // here would leave one start unmatched and the failure would never be raised.
    Game::Utils::CallbacksExtensions::Fail(callbacks, message, std::make_exception_ptr(vx::InvalidOperationException(message)));
}

} // namespace Vexlings::Models::Caching
