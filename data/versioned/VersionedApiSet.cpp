/*
 * Keeps the entities of one type in a map by id and moves them between memory, a JSON cache file
 * and the server. LoadFromCache fills the map from the file on a worker; LoadOnlineData then
 * merges the server's changes and writes the file again. The untyped base runs these routines, and
 * the typed template supplies parsing, serialising, requests and events. The flag _needsFullReload
 * joins the two stages: a file that cannot be parsed, or that disagrees with its stored digest,
 * sets it, and the next online load then asks for everything from version 0.
 */
#include "data/versioned/VersionedApiSet.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "backend/ApiConfig.h"
#include "backend/RequestParameters.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "base/errors/Exception.h"
#include "base/codec/Sha256.h"
#include "base/io/TextFile.h"
#include "base/text/Format.h"
#include "runtime/exceptions/EntitiesNotFoundException.h"
#include "data/GameData.h"
#include "data/versioned/CacheFileSaver.h"
#include "data/versioned/RowVersionTracker.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "models/fortress/FortressFull.h"
#include "models/json/Json.h"
#include "models/news/News.h"
#include "models/staticdata/Banner.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/BlockCategory.h"
#include "models/staticdata/ColorSet.h"
#include "models/staticdata/Joint.h"
#include "models/staticdata/Material.h"
#include "models/staticdata/Projectile.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/RuleModifier.h"
#include "models/staticdata/Shot.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/StaticDataCollections.h"
#include "models/staticdata/Weapon.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/routines/Async.h"
#include "utils/extensions/EventExtensions.h"
#include "utils/extensions/RestExtensions.h"
#include "utils/io/FileReader.h"
#include "utils/io/LockProvider.h"
#include "utils/prefs/Prefs.h"

namespace Vexlings::Game::Data {

namespace {

namespace co = Utils::Coroutines;
using Assets::Vexlings::Scripts::Utils::AsyncOperationWrapper;
using Models::Caching::CacheEntityType;
using Models::Caching::EntitiesNotFoundException;

// Added after the whole file name, so Block.cache would become Block.cache.corrupt and CachePath
// no longer leads to it.
constexpr const char* kCorruptSuffix = ".corrupt";

// One piece of work of the set run on a worker: it takes nothing of the set but what the closure
// carries, made on the main thread.
template <class TOut>
class BackgroundWork final : public AsyncOperationWrapper<std::function<TOut()>, TOut> {
public:
    explicit BackgroundWork(std::function<TOut()> work) : AsyncOperationWrapper<std::function<TOut()>, TOut>(std::move(work), true) {}

protected:
    TOut LongRunningSyncProcessing(const std::function<TOut()>& work) override { return work(); }
};

// What reading a cache file found: no file (or none that could be read), or its text, which
// either parsed into the map or did not.
struct CacheRead {
    // True with no parseFailure means that the map is usable, though it may be empty. A
    // readFailure leaves this false, so the file then counts as absent.
    bool found = false;
    std::exception_ptr readFailure;
    std::exception_ptr parseFailure;
    VersionedApiSetBase::EntityMap map;
};

// On a worker: the file read whole under its lock, then decoded and parsed with the lock given back.
CacheRead ReadCache(const std::string& path, const std::function<VersionedApiSetBase::EntityMap(const std::string&)>& parser) {
    // Failures are carried back in the result instead of being thrown, so that the waiting routine
    // can tell an unreadable file from an unparsable one and treat them differently.
    CacheRead read;
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        auto key = Models::LockProvider::GetFileLock(path);
        std::lock_guard guard(key);
        bytes = Assets::Vexlings::Scripts::Utils::file_reader_detail::ReadAllBytesIfPresent(path, false);
    } catch (...) {
        read.readFailure = std::current_exception();
        return read;
    }
    if (!bytes) return read;
    std::string text;
    try {
        text = vx::TextFile::DecodeText(*bytes);
    } catch (...) {
        read.found = true;
        read.parseFailure = std::current_exception();
        return read;
    }
    // An empty file (a byte-order mark at most) holds no text: it counts as no file.
    if (text.empty()) return read;
    read.found = true;
    try {
        read.map = parser(text);
    } catch (...) {
        read.parseFailure = std::current_exception();
    }
    return read;
}

// The record count and digest of a set's map: what its cache file held when it was written. A
// file read back as valid JSON that lost records since (a torn write, a hand edit) gives another.
std::string DigestOf(const VersionedApiSetBase::EntityMap& map) {
    // The map is walked in id order, so equal contents give equal text. Entity 3 at version 17 and
    // entity 8 at version 20 make "3:17;8:20;", and the result is "2 " followed by 24 hex digits.
    // Only ids and row versions go in; the other fields of an entity do not affect it.
    std::string text;
    for (const auto& [id, entity] : map) {
        const auto* versioned = dynamic_cast<const Models::IVersioned*>(entity.get());
        text += vx::Format("{0}:{1};", id, versioned != nullptr ? versioned->RowVersion() : 0);
    }
    const auto digest = vx::Sha256(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex = vx::Format("{0} ", map.size());
    // Twelve bytes of the hash are kept, the high half of each byte first: 0x3A becomes "3a".
    for (std::size_t i = 0; i < 12; ++i) {
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0x0F];
    }
    return hex;
}

// The digests of the cache files as written, kept with the row version in the preferences: one
// "<type>=<count> <digest>" a set, joined by ";".
std::map<std::string, std::string> StoredDigests() {
    std::map<std::string, std::string> digests;
    const std::string text = Utils::Prefs::Get(Utils::PrefString::Data_CacheDigests, "");
    // The last entry has no ";" after it: find then gives npos, min turns that into the text's
    // size, and the following start lies past the end and stops the loop. An entry without "=" is
    // skipped.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string entry = text.substr(start, end - start);
        if (const std::size_t equals = entry.find('='); equals != std::string::npos)
            digests[entry.substr(0, equals)] = entry.substr(equals + 1);
        start = end + 1;
    }
    return digests;
}

// All sets share one preference, so it is read back and rebuilt whole with one entry changed;
// writing only this set's entry would drop the others.
void StoreDigest(const std::string& type, const std::string& digest) {
    auto digests = StoredDigests();
    // Indexing adds an empty entry for a type not yet stored, but only in this local copy. An
    // unchanged digest costs no write.
    if (digests[type] == digest) return;
    digests[type] = digest;
    std::string text;
    for (const auto& [name, value] : digests) text += (text.empty() ? "" : ";") + name + "=" + value;
    Utils::Prefs::Set(Utils::PrefString::Data_CacheDigests, text);
}

// The caller yields the returned operation to wait for it and takes its Result afterwards.
template <class TOut>
std::shared_ptr<BackgroundWork<TOut>> RunInBackground(std::function<TOut()> work) {

    auto operation = std::make_shared<BackgroundWork<TOut>>(std::move(work));
    operation->Start();
    return operation;
}

} // namespace

// --- Save batches ---

VersionedApiSetBase::SavingDelayer::SavingDelayer(std::shared_ptr<VersionedApiSetBase> apiSet) : _apiSet(std::move(apiSet)) {
    // A count and not a flag, because several batches may be open on one set at the same time.
    ++_apiSet->_openSavingDelayers;
}

void VersionedApiSetBase::SavingDelayer::Dispose() {
    // A second Dispose finds no set and does nothing, so the count falls once per batch.
    if (!_apiSet) return;
    auto apiSet = std::move(_apiSet);
    _apiSet = nullptr;
    // The count must fall before PersistUpdatedData, which does nothing while it is above 0. With
    // two batches open, the first Dispose goes from 2 to 1 and writes nothing; the second reaches
    // 0 and writes the changes of both.
    --apiSet->_openSavingDelayers;
    apiSet->PersistUpdatedData();
}

// --- The set ---

VersionedApiSetBase::VersionedApiSetBase(bool useStorageCaching, bool allowCachedDataOnly)
    : _useStorageCaching(useStorageCaching), _allowCachedDataOnly(allowCachedDataOnly) {}

// A null map means that nothing has been loaded or registered yet, which LoadFromCacheRoutine
// relies on. Methods that only read therefore test for it and do not create it.
void VersionedApiSetBase::EnsureInitialized() {
    if (!_data) _data = std::make_shared<EntityMap>();
}

std::string VersionedApiSetBase::CachePath() {
    std::string path = (std::filesystem::path(Engine::Application::persistentDataPath()) / GameData::DATA_CACHE_PATH /
                        (EntityType().Name() + ".cache"))
                           .string();
    // One spelling on all platforms, since this string is also what the file's lock is asked for
    // with.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The set's own type or a base of it is accepted, because each held entity is one of those too. A
// type derived from the set's is refused, since the held entities need not be of it.
void VersionedApiSetBase::CheckRequestedType(const CacheEntityType& requested) {
    if (!EntityType().IsTypeOrDerivedFrom(requested))
        throw vx::InvalidOperationException(vx::Format("You cannot ask for entities of type '{0}' to a Set of type '{1}'.",
                                                       requested.FullName(), EntityType().Name()));
}

// The result follows the order of the ids and repeats duplicates: {5, 9, 5} with only 5 held gives
// entity 5 twice and 9 as missing. Without throwIfNotFound the missing ids are left out, so
// positions in the result need not match those in ids. With it, the exception receives all missing
// ids and not just the first.
VersionedApiSetBase::EntityList VersionedApiSetBase::GetEntities(const CacheEntityType& requested,
                                                                 std::span<const std::int32_t> ids, bool throwIfNotFound) {
    CheckRequestedType(requested);
    EntityList found;
    std::vector<std::int32_t> missing;
    for (std::int32_t id : ids) {
        // With no map this is a default iterator, which must not be compared; the next line tests
        // the map first for that reason.
        const auto entry = _data ? _data->find(id) : EntityMap::iterator();
        if (_data && entry != _data->end()) found.push_back(entry->second);
        else missing.push_back(id);
    }
    if (!missing.empty() && throwIfNotFound) throw EntitiesNotFoundException(EntityType().Type(), missing);
    return found;
}

// The entities come in ascending id order, as the map keeps them. A set that was never loaded is
// treated like an empty one.
VersionedApiSetBase::EntityList VersionedApiSetBase::GetAllEntities(const CacheEntityType& requested, bool throwIfNotFound) {
    CheckRequestedType(requested);
    EntityList all;
    if (_data) {
        all.reserve(_data->size());
        for (const auto& [id, entity] : *_data) all.push_back(entity);
    }
    if (all.empty() && throwIfNotFound) throw EntitiesNotFoundException(EntityType().Type());
    return all;
}

void VersionedApiSetBase::RegisterEntity(const CacheEntityType& declared, std::shared_ptr<Models::VexlingsEntity> newEntity,
                                         bool overwriteExisting) {
    // Both checks come before the map is created, so a refused entity leaves an unloaded set
    // unloaded.
    if (newEntity == nullptr) throw vx::ArgumentNullException("newEntity");
    if (!Holds(*newEntity))
        throw vx::InvalidOperationException(vx::Format("You cannot register entities of type '{0}' in a Set of type '{1}'.",
                                                       declared.Name(), EntityType().Name()));
    EnsureInitialized();
    // Taken now because the pointer is moved into the map below, while the id is still needed as
    // the key and for the message.
    const std::int32_t id = newEntity->Id();
    if (!_data->contains(id) || overwriteExisting) {
        (*_data)[id] = std::move(newEntity);
    } else {
        Engine::Debug::LogError(vx::Format("Unable to register new {0} entity: another one with same Id ({1}) already exists",
                                           declared.Name(), id));
    }
    PersistUpdatedData();
}

// An unknown id changes nothing and asks for no write. EntityDeleted is not raised here; it comes
// only from Merge.
void VersionedApiSetBase::RemoveEntity(std::int32_t entityId) {
    if (!_data || _data->erase(entityId) == 0) return;
    PersistUpdatedData();
}

void VersionedApiSetBase::ClearCache() {
    // A new map instead of emptying the old one: a save in progress shares the old map and goes on
    // with it. The cache file is not touched, and the status below lets a forced LoadFromCache
    // read it again.
    _data = std::make_shared<EntityMap>();
    _dataStatus = LoadingStatus::NotLoaded;
}

// Made at first use and not in the constructor, where neither the virtual EntityType behind
// CachePath nor weak_from_this would work yet.
const std::shared_ptr<CacheFileSaver>& VersionedApiSetBase::Saver() {
    if (!_saver) {
        // The set owns the saver and the saver owns this closure, so a shared pointer here would
        // keep the set alive for good. The closure looks the map up each time it is called, and so
        // finds the current one even after ClearCache; it returns an empty function once the set
        // or its map is gone.
        std::weak_ptr<VersionedApiSetBase> weak = weak_from_this();
        _saver = std::make_shared<CacheFileSaver>(CachePath(), [weak]() -> std::function<std::string()> {
            auto set = weak.lock();
            if (!set || !set->_data) return {};
            return set->MakeCacheWriter(*set->_data);
        });
    }
    return _saver;
}

void VersionedApiSetBase::PersistUpdatedData() {
    // The changes stay in memory until the last open batch is disposed of, which calls this method
    // again.
    if (_openSavingDelayers > 0) return;
    EnsureInitialized();
    SaveCacheFile();
}

// Returns the save so that a caller can wait for the write. The digest is noted by a routine of
// its own, which runs whether or not anyone waits.
std::shared_ptr<co::ICoroutine<>> VersionedApiSetBase::SaveCacheFile() {
    auto save = Saver()->Save();
    std::weak_ptr<VersionedApiSetBase> weak = weak_from_this();
    co::Async::Start(
        [weak, save](co::EmptyArgument, std::shared_ptr<Battlefield::GUI::Callbacks<co::EmptyArgument>>) {
            return NoteDigestOnceSaved(weak, save);
        },
        co::EmptyArgument::Empty, std::shared_ptr<Battlefield::GUI::Callbacks<co::EmptyArgument>>());
    return save;
}

co::StepSequence<co::EmptyArgument> VersionedApiSetBase::NoteDigestOnceSaved(std::weak_ptr<VersionedApiSetBase> weak,
                                                                             std::shared_ptr<co::ICoroutine<>> save) {
    co_yield save;
    // The saver's last pass wrote the map as it stood when the pass began, and any change since
    // would have asked for another pass: the map as it is now is what the file was written with. A
    // write that failed leaves a file that disagrees with this digest, which the next start fetches
    // again whole, as it does a file that lost records. A set still waiting to be fetched whole
    // keeps the digest that says so.
    const auto self = weak.lock();
    if (!self || !self->_data || self->_needsFullReload) co_return;
    StoreDigest(self->EntityType().Name(), DigestOf(*self->_data));
}

std::unique_ptr<VersionedApiSetBase::SavingDelayer> VersionedApiSetBase::BatchMultipleSavings() {
    // The caller holds this object while it makes several changes, and its Dispose brings the
    // single write. The set must be owned by a shared pointer.
    return std::make_unique<SavingDelayer>(shared_from_this());
}

bool VersionedApiSetBase::SetAsideCacheFile(const std::string& path) {
    auto key = Models::LockProvider::GetFileLock(path);
    std::lock_guard guard(key);
    std::error_code error;
    // A failed rename is reported through the error code and not thrown, since the load goes on
    // either way. An earlier file with the suffix is replaced.
    std::filesystem::rename(path, path + kCorruptSuffix, error);
    return !error;
}

// Needs an existing map: LoadOnlineDataRoutine calls EnsureInitialized before it. An entity
// without version information cannot be marked as deleted and is stored as it is.
void VersionedApiSetBase::Merge(const EntityList& collection) {
    for (const EntityRef& entity : collection) {
        if (entity == nullptr) continue;
        const std::int32_t id = entity->Id();
        // Noted before the map changes, because the events below tell listeners whether the entity
        // was known.
        const bool previousEntityExisted = _data->contains(id);
        const auto* versioned = dynamic_cast<const Models::IVersioned*>(entity.get());
        if (versioned != nullptr && versioned->Availability() == Models::EntityAvailability::Deleted) {
            if (previousEntityExisted) _data->erase(id);
            // Raised even for an entity the device never held, with false as the second argument.
            // Listeners get the server's deleted copy, not the one that was in the map.
            RaiseEntityDeleted(entity, previousEntityExisted);
        } else {
            // The server's copy always replaces the device's, whatever the row versions say.
            (*_data)[id] = entity;
            RaiseNewEntityObtained(entity, previousEntityExisted);
        }
    }
}

co::StepSequence<bool> VersionedApiSetBase::LoadFromCache(bool forceOnlineRefresh, BoolCallbacks /*callbacks*/) {
    // The routine receives a shared pointer to the set, which keeps it alive while the routine is
    // suspended.
    return LoadFromCacheRoutine(shared_from_this(), forceOnlineRefresh);
}

co::StepSequence<bool> VersionedApiSetBase::LoadFromCacheRoutine(std::shared_ptr<VersionedApiSetBase> self,
                                                                 bool forceOnlineRefresh) {
    // A map already held answers at once: no file is read and DataLoaded is not raised.
    if (self->_data && !forceOnlineRefresh) {
        co_yield self->HoldsAnyEntity();
        co_return;
    }
    // Only a set that has loaded nothing reads its file; otherwise a forced refresh would put the
    // file's older records over those in memory.
    if (self->_useStorageCaching && self->_dataStatus == LoadingStatus::NotLoaded) {
        const std::string path = self->CachePath();
        const std::string name = self->EntityType().Name();
        // Read and parsed in one piece of work, so the set waits for the workers once.
        auto read = RunInBackground<CacheRead>([path, parser = self->CacheParser()] { return ReadCache(path, parser); });
        co_yield read;
        const CacheRead outcome = read->Result();
        // A read failure leaves found false, so the warning and the request to clear the cache
        // follow as for a file that does not exist.
        if (outcome.readFailure) Engine::Debug::LogException(outcome.readFailure);
        if (!outcome.found) {
            Engine::Debug::LogWarning(vx::Format("Unable to load {0} from cache. Path: {1}", name, path));
            GameData::AskForCacheClear();
        } else if (outcome.parseFailure) {
            // Only this file is at fault: it is kept aside for a look and this set alone is
            // loaded again from the server; the other files and the row version stay.
            const bool setAside = self->SetAsideCacheFile(path);
            self->_needsFullReload = true;
            // The status stays NotLoaded on this path, so the online stage also writes a new file
            // in place of the faulty one.
            self->_data.reset();
            Engine::Debug::LogException(vx::Exception(
                "Unable to load from cache. Clearing it. Details: " + vx::ExceptionMessage(outcome.parseFailure),
                outcome.parseFailure));
            Engine::Debug::LogWarning(vx::Format("Unable to load {0} from cache: {1} and the data is loaded again from the server",
                                                 name,
                                                 setAside ? "the file is set aside as " + path + kCorruptSuffix
                                                          : "the file cannot be set aside"));
        } else {
            self->_data = std::make_shared<EntityMap>(std::move(outcome.map));
            self->_dataStatus = LoadingStatus::LoadedFromCacheOnly;
            // Only changes since the stored row version are asked for: a file that lost records
            // would never get them back. Its records stay in use, and the next server refresh
            // fetches the whole set.
            const auto digests = StoredDigests();
            // A set with no stored digest has nothing to compare with, and its file is accepted as
            // it is.
            const auto stored = digests.find(name);
            if (const std::string found = DigestOf(*self->_data); stored != digests.end() && stored->second != found) {
                self->_needsFullReload = true;
                Engine::Debug::LogWarning(vx::Format("The {0} cache file holds what its digest does not say (found {1}, "
                                                     "written {2}): the whole set is loaded again from the server",
                                                     name, found, stored->second));
            }
        }
    }
    // After a missing or faulty file, or without storage caching, there may be no map yet.
    // Listeners of DataLoaded and the result below get an empty one instead.
    self->EnsureInitialized();
    Utils::ExtensionMethods::SafeInvoke<IPreloadedCachedSet*>(self->DataLoaded, self.get());
    co_yield self->HoldsAnyEntity();
}

co::StepSequence<bool> VersionedApiSetBase::LoadOnlineData(std::shared_ptr<const Models::StaticDataCollections> freshData,
                                                           BoolCallbacks callbacks) {
    return LoadOnlineDataRoutine(shared_from_this(), std::move(freshData), std::move(callbacks));
}

co::StepSequence<bool> VersionedApiSetBase::LoadOnlineDataRoutine(std::shared_ptr<VersionedApiSetBase> self,
                                                                  std::shared_ptr<const Models::StaticDataCollections> freshData,
                                                                  BoolCallbacks callbacks) {
    self->EnsureInitialized();
    const std::string name = self->EntityType().Name();
    // Copied now because a successful fetch clears the member, while the decision to write the
    // file further down still needs the value it had at the start.
    const bool fullReload = self->_needsFullReload;
    // Also taken early, since the status is overwritten before the file decision.
    const bool hadNoCacheFile = self->_dataStatus == LoadingStatus::NotLoaded;
    // No value means that nothing was obtained; an empty list means that there were no changes.
    // Only the first of these leads to a request of the set's own.
    std::optional<EntityList> collection;
    // On a full reload the data handed in is passed over, as the set then has to ask for itself
    // from version 0.
    if (freshData && !fullReload) collection = self->SelectCollection(*freshData);
    if (fullReload || (!collection && GameData::TryToGetFreshDataOnline())) {
        // A set whose file was unreadable asks for everything it should hold.
        const std::int64_t version = fullReload ? 0 : RowVersionTracker::MaxVersionLocal();
        auto call = self->CallForEntities(
            std::make_shared<ApiProxy::RequestParameters>(ApiProxy::ApiConfig::Urls::AllVersionedEntitiesRetrieval(), name,
                                                          version),
            callbacks);
        co_yield call;
        // Looked at before Result is taken, so that a failed request can be survived by a set that
        // may run on cached data.
        if (const std::exception_ptr failure = call->Exception()) {
            Engine::Debug::LogException(vx::Exception(
                vx::Format("Unable to retrieve fresh data from server for {0} entities.\nEXCEPTION: {1}", name,
                           vx::ExceptionMessage(failure)),
                failure));
            // Going on needs both the permission and something loaded from the file.
            // _needsFullReload is left as it was, so a full reload that failed is tried again at
            // the next online load.
            if (!(self->_allowCachedDataOnly && self->_dataStatus != LoadingStatus::NotLoaded)) std::rethrow_exception(failure);
        } else {
            collection = call->Result();
            self->_needsFullReload = false;
        }
    }
    if (collection) {
        Engine::Debug::Log(vx::Format("Obtained {0} new {1} from server.", collection->size(), name));
        self->Merge(*collection);
    }
    self->_dataStatus = LoadingStatus::FullyLoaded;
    // A set that had no file writes one even when there is nothing to merge, so that the next start
    // finds every file and has no reason to clear the others.
    // So does a set fetched whole again, so that its file and digest agree once more.
    if ((collection && (!collection->empty() || fullReload)) || hadNoCacheFile) {
        // Waited for, so DataLoaded and the result of this stage come after the save has ended.
        auto save = self->SaveCacheFile();
        co_yield save;
    }
    Utils::ExtensionMethods::SafeInvoke<IPreloadedCachedSet*>(self->DataLoaded, self.get());
    co_yield self->HoldsAnyEntity();
}

// Returns at once; the request and the replacement happen in the routine, which holds the set by a
// shared pointer until it ends.
void VersionedApiSetBase::ReloadFromServer(std::int32_t entityId, PlainHandler callbacks) {
    auto self = shared_from_this();
    co::Async::Start(
        [self, entityId](co::EmptyArgument, std::shared_ptr<Battlefield::GUI::Callbacks<co::EmptyArgument>> handler) {
            return ReloadRoutine(self, entityId, std::move(handler));
        },
        co::EmptyArgument::Empty, Utils::CallbacksExtensions::WrapNew<co::EmptyArgument>(callbacks));
}

co::StepSequence<co::EmptyArgument> VersionedApiSetBase::ReloadRoutine(
    std::shared_ptr<VersionedApiSetBase> self, std::int32_t entityId,
    std::shared_ptr<Battlefield::GUI::Callbacks<co::EmptyArgument>> callbacks) {
    const std::string name = self->EntityType().Name();
    auto call = self->CallForEntities(std::make_shared<ApiProxy::RequestParametersWithData>(
                                          ApiProxy::ApiConfig::Urls::SelectedEntitiesRetrieval(),
                                          std::vector<std::int32_t>{entityId}, name),
                                      callbacks);
    co_yield call;
    const EntityList reply = call->Result();
    // One element that is not null is required. A reply of a single null has size 1 but count 0
    // and is refused, which is what allows front() to be dereferenced below.
    const std::size_t count = std::count_if(reply.begin(), reply.end(), [](const EntityRef& e) { return e != nullptr; });
    if (reply.size() != 1 || count != 1)
        throw vx::InvalidOperationException(
            vx::Format("ReloadFromServer returned {0} '{1}' entities for ID {2}", reply.size(), name, entityId));
    // One entity, but of another id, would overwrite the wrong slot.
    if (reply.front()->Id() != entityId)
        throw vx::InvalidOperationException(vx::Format("ReloadFromServer returned '{0}' entity {1} for ID {2}", name,
                                                       reply.front()->Id(), entityId));
    // Overwriting is the purpose here: without it, an entity already held would stay and an error
    // be logged. This also asks for the cache file to be written, but raises neither of the entity
    // events.
    self->RegisterEntity(self->EntityType(), reply.front(), true);
}

// --- The typed steps ---

template <class TEntity>
std::optional<std::vector<std::shared_ptr<TEntity>>> VersionedApiSet<TEntity>::SelectProperCollection(
    const Models::StaticDataCollections* freshData) {
    using namespace Models;
    if (freshData == nullptr) return std::nullopt;
    // Chosen at compile time, so each instantiation keeps a single return. A type without a branch
    // gets no value, which makes LoadOnlineDataRoutine turn to the server instead of taking the
    // shared data.
    if constexpr (std::is_same_v<TEntity, Banner>) return freshData->Banners;
    else if constexpr (std::is_same_v<TEntity, Block>) return freshData->Blocks;
    else if constexpr (std::is_same_v<TEntity, BlockCategory>) return freshData->BlockCategories;
    else if constexpr (std::is_same_v<TEntity, ColorSet>) return freshData->ColorSets;
    else if constexpr (std::is_same_v<TEntity, Joint>) return freshData->Joints;
    else if constexpr (std::is_same_v<TEntity, Material>) return freshData->Materials;
    else if constexpr (std::is_same_v<TEntity, Projectile>) return freshData->Projectiles;
    else if constexpr (std::is_same_v<TEntity, Race>) return freshData->Races;
    else if constexpr (std::is_same_v<TEntity, RuleModifier>) return freshData->RuleModifiers;
    else if constexpr (std::is_same_v<TEntity, Shot>) return freshData->Shots;
    else if constexpr (std::is_same_v<TEntity, Skin>) return freshData->Skins;
    else if constexpr (std::is_same_v<TEntity, Weapon>) return freshData->Weapons;
    // News and fortress designs always fetch their own changes.
    else return std::nullopt;
}

template <class TEntity>
std::function<VersionedApiSetBase::EntityMap(const std::string&)> VersionedApiSet<TEntity>::CacheParser() const {
    // Captures nothing of the set, so it can run on a worker while the set is in use. Null records
    // are dropped: {"3": {...}, "7": null} yields entity 3 alone, and later code may dereference
    // what it finds. The hint at the end fits because the parsed map is already in id order.
    return [](const std::string& text) {
        auto typed = Models::Extensions::ParseJson<std::map<std::int32_t, std::shared_ptr<TEntity>>>(text);
        EntityMap map;
        for (auto& [id, entity] : typed)
            if (entity) map.emplace_hint(map.end(), id, std::move(entity));
        return map;
    };
}

template <class TEntity>
std::function<std::string()> VersionedApiSet<TEntity>::MakeCacheWriter(const EntityMap& snapshot) const {
    // The pointers are copied when this is called, so entities added to or removed from the set
    // later do not disturb the serialising. The entities themselves are shared and not copied: one
    // changed before the text is made goes to the file as changed.
    auto typed = std::make_shared<std::map<std::int32_t, std::shared_ptr<TEntity>>>();
    for (const auto& [id, entity] : snapshot) typed->emplace_hint(typed->end(), id, std::static_pointer_cast<TEntity>(entity));
    return [typed] { return Models::Extensions::ToJson(*typed); };
}

template <class TEntity>
std::optional<VersionedApiSetBase::EntityList> VersionedApiSet<TEntity>::SelectCollection(
    const Models::StaticDataCollections& freshData) const {
    // The missing value is passed on as such and not turned into an empty list, which would read
    // as "no changes" and keep the set from asking the server.
    auto typed = SelectProperCollection(&freshData);
    if (!typed) return std::nullopt;
    return EntityList(typed->begin(), typed->end());
}

template <class TEntity>
VersionedApiSetBase::EntitiesCall VersionedApiSet<TEntity>::CallForEntities(Parameters parameters, PlainHandler callbacks) {
    using Reply = std::vector<std::shared_ptr<TEntity>>;
    auto method = [](Parameters request, std::shared_ptr<Battlefield::GUI::Callbacks<EntityList>> handler)
        -> co::StepSequence<EntityList> {
        // This inner lambda is the coroutine. It takes its data as parameters, which are kept in
        // the coroutine's frame; captures would belong to the lambda object, which is gone after
        // the call.
        return [](Parameters request, std::shared_ptr<Battlefield::GUI::Callbacks<EntityList>> handler)
                   -> co::StepSequence<EntityList> {
            auto call = Utils::ExtensionMethods::CallAsync<Reply>(std::move(request), handler);
            co_yield call;
            const Reply reply = call->Result();
            // Turns the typed list into one of base pointers, the form that the untyped routines
            // work with.
            co_yield EntityList(reply.begin(), reply.end());
        }(std::move(request), std::move(handler));
    };
    return co::Async::Start(std::move(method), std::move(parameters), Utils::CallbacksExtensions::WrapNew<EntityList>(callbacks));
}

// The cast is unchecked: it relies on the base passing on only entities that came from this set's
// own typed collection or request.
template <class TEntity>
void VersionedApiSet<TEntity>::RaiseNewEntityObtained(const EntityRef& entity, bool previousEntityExisted) {
    Utils::ExtensionMethods::SafeInvoke<Entity, bool>(NewEntityObtained, std::static_pointer_cast<TEntity>(entity),
                                                      previousEntityExisted);
}

template <class TEntity>
void VersionedApiSet<TEntity>::RaiseEntityDeleted(const EntityRef& entity, bool previousEntityExisted) {
    Utils::ExtensionMethods::SafeInvoke<Entity, bool>(EntityDeleted, std::static_pointer_cast<TEntity>(entity),
                                                      previousEntityExisted);
}

// The template's members are defined in this source file, so a new entity type needs its line here
// in order to link. If its data arrives with the shared collections, it needs a branch in
// SelectProperCollection too.
template class VersionedApiSet<Models::Banner>;
template class VersionedApiSet<Models::Block>;
template class VersionedApiSet<Models::BlockCategory>;
template class VersionedApiSet<Models::ColorSet>;
template class VersionedApiSet<Models::FortressFull>;
template class VersionedApiSet<Models::Joint>;
template class VersionedApiSet<Models::Material>;
template class VersionedApiSet<Models::News>;
template class VersionedApiSet<Models::Projectile>;
template class VersionedApiSet<Models::Race>;
template class VersionedApiSet<Models::RuleModifier>;
template class VersionedApiSet<Models::Shot>;
template class VersionedApiSet<Models::Skin>;
template class VersionedApiSet<Models::Weapon>;

} // namespace Vexlings::Game::Data
