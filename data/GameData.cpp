/*
 * Loads the game's static data in two stages, from the device's cache files and from the server,
 * and keeps the opponents, matches and missions of the player. LoadInitialData lets one load run
 * at a time and picks CacheLoad, which builds the sets and fills the Cache registry, or
 * ServerLoad, which runs DeltaLoad to bring those sets up to date by row version. Progress and
 * outcome are announced as events. The loads are coroutines that hold the service by ObjectRef and
 * check that it is still alive after waiting.
 */
#include "data/GameData.h"

#include <algorithm>
#include <any>
#include <filesystem>

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParameters.h"
#include "backend/RestClient.h"
#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "data/Cache.h"
#include "data/StaticDataRetrievalException.h"
#include "data/ondemand/AsyncCachedApiSet.h"
#include "data/versioned/RowVersionTracker.h"
#include "data/versioned/UpdateableVersionedApiSet.h"
#include "data/versioned/VersionedApiSet.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "runtime/ValueHelpers.h"
#include "models/economy/SpecialOffer.h"
#include "models/fortress/FortressFull.h"
#include "models/json/JsonSettings.h"
#include "models/match/Match.h"
#include "models/match/PendingMatch.h"
#include "models/match/RecentMatch.h"
#include "models/missions/Mission.h"
#include "models/news/News.h"
#include "models/player/Player.h"
#include "models/player/PlayerChangesOnMainThread.h"
#include "models/player/PlayerDeserializer.h"
#include "models/player/PlayerFull.h"
#include "models/player/PlayerIdentityMap.h"
#include "models/player/PlayerStatusUpdate.h"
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
#include "runtime/routines/ParallelExecution.h"
#include "utils/extensions/EventExtensions.h"
#include "utils/extensions/RestExtensions.h"
#include "utils/prefs/Prefs.h"

namespace Vexlings::Game::Data {

namespace {

namespace co = Utils::Coroutines;
using ApiProxy::ApiConfig;
using ApiProxy::AuthenticationManager;
using Models::Caching::Cache;
using Models::Caching::ICachedSet;
using Utils::ExtensionMethods::SafeInvoke;
using Fresh = std::shared_ptr<const Models::StaticDataCollections>;

// Whether the sets ask the server for their changes; false again at each engine run.
bool& FreshDataFlag() {
    // The hook is registered once, at the first call: the comma expression runs AddResetHook and
    // yields true, and a static is initialised a single time. The public getter and setter share
    // the flag through the returned reference.
    static bool flag = false;
    static const bool resetHooked = (Engine::Loop::AddResetHook([] { flag = false; }), true);
    (void)resetHooked;
    return flag;
}

// The opponents set as the JSON reader's identity map: every player read resolves to the one
// object of its id, looked up and added in one step under the set's lock.
class OpponentsIdentityMap final : public IPlayerIdentityMap {
public:
    explicit OpponentsIdentityMap(std::shared_ptr<AsyncCachedApiSet<Models::Player>> opponents)
        : _opponents(std::move(opponents)) {}

    std::shared_ptr<Models::Player> EnsureOnlyOneInstanceExists(const std::shared_ptr<Models::Player>& received) override {
        // The kept player is read by the main thread: the merge happens there.
        auto held = _opponents->AddOrMerge(received, nullptr);
        if (held != received) PlayerChangesOnMainThread::Merge(held, received);
        return held;
    }
    std::vector<std::shared_ptr<Models::Player>> Players() const override { return _opponents->GetFromCacheOnly(); }

private:
    std::shared_ptr<AsyncCachedApiSet<Models::Player>> _opponents;
};

// Clears the running load when the routine ends in any way (a failure included); the steps that
// announce an end clear it themselves first, so that a subscriber may start the next load.
struct RunningLoadGuard {
    vx::ObjectRef<GameData> owner;
    // The number keeps an ended load from clearing its successor. If load 1 announces its end and
    // a subscriber starts load 2, the guard of load 1 calls clear with 1, which no longer equals
    // _loadNumber, and load 2 stays registered.
    std::uint64_t loadNumber;
    std::function<void(GameData&, std::uint64_t)> clear;
    ~RunningLoadGuard() {
        if (owner.alive()) clear(*owner, loadNumber);
    }
};

std::string ConditionsText(const Models::Mission& mission) {
    std::string text;
    for (const auto& condition : mission.Conditions) {
        if (!text.empty()) text += ", ";
        text += vx::Format("{0}", condition.Condition());
    }
    return text;
}

template <class T>
std::shared_ptr<ICachedSet> MakeSet(bool useCache) {
    return std::make_shared<VersionedApiSet<T>>(useCache, false);
}
template <class T>
std::shared_ptr<ICachedSet> MakeUpdateableSet(bool useCache) {
    return std::make_shared<UpdateableVersionedApiSet<T>>(useCache, false);
}

} // namespace

// The pending and recent match sets take a function as their last argument, so ApiConfig::Urls is
// read when that function is called, not while this service is constructed.
GameData::GameData()
    : _opponents(std::make_shared<AsyncCachedApiSet<Models::Player>>(true)),
      _matches(std::make_shared<AsyncCachedApiSet<Models::Match>>(true)),
      _pendingMatches(std::make_shared<AsyncCachedApiSet<Models::PendingMatch>>(
          true, AsyncCachedApiSet<Models::PendingMatch>::Endpoint(),
          [] () -> const ApiProxy::ApiEndpoint& { return ApiConfig::Urls::MatchGetPending(); })),
      _recentMatches(std::make_shared<AsyncCachedApiSet<Models::RecentMatch>>(
          true, AsyncCachedApiSet<Models::RecentMatch>::Endpoint(),
          [] () -> const ApiProxy::ApiEndpoint& { return ApiConfig::Urls::MatchGetRecent(); })),
      _activeMissions(std::make_shared<AsyncCachedApiSet<Models::Mission>>(true)) {}

GameData::~GameData() = default;

// From here on the shared JSON reader resolves players through _opponents, and its map holds a
// share in that set until HandleOnDestroy puts another map in its place.
void GameData::InitializeOnAwake() {
    Models::Extensions::JsonSettings::SharedPlayerDeserializer().SetIdentityMap(
        std::make_shared<OpponentsIdentityMap>(_opponents));
}

void GameData::HandleOnDestroy() {
    // The players of this log-in are forgotten with it.
    Models::Extensions::JsonSettings::SharedPlayerDeserializer().SetIdentityMap(std::make_shared<PlayerIdentityMap>());
}

// --- Static entry points ---

Cache& GameData::StaticGameData() { return Cache::Manager(); }

bool GameData::TryToGetFreshDataOnline() { return FreshDataFlag(); }

void GameData::SetTryToGetFreshDataOnline(bool value) { FreshDataFlag() = value; }

// Looks only at opponents already held and sends no request. Null means either an id that is not
// held or, after a logged error, that no service exists.
std::shared_ptr<Models::Player> GameData::GetOpponent(std::int32_t id) {
    if (!IsCurrentlyInstanced()) {
        Engine::Debug::LogError("Cannot ask for Opponent data: GameData is not currently instanced");
        return nullptr;
    }
    return Singleton()->Opponents().GetFromCacheOnly(id);
}

std::vector<std::shared_ptr<Models::Player>> GameData::Friends() {
    std::vector<std::shared_ptr<Models::Player>> friends;
    if (!IsCurrentlyInstanced()) {
        Engine::Debug::LogError("Cannot obtain friends list since GameData is not initialized yet");
        return friends;
    }
    // The comparison goes by the enum's underlying numbers: every status numbered above
    // NotRequested counts as a friend, so renumbering FriendshipStatus changes this list.
    for (const auto& player : Singleton()->Opponents().GetFromCacheOnly())
        if (player && vx::ToUnderlying(player->Friendship()) > vx::ToUnderlying(Models::FriendshipStatus::NotRequested))
            friends.push_back(player);
    return friends;
}

void GameData::GetFriend(std::int32_t friendId, Handler<std::shared_ptr<Models::Player>> callbacks) {
    Utils::ExtensionMethods::CallAsync<std::shared_ptr<Models::Player>>(
        std::make_shared<ApiProxy::RequestParameters>(ApiConfig::Urls::FriendDetails(), friendId), std::move(callbacks));
}

// Only marks the wish: CacheLoad deletes the files later, once the sets have been read. Without an
// instance nothing is remembered.
void GameData::AskForCacheClear() {
    if (IsCurrentlyInstanced()) Singleton()->_needToClearCache = true;
}

void GameData::ClearStorageCache(bool clearLoadedManagerAsWell) {
    // The row version goes with the files: DeltaLoad compares the local version with the server's,
    // and a number that outlived its files could make it find nothing to fetch.
    RowVersionTracker::ResetRowVersion();
    const std::filesystem::path folder = std::filesystem::path(Engine::Application::persistentDataPath()) / DATA_CACHE_PATH;
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        // Only files directly in the folder that end in .cache are removed. Each removal has its
        // own error, so one file that cannot be deleted is logged and the rest still go.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path().extension() != ".cache") continue;
            std::error_code removal;
            std::filesystem::remove(entry.path(), removal);
            if (removal) Engine::Debug::LogWarning(vx::Format("Unable to delete {0}: {1}", entry.path().string(), removal.message()));
        }
    }
    if (clearLoadedManagerAsWell) Cache::Clear();
}

// --- Loads ---

void GameData::SetLoadingProgress(float progress, std::string cause) {
    _currentLoadingProgress = std::clamp(progress, 0.0f, 1.0f);
    SafeInvoke<float, std::string>(StaticDataLoadingProgress, _currentLoadingProgress, std::move(cause));
}

void GameData::ClearRunningLoad(std::uint64_t loadNumber) {
    if (_loadNumber == loadNumber) _isLoading.reset();
}

void GameData::ReleaseReferences() {
    Utils::SingletonBehaviour<GameData>::ReleaseReferences();
    _isLoading.reset();
    if (_news) _news->NewEntityObtained.Remove(_newsHandler);
    _newsHandler = {};
}

GameData::LoadRoutine GameData::LoadInitialData(DataLoadingSource loadingSource, bool forceOnlineRefresh,
                                                Handler<bool> callbacks) {
    // A call during a load starts nothing: it raises StaticDataLoadingStart again and returns the
    // running routine, and its own source, force flag and callbacks are not used.
    if (_isLoading) {
        Engine::Debug::Log("Data is already loading..");
        SafeInvoke(StaticDataLoadingStart);
        return _isLoading;
    }
    const std::uint64_t loadNumber = ++_loadNumber;
    vx::ObjectRef<GameData> self(this);
    if (callbacks) {
        // Added to the caller's own callbacks before the routine receives them, so this handler
        // exists only for loads that were given callbacks. The load is cleared first, which lets a
        // subscriber to the error start another at once.
        callbacks->AddFailureHandler([self, loadNumber](std::string, std::exception_ptr e) {
            if (!self.alive()) return;
            self->ClearRunningLoad(loadNumber);
            SafeInvoke<std::exception_ptr>(self->StaticDataLoadingError, e);
        });
    }
    co::CoroutineMethod<bool, bool> method;
    switch (loadingSource) {
    case DataLoadingSource::FromCache:
        // CacheLoad is not given the handler. ServerLoad is, since it passes it on to the missions
        // request and lets its presence decide whether a failed delta is rethrown.
        method = [self, loadNumber](bool force, Handler<bool>) { return CacheLoad(self, loadNumber, force); };
        break;
    case DataLoadingSource::FromApi:
        method = [self, loadNumber](bool force, Handler<bool> handler) { return ServerLoad(self, loadNumber, force, std::move(handler)); };
        break;
    default: throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(loadingSource);
    }
    auto routine = std::make_shared<co::Coroutine<bool, bool>>(std::move(method), std::move(callbacks),
                                                               co::SchedulerSegment::FrameUpdate);
    // Stored before Start, so that a routine whose first steps run inside Start already finds
    // itself registered and can clear the entry. The local pointer is returned because _isLoading
    // may be empty by then.
    _isLoading = routine;
    routine->Start(forceOnlineRefresh);
    return routine;
}

// Builds new sets without loading or registering them; the caller does both. News is made apart
// from the rest because its concrete type is needed for NewEntityObtained here and for the special
// offers later.
std::vector<std::shared_ptr<ICachedSet>> GameData::InitializeNewApiSets(bool useCache) {
    using namespace Models;
    auto news = std::make_shared<VersionedApiSet<Models::News>>(useCache, false);
    vx::ObjectRef<GameData> self(this);
    // The set lives on in the Cache registry after this service: the handler that holds the
    // service goes when the service does (ReleaseReferences), or the two would keep each other.
    if (_news) _news->NewEntityObtained.Remove(_newsHandler);
    _newsHandler = [self](std::shared_ptr<Models::News> item, bool previousEntityExisted) {
        if (self.alive()) self->HandleUnreadNews(std::move(item), previousEntityExisted);
    };
    news->NewEntityObtained.Add(_newsHandler);
    _news = news;
    return {
        MakeUpdateableSet<Banner>(useCache),  MakeUpdateableSet<Block>(useCache),    MakeSet<BlockCategory>(useCache),
        MakeUpdateableSet<ColorSet>(useCache), MakeUpdateableSet<FortressFull>(useCache), MakeUpdateableSet<Joint>(useCache),
        MakeUpdateableSet<Material>(useCache), news,                                  MakeSet<Projectile>(useCache),
        MakeSet<Race>(useCache),               MakeSet<RuleModifier>(useCache),       MakeSet<Shot>(useCache),
        MakeSet<Skin>(useCache),               MakeSet<Weapon>(useCache),
    };
}

co::StepSequence<bool> GameData::CacheLoad(vx::ObjectRef<GameData> self, std::uint64_t loadNumber, bool forceOnlineRefresh) {
    // Part of the coroutine frame, so its destructor also runs when the routine is dropped while
    // suspended at a co_yield. The service may be destroyed between two steps, hence the alive
    // check before self is used again after a wait.
    RunningLoadGuard guard{self, loadNumber, [](GameData& data, std::uint64_t number) { data.ClearRunningLoad(number); }};
    if (AuthenticationManager::ManuallyLoggedOut()) {
        // The files went with the log-out: the next server load builds the registry anew.
        self->_staticDataStatus = LoadingStatus::LoadedFromCacheOnly;
        self->ClearRunningLoad(loadNumber);
        SafeInvoke(self->CachedStaticDataLoaded);
        co_yield co::NextStep{};
        co_return;
    }

    // A new version of the game drops what the old one stored. A first run stores nothing to drop:
    // it looks for files like any other start, so the missing ones are told and cleared.
    const std::int64_t runningVersion = AuthenticationManager::RunningGameVersion();
    const std::int64_t lastRunVersion = AuthenticationManager::LastRunVersion();
    // Stored 0 and running 12 is a first run and no update; 11 and 12 is an update, and so is 13
    // and 12, since any difference counts.
    const bool justUpdated = lastRunVersion != 0 && lastRunVersion != runningVersion;
    if (justUpdated) RowVersionTracker::ResetRowVersion();

    if (self->_staticDataStatus != LoadingStatus::NotLoaded && !forceOnlineRefresh) {
        co_yield co::NextStep{};
        if (!self.alive()) co_return;
        self->ClearRunningLoad(loadNumber);
        SafeInvoke(self->CachedStaticDataLoaded);
        co_return;
    }
    if (justUpdated) ClearStorageCache(true);

    const bool useCache = !justUpdated && !forceOnlineRefresh;
    const std::vector<std::shared_ptr<ICachedSet>> sets = self->InitializeNewApiSets(useCache);
    auto parallel = std::make_shared<co::ParallelExecution<bool, bool>>(0.1f);
    for (const auto& set : sets) {
        auto preloaded = std::dynamic_pointer_cast<IPreloadedCachedSet>(set);
        parallel->Add([preloaded](bool force, Handler<bool> callbacks) { return preloaded->LoadFromCache(force, std::move(callbacks)); },
                      forceOnlineRefresh, nullptr);
    }
    auto run = co::Async::Start([parallel](std::any argument, Handler<bool> callbacks) { return parallel->Execute(argument, callbacks); },
                                std::any(), Handler<bool>());
    co_yield run;
    if (const std::exception_ptr failure = run->Exception()) std::rethrow_exception(failure);
    if (!self.alive()) co_return;

    self->_needToClearCache = self->_needToClearCache || forceOnlineRefresh;
    Cache::Initialize({}, sets, true);
    // The files are deleted only after the sets have been loaded, and false spares the registry
    // filled just above. A forced refresh takes this path too, through the flag.
    if (self->_needToClearCache) ClearStorageCache(false);
    co_yield co::NextStep{};
    if (!self.alive()) co_return;

    self->ClearRunningLoad(loadNumber);
    // Written only when the load has come this far. If it failed or was abandoned earlier, the old
    // number is still stored and the next start recognises the update again.
    if (lastRunVersion != runningVersion) Utils::Prefs::Set(Utils::PrefLong::LastRunVersion, runningVersion);
    self->_staticDataStatus = LoadingStatus::LoadedFromCacheOnly;
    SafeInvoke(self->CachedStaticDataLoaded);
    co_yield true;
}

co::StepSequence<bool> GameData::ServerLoad(vx::ObjectRef<GameData> self, std::uint64_t loadNumber, bool forceOnlineRefresh,
                                            Handler<bool> callbacks) {
    RunningLoadGuard guard{self, loadNumber, [](GameData& data, std::uint64_t number) { data.ClearRunningLoad(number); }};
    co_yield co::NextStep{};
    if (!self.alive()) co_return;
    // A forced refresh passes this check. Otherwise a fully loaded service ends here, raising
    // neither StaticDataLoadingStart nor StaticDataLoaded.
    if (self->_staticDataStatus == LoadingStatus::FullyLoaded && !forceOnlineRefresh) {
        co_yield co::NextStep{};
        if (!self.alive()) co_return;
        self->ClearRunningLoad(loadNumber);
        Engine::Debug::Log("Data already fully loaded, no need to refresh.");
        co_return;
    }

    SafeInvoke(self->StaticDataLoadingStart);
    const auto player = AuthenticationManager::LoggedInPlayer();
    self->SetLoadingProgress(0.4f, (player && player->Name() ? *player->Name() : std::string()) + " logged in");
    // Neither of these two requests is awaited. Each adds 0.07 to the progress, so 0.4 becomes
    // 0.54 when both have reported; missions that answer after the load is over add nothing.
    self->LoadActiveMissions(callbacks);
    self->RefreshFriendStatus(nullptr, false);
    // Run as a routine of its own with an empty outer handler, so that a failure is kept in delta
    // instead of ending this load, and the steps below still run.
    auto delta = co::Async::Start(
        [self, forceOnlineRefresh](bool, Handler<bool> handler) { return DeltaLoad(self, forceOnlineRefresh, std::move(handler)); },
        false, Handler<bool>());
    co_yield delta;
    if (!self.alive()) co_return;

    self->ClearRunningLoad(loadNumber);
    // The offers join the news before StaticDataLoaded, so subscribers find them there. The event
    // is raised even if the delta failed, because the failure is looked at only afterwards.
    self->AddSpecialOffersAsNews();
    SafeInvoke(self->StaticDataLoaded);
    if (const std::exception_ptr failure = delta->Exception()) {
        Engine::Debug::LogWarning(vx::Format("The static data could not be brought up to date ({0}): the data held on the "
                                             "device stays in use",
                                             vx::ExceptionMessage(failure)));
        // A caller that listens for the outcome, or forced the refresh, asked for fresh data and
        // hears of the failure; any other load goes on with the data of the device.
        if (callbacks || forceOnlineRefresh) std::rethrow_exception(failure);
        co_yield false;
        co_return;
    }
    co_yield true;
}

co::StepSequence<bool> GameData::DeltaLoad(vx::ObjectRef<GameData> self, bool forceOnlineRefresh, Handler<bool> callbacks) {
    const auto player = AuthenticationManager::LoggedInPlayer();
    const std::int64_t localVersion = RowVersionTracker::MaxVersionLocal();
    // Without a logged-in player the versions count as equal, and only a forced refresh fetches.
    // Local 40 and server 42 turn the flag on, 40 and 40 leave it off. The test is for inequality,
    // so a server number below the local one fetches too.
    const std::int64_t serverVersion = player ? player->StaticDataVersionAvailable : localVersion;
    SetTryToGetFreshDataOnline(serverVersion != localVersion || forceOnlineRefresh);

    std::shared_ptr<Models::StaticDataCollections> fresh;
    if (!TryToGetFreshDataOnline()) {
        Engine::Debug::Log("Data is already up-to-date.");
        // When this does not hold, control falls to the common part below with the flag off and
        // nothing fetched: the registry is built there if need be, and the sets get an empty
        // collection.
        if (self->_staticDataStatus != LoadingStatus::NotLoaded && Cache::IsInitialized()) {
            self->SetLoadingProgress(std::max(self->_currentLoadingProgress, 0.6f), "Data already up to date");
            SafeInvoke(self->StaticDataLoaded);
            // Only the player's fortress designs change without the static data, and a set whose
            // cache file was unusable fetches all it should hold.
            SetTryToGetFreshDataOnline(true);
            std::vector<std::shared_ptr<IPreloadedCachedSet>> refreshed;
            for (const auto& set : Cache::Manager().Sets()) {
                const auto versioned = std::dynamic_pointer_cast<VersionedApiSetBase>(set);
                if (versioned && (set->EntityType().Type() == typeid(Models::FortressFull) || versioned->NeedsFullReload()))
                    refreshed.push_back(versioned);
            }
            std::exception_ptr failure;
            // One set after another, not in parallel, each with a null collection because nothing
            // was fetched in advance. The first failure is remembered while the remaining sets
            // still get their turn, and is rethrown only once the flag is off again.
            for (const auto& set : refreshed) {
                auto refresh = co::Async::Start(
                    [set](Fresh data, Handler<bool> handler) { return set->LoadOnlineData(std::move(data), std::move(handler)); },
                    Fresh(), callbacks);
                co_yield refresh;
                if (!failure) failure = refresh->Exception();
            }
            SetTryToGetFreshDataOnline(false);
            if (failure) std::rethrow_exception(failure);
            if (!self.alive()) co_return;
            self->_staticDataStatus = LoadingStatus::FullyLoaded;
            self->SetLoadingProgress(std::max(self->_currentLoadingProgress, 0.7f), "Fortress data updated");
            // Up to date, the data is announced twice: above, before the fortress designs, and by
            // the server stage's closing announcement after them, not once more here.
            co_yield true;
            co_return;
        }
    } else {
        auto call = Utils::ExtensionMethods::CallAsync<std::shared_ptr<Models::StaticDataCollections>>(
            std::make_shared<ApiProxy::RequestParameters>(ApiConfig::Urls::StaticDataRetrieval(), localVersion), callbacks);
        co_yield call;
        if (!self.alive()) co_return;
        // Logged in either case. With AllowToPlayDisconnected the load goes on and fresh stays
        // null until it is replaced below; otherwise the failure ends this routine and ServerLoad
        // finds it in delta.
        if (const std::exception_ptr failure = call->Exception()) {
            Engine::Debug::LogException(vx::Exception(
                vx::Format("Unable to retrieve fresh static data from server.\nEXCEPTION: {0}", vx::ExceptionMessage(failure)),
                failure));
            if (!AllowToPlayDisconnected) std::rethrow_exception(failure);
        } else {
            fresh = call->Result();
            if (!fresh) {
                // With the flag off, the row versions are left as they are after the sets have
                // run, since no data came to justify a newer one.
                SetTryToGetFreshDataOnline(false);
                Engine::Debug::LogException(StaticDataRetrievalException(vx::Format(
                    "Received null static data from API. We are probably asking with a MaxVersionLocal that is too high ({0})",
                    localVersion)));
            } else if (fresh->TotalRecordsCount() == 0) {
                Engine::Debug::LogException(
                    StaticDataRetrievalException(vx::Format("Received 0-records static data from API. (Version: {0})", localVersion)));
            } else {
                Engine::Debug::Log("Obtained updated Static Data from server.");
            }
        }
    }

    // Whatever the path, the sets below are handed a collection and not null.
    if (!fresh) fresh = std::make_shared<Models::StaticDataCollections>(localVersion);
    // The registry is absent when no cache load has filled it, as after a manual log-out, where
    // CacheLoad ends before building any set.
    if (!Cache::IsInitialized()) Cache::Initialize({}, self->InitializeNewApiSets(false), true);

    const std::vector<std::shared_ptr<ICachedSet>> sets = Cache::Manager().Sets();
    std::vector<std::shared_ptr<IPreloadedCachedSet>> preloaded;
    auto parallel = std::make_shared<co::ParallelExecution<Fresh, bool>>(0.1f);
    const auto progress = vx::Event<IPreloadedCachedSet*>::Handler::FromCallable("GameData.ReportSetProgress", [self](IPreloadedCachedSet* set) {
        if (!self.alive() || set->DataStatus() != LoadingStatus::FullyLoaded) return;
        self->SetLoadingProgress(std::min(self->_currentLoadingProgress + LOADING_PROGRESS_STEP_AMOUNT, 0.999f),
                                 set->EntityType().Name() + " data updated");
    });
    // The sets outlive this load: the handler, which holds the service, leaves them however the
    // load ends, abandoned with its service included.
    struct ProgressUnsubscriber {
        // Both members refer to locals declared earlier, which are destroyed later than this
        // object. The vector is still empty here; sets added to it in the loop below are covered
        // as well.
        std::vector<std::shared_ptr<IPreloadedCachedSet>>& sets;
        const vx::Event<IPreloadedCachedSet*>::Handler& handler;
        ~ProgressUnsubscriber() {
            for (const auto& one : sets) one->DataLoaded.Remove(handler);
        }
    } unsubscriber{preloaded, progress};
    for (const auto& set : sets) {
        auto one = std::dynamic_pointer_cast<IPreloadedCachedSet>(set);
        if (!one) continue;
        preloaded.push_back(one);
        // Subscribed before the parallel run starts, so no set can finish unheard, and listed in
        // preloaded first, so the destructor above reaches it.
        one->DataLoaded.Add(progress);
        parallel->Add([one](Fresh data, Handler<bool> handler) { return one->LoadOnlineData(std::move(data), std::move(handler)); },
                      Fresh(fresh), nullptr);
    }
    auto run = co::Async::Start([parallel](std::any argument, Handler<bool> handler) { return parallel->Execute(argument, handler); },
                                std::any(), Handler<bool>());
    co_yield run;
    if (const std::exception_ptr failure = run->Exception()) std::rethrow_exception(failure);
    if (!self.alive()) co_return;

    const bool result = run->Result();
    // The local version moves on only after a run that reports success. If it reports false, the
    // old number stays and the next load asks the server from there again.
    if (result && TryToGetFreshDataOnline()) {
        RowVersionTracker::Check(serverVersion);
        RowVersionTracker::SwitchToNewestRowVersion();
    }
    // The service counts as loaded only as far as its least loaded set, which relies on
    // LoadingStatus being ordered from less to more loaded. Below FullyLoaded, the next ServerLoad
    // does not take its early exit.
    LoadingStatus lowest = LoadingStatus::FullyLoaded;
    for (const auto& one : preloaded) lowest = std::min(lowest, one->DataStatus());
    self->_staticDataStatus = lowest;
    co_yield result;
}

// --- Player data ---

std::shared_ptr<co::Coroutine<bool, std::vector<std::shared_ptr<Models::Mission>>>> GameData::LoadActiveMissions(
    Handler<bool> callbacks) {
    using Missions = std::vector<std::shared_ptr<Models::Mission>>;
    vx::ObjectRef<GameData> self(this);
    // Turns the caller's bool handler into one that takes the missions: the inner function does
    // the work, and its return value is the result meant for the caller. Any count other than four
    // gives false and leaves the player's list as it was.
    auto converted = Utils::CallbacksExtensions::NestPreparatoryFunction<Missions, bool>(
        callbacks, [self](Missions missions) {
            const auto player = AuthenticationManager::LoggedInPlayer();
            if (missions.size() != 4) {
                Engine::Debug::LogError(vx::Format("GameData.Singleton.ActiveMissions.Get call to API returned {0} missions instead of 4!",
                                                   missions.size()));
                return false;
            }
            if (player) player->ActiveMissions = missions;
            for (const auto& mission : missions)
                Engine::Debug::Log(vx::Format("Mission {0}: {1} - {2}; Daily: {3}", ConditionsText(*mission),
                                              mission->Name().value_or(""), mission->Description, mission->IsDaily()));
            // The answer can come after the load has ended or the service is gone, so progress is
            // reported only while a load is registered.
            if (self.alive() && self->_isLoading)
                self->SetLoadingProgress(self->_currentLoadingProgress + 0.07f, "Active missions obtained");
            return true;
        });
    return _activeMissions->Get(true, converted);
}

void GameData::RefreshFriendStatus(Handler<void> callbacks, bool triggerEvents) {
    using Updates = std::vector<std::shared_ptr<Models::PlayerStatusUpdate>>;
    auto typed = Utils::CallbacksExtensions::WrapNew<Updates>(callbacks);
    // Captures no reference to this service: GetOpponent is static and returns null, after
    // logging, when no instance is left, and the profile's friends are then still tried.
    typed->AddSuccessWithResultHandler([triggerEvents](Updates updates) {
        const auto online = std::count_if(updates.begin(), updates.end(), [](const auto& update) {
            return update && update->Status != PlayerStatus::Offline;
        });
        Engine::Debug::Log(vx::Format("Refreshing friends status: {0} friends online", online));
        // A friend of the profile's list the device has not met as an opponent takes its status too.
        const auto me = AuthenticationManager::LoggedInPlayer();
        for (const auto& update : updates) {
            if (!update) continue;
            // An opponent already held wins over the profile's friend of the same id. An update
            // for a player found in neither place is dropped.
            auto player = GetOpponent(update->PlayerId);
            if (!player && me)
                for (const auto& friendPlayer : me->Friends())
                    if (friendPlayer && friendPlayer->Id() == update->PlayerId) player = friendPlayer;
            if (player) player->ConsiderStatusUpdate(update, triggerEvents);
        }
    });
    SetLoadingProgress(_currentLoadingProgress + 0.07f, "Friends status obtained");
    Utils::ExtensionMethods::CallAsync<Updates>(std::make_shared<ApiProxy::RequestParameters>(ApiConfig::Urls::OnlineFriends()),
                                                typed);
}

void GameData::InitializeFortressRatings(const std::vector<Models::FortressRatings>& ratings) {
    // The new list replaces the old one entirely; if a fortress appears twice, its last rating
    // stays.
    PurchasedFortressRatings.clear();
    for (const auto& rating : ratings) PurchasedFortressRatings[rating.FortressId] = rating;
}

void GameData::HandleUnreadNews(std::shared_ptr<Models::News> news, bool previousEntityExisted) {
    // Only news new to the set can become unread here, so a reload does not mark again what was
    // already held.
    if (previousEntityExisted || !news) return;
    const auto player = AuthenticationManager::LoggedInPlayer();
    // One minute is granted after publishing: for news of 12:00:00, a last access at 12:00:40
    // still marks it unread, one at 12:01:30 does not. Without a logged-in player nothing is
    // marked.
    if (player && player->LastAccessUtc <= news->PublishingDateUtc + vx::TimeSpan::FromMinutes(1)) news->SetUnread(true);
}

void GameData::AddSpecialOffersAsNews() {
    const auto player = AuthenticationManager::LoggedInPlayer();
    if (!player || !_news) return;
    // Held to the end of the method, so every removal and registration in the loop falls within
    // its lifetime.
    const auto batch = _news->BatchMultipleSavings();
    auto& offers = player->AvailableSpecialOffers;
    // Runs backwards because the body may erase entry i, which shifts only entries already
    // visited. Three offers give 2, 1, 0; an empty list fails the test 0 > 0 at once.
    for (std::size_t i = offers.size(); i-- > 0;) {
        const std::shared_ptr<Models::SpecialOffer> offer = offers[i];
        if (!offer) continue;
        const std::int32_t id = Models::News::GetNewsId(*offer);
        auto held = _news->GetFromCache<Models::News>(id, false);
        // The held news is taken out first and put back only if SyncWithSpecialOffer returns an
        // item; when it returns null, the offer's news stays gone.
        if (held) _news->RemoveEntity(id);
        if (auto item = Models::News::SyncWithSpecialOffer(held, *offer)) _news->RegisterNewEntity(item, true);
        // Comes last, so that an offer no longer available still has its news brought in line
        // before it leaves the player's own list, which offers refers to.
        if (!offer->IsAvailable()) offers.erase(offers.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace Vexlings::Game::Data
