#pragma once
// The static data of one entity type: a map id -> entity in memory, stored on the device as one
// JSON cache file ("DataCache/<Type>.cache", UTF-16 with its byte-order mark, the whole map as one
// object keyed by id), read from that file at start-up and brought up to date with the entities
// the server reports as changed. Registered in the Cache registry, through which the rest of the
// game reads it. Main thread only; file and JSON work runs on worker threads while the set's
// routines wait a frame at a time, on a copy of the map taken when the work starts.
//
// A cache file that cannot be read as the set's JSON is set aside as "<Type>.cache.corrupt" and
// the set reloads its whole collection from the server at the next server refresh; the other
// files stay as they are. A file that reads but holds other records than its last save wrote (the
// record count and digest kept with the row version say) keeps its records in use and is fetched
// again whole at the next refresh too.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/types/Event.h"
#include "data/CacheEntityType.h"
#include "data/IReloadableCachedSet.h"
#include "data/versioned/IPreloadedCachedSet.h"
#include "runtime/routines/Coroutine.h"
#include "utils/extensions/IDisposable.h"

namespace Vexlings::Game::ApiProxy {
class RequestParameters;
}

namespace Vexlings::Game::Data {

class CacheFileSaver;

class VersionedApiSetBase : public IPreloadedCachedSet,
                            public Models::Caching::IReloadableCachedSet,
                            public std::enable_shared_from_this<VersionedApiSetBase> {
public:
    using EntityRef = std::shared_ptr<Models::VexlingsEntity>;
    using EntityMap = std::map<std::int32_t, EntityRef>;
    using EntityList = Models::Caching::EntityList;
    using PlainHandler = std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<>>;
    using Parameters = std::shared_ptr<ApiProxy::RequestParameters>;
    using EntitiesCall = std::shared_ptr<Utils::Coroutines::Coroutine<Parameters, EntityList>>;

    // An open save batch: while one is open no save happens; closing the last one saves once.
    class SavingDelayer final : public Assets::Vexlings::Scripts::Utils::IDisposable {
    public:
        explicit SavingDelayer(std::shared_ptr<VersionedApiSetBase> apiSet);
        ~SavingDelayer() override { Dispose(); }
        SavingDelayer(const SavingDelayer&) = delete;
        SavingDelayer& operator=(const SavingDelayer&) = delete;
        void Dispose() override;

    private:
        std::shared_ptr<VersionedApiSetBase> _apiSet;
    };

    ~VersionedApiSetBase() override = default;

    // The cached sets' operations (data/ICachedSet.h).
    void EnsureInitialized() override;
    EntityList GetEntities(const Models::Caching::CacheEntityType& requested, std::span<const std::int32_t> ids,
                           bool throwIfNotFound) override;
    EntityList GetAllEntities(const Models::Caching::CacheEntityType& requested, bool throwIfNotFound) override;
    // Adds, or replaces when asked (else logs the clash and keeps the held entity); saves in every case.
    void RegisterEntity(const Models::Caching::CacheEntityType& declared, std::shared_ptr<Models::VexlingsEntity> newEntity,
                        bool overwriteExisting) override;
    void RemoveEntity(std::int32_t entityId) override;

    Utils::Coroutines::StepSequence<bool> LoadFromCache(bool forceOnlineRefresh, BoolCallbacks callbacks) override;
    Utils::Coroutines::StepSequence<bool> LoadOnlineData(std::shared_ptr<const Models::StaticDataCollections> freshData,
                                                         BoolCallbacks callbacks) override;
    LoadingStatus DataStatus() const override { return _dataStatus; }

    // Fetches the entity again and registers the server's copy; a reply that is not exactly that
    // one entity fails the handler.
    void ReloadFromServer(std::int32_t entityId, PlainHandler callbacks) override;

    // The persistent data folder, "DataCache", "<Type>.cache", with forward slashes only.
    std::string CachePath();
    // Saves the whole map to the cache file in the background, unless a save batch is open.
    void PersistUpdatedData();
    std::unique_ptr<SavingDelayer> BatchMultipleSavings();
    // Empties the map; NotLoaded again.
    void ClearCache();
    bool HoldsAnyEntity() const { return _data && !_data->empty(); }
    // The cache file was unreadable: the next server refresh fetches the whole collection.
    bool NeedsFullReload() const noexcept { return _needsFullReload; }

protected:
    VersionedApiSetBase(bool useStorageCaching, bool allowCachedDataOnly);

    // The typed steps. The parser and the writer they make run on a worker thread.
    virtual std::function<EntityMap(const std::string&)> CacheParser() const = 0;
    virtual std::function<std::string()> MakeCacheWriter(const EntityMap& snapshot) const = 0;
    virtual std::optional<EntityList> SelectCollection(const Models::StaticDataCollections& freshData) const = 0;
    // Starts the request; the routine's result is the reply as entities of the set's type.
    virtual EntitiesCall CallForEntities(Parameters parameters, PlainHandler callbacks) = 0;
    virtual void RaiseNewEntityObtained(const EntityRef& entity, bool previousEntityExisted) = 0;
    virtual void RaiseEntityDeleted(const EntityRef& entity, bool previousEntityExisted) = 0;
    // An entity of the set's type, or none.
    virtual bool Holds(const Models::VexlingsEntity& entity) const = 0;

    // The one writer of the cache file, made on first use.
    const std::shared_ptr<CacheFileSaver>& Saver();

    // Shared with an update in progress, which stores the server's copy in it.
    std::shared_ptr<EntityMap> _data;

private:
    static Utils::Coroutines::StepSequence<bool> LoadFromCacheRoutine(std::shared_ptr<VersionedApiSetBase> self,
                                                                      bool forceOnlineRefresh);
    static Utils::Coroutines::StepSequence<bool> LoadOnlineDataRoutine(
        std::shared_ptr<VersionedApiSetBase> self, std::shared_ptr<const Models::StaticDataCollections> freshData,
        BoolCallbacks callbacks);
    // Saves the map to its file and, once the save has ended, notes the record count and digest of
    // what it wrote with the row version (the preference Data_CacheDigests); a file read back that
    // disagrees with them is fetched again whole at the next server refresh.
    std::shared_ptr<Utils::Coroutines::ICoroutine<>> SaveCacheFile();
    static Utils::Coroutines::StepSequence<Utils::Coroutines::EmptyArgument> NoteDigestOnceSaved(
        std::weak_ptr<VersionedApiSetBase> weak, std::shared_ptr<Utils::Coroutines::ICoroutine<>> save);
    static Utils::Coroutines::StepSequence<Utils::Coroutines::EmptyArgument> ReloadRoutine(
        std::shared_ptr<VersionedApiSetBase> self, std::int32_t entityId,
        std::shared_ptr<Battlefield::GUI::Callbacks<Utils::Coroutines::EmptyArgument>> callbacks);

    void CheckRequestedType(const Models::Caching::CacheEntityType& requested);
    void Merge(const EntityList& collection);
    // Moves the unreadable cache file out of the way; false when that failed too.
    bool SetAsideCacheFile(const std::string& path);

    bool _useStorageCaching;
    bool _allowCachedDataOnly;
    LoadingStatus _dataStatus = LoadingStatus::NotLoaded;
    int _openSavingDelayers = 0;
    bool _needsFullReload = false;
    std::shared_ptr<CacheFileSaver> _saver;
};

template <class TEntity>
class VersionedApiSet : public VersionedApiSetBase {
public:
    using Entity = std::shared_ptr<TEntity>;

    explicit VersionedApiSet(bool useStorageCaching = true, bool allowCachedDataOnly = false)
        : VersionedApiSetBase(useStorageCaching, allowCachedDataOnly) {}

    // Arguments: the entity and whether the set held its id before.
    vx::Event<Entity, bool> NewEntityObtained;
    vx::Event<Entity, bool> EntityDeleted;

    const Models::Caching::CacheEntityType& EntityType() override { return Models::Caching::CacheEntityType::Of<TEntity>(); }

    // The reply's list for this type; none without a reply, for a type the reply has no list of
    // (news, fortress designs) and for a list the reply leaves out.
    static std::optional<std::vector<Entity>> SelectProperCollection(const Models::StaticDataCollections* freshData);

protected:
    std::function<EntityMap(const std::string&)> CacheParser() const override;
    std::function<std::string()> MakeCacheWriter(const EntityMap& snapshot) const override;
    std::optional<EntityList> SelectCollection(const Models::StaticDataCollections& freshData) const override;
    EntitiesCall CallForEntities(Parameters parameters, PlainHandler callbacks) override;
    void RaiseNewEntityObtained(const EntityRef& entity, bool previousEntityExisted) override;
    void RaiseEntityDeleted(const EntityRef& entity, bool previousEntityExisted) override;
    bool Holds(const Models::VexlingsEntity& entity) const override {
        return dynamic_cast<const TEntity*>(&entity) != nullptr;
    }
};

} // namespace Vexlings::Game::Data
