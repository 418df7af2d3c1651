#pragma once
// The never-destroyed loader of the static game data and keeper of the logged-in player's caches.
// It builds the fourteen versioned sets and registers them in the Cache registry (StaticGameData),
// loads them first from the device's cache files and then, once a player is logged in, brings them
// up to date from the server by row version, with the player's fortress designs, active missions,
// friends' status and special offers; it reports both stages through events that the scenes
// follow. It also owns the on-demand sets of opponents (the one object per player id of every JSON
// reply), matches, pending and recent matches and active missions. Destroyed and made anew at
// log-out. Main thread only, but for the opponents set, which JSON readers reach from workers.

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/types/Event.h"
#include "data/DataLoadingSource.h"
#include "data/versioned/LoadingStatus.h"
#include "models/fortress/FortressRatings.h"
#include "runtime/SingletonBehaviour.h"
#include "runtime/routines/Coroutine.h"
#include "runtime/routines/StepSequence.h"

namespace Vexlings::Models {
class Match;
class Mission;
class News;
class PendingMatch;
class Player;
class RecentMatch;
} // namespace Vexlings::Models

namespace Vexlings::Models::Caching {
class Cache;
class ICachedSet;
} // namespace Vexlings::Models::Caching

namespace Vexlings::Game::Data {

template <class T>
class AsyncCachedApiSet;
template <class T>
class VersionedApiSet;
class IPreloadedCachedSet;

class GameData final : public Utils::SingletonBehaviour<GameData> {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;
    // The folder of the cache files under the persistent data folder.
    static constexpr const char* DATA_CACHE_PATH = "DataCache";
    // Progress per set brought up to date by the server.
    static constexpr float LOADING_PROGRESS_STEP_AMOUNT = 0.035f;

    // When set, a failed static-data request lets loading go on with the cached data.
    static inline bool AllowToPlayDisconnected = false;

    template <class T>
    using Handler = std::shared_ptr<Battlefield::GUI::Callbacks<T>>;
    using LoadRoutine = std::shared_ptr<Utils::Coroutines::Coroutine<bool, bool>>;

    GameData();
    ~GameData() override;

    // A server load begins, or a load was asked for while one runs.
    vx::Event<> StaticDataLoadingStart;
    // Progress from 0 to 1 and what was done.
    vx::Event<float, std::string> StaticDataLoadingProgress;
    // A load given a handler failed.
    vx::Event<std::exception_ptr> StaticDataLoadingError;
    // The cache stage ended.
    vx::Event<> CachedStaticDataLoaded;
    // The server stage ended.
    vx::Event<> StaticDataLoaded;

    // Ratings of the fortresses the player bought, by fortress id.
    std::map<std::int32_t, Models::FortressRatings> PurchasedFortressRatings;

    // The Cache registry; InvalidOperationException before the first load built it.
    static Models::Caching::Cache& StaticGameData();
    // Whether the sets are to ask the server for their changes.
    static bool TryToGetFreshDataOnline();
    static void SetTryToGetFreshDataOnline(bool value);
    // The cached player of that id; never asks the server. None (logged) without a GameData.
    static std::shared_ptr<Models::Player> GetOpponent(std::int32_t id);
    // The logged-in player's friends: the known players (from the one-object-per-id map, no request)
    // whose friendship goes beyond NotRequested, invitations sent or received and accepted friends,
    // in id order. None (logged) without a GameData.
    static std::vector<std::shared_ptr<Models::Player>> Friends();
    // The player's friend, from "player/friend/{id}".
    static void GetFriend(std::int32_t friendId, Handler<std::shared_ptr<Models::Player>> callbacks);
    // A set found its cache unusable: the cache load clears the stored cache at its end.
    static void AskForCacheClear();
    // Resets the row version and deletes the ".cache" files of the cache folder; with the flag, the
    // Cache registry goes too.
    static void ClearStorageCache(bool clearLoadedManagerAsWell = true);

    Data::LoadingStatus StaticDataStatus() const noexcept { return _staticDataStatus; }
    void SetStaticDataStatus(Data::LoadingStatus status) noexcept { _staticDataStatus = status; }

    // Starts the load from the source, or gives the one already running. A failure reaches the
    // handler (and StaticDataLoadingError). A server refresh that failed is a failure for a caller
    // that gave a handler or forced the refresh; without either, the load's result is false and
    // play goes on with the data held on the device.
    LoadRoutine LoadInitialData(DataLoadingSource loadingSource, bool forceOnlineRefresh = false,
                                Handler<bool> callbacks = nullptr);
    // Clamped to 0..1, kept, and announced.
    void SetLoadingProgress(float progress, std::string cause);
    float CurrentLoadingProgress() const noexcept { return _currentLoadingProgress; }
    // Reloads the player's four active missions; the handler hears whether there were four.
    std::shared_ptr<Utils::Coroutines::Coroutine<bool, std::vector<std::shared_ptr<Models::Mission>>>> LoadActiveMissions(
        Handler<bool> callbacks);
    // Reloads the friends' live status into their cached players.
    void RefreshFriendStatus(Handler<void> callbacks, bool triggerEvents = false);
    void InitializeFortressRatings(const std::vector<Models::FortressRatings>& ratings);

    VersionedApiSet<Models::News>* News() const noexcept { return _news.get(); }
    AsyncCachedApiSet<Models::Player>& Opponents() const noexcept { return *_opponents; }
    AsyncCachedApiSet<Models::Match>& Matches() const noexcept { return *_matches; }
    AsyncCachedApiSet<Models::PendingMatch>& PendingMatches() const noexcept { return *_pendingMatches; }
    AsyncCachedApiSet<Models::RecentMatch>& RecentMatches() const noexcept { return *_recentMatches; }
    AsyncCachedApiSet<Models::Mission>& ActiveMissions() const noexcept { return *_activeMissions; }

protected:
    void InitializeOnAwake() override;
    void HandleOnDestroy() override;

private:
    static Utils::Coroutines::StepSequence<bool> CacheLoad(vx::ObjectRef<GameData> self, std::uint64_t loadNumber,
                                                           bool forceOnlineRefresh);
    static Utils::Coroutines::StepSequence<bool> ServerLoad(vx::ObjectRef<GameData> self, std::uint64_t loadNumber,
                                                            bool forceOnlineRefresh, Handler<bool> callbacks);
    static Utils::Coroutines::StepSequence<bool> DeltaLoad(vx::ObjectRef<GameData> self, bool forceOnlineRefresh,
                                                           Handler<bool> callbacks);

    // The fourteen sets, in registration order.
    std::vector<std::shared_ptr<Models::Caching::ICachedSet>> InitializeNewApiSets(bool useCache);
    void HandleUnreadNews(std::shared_ptr<Models::News> news, bool previousEntityExisted);
    void AddSpecialOffersAsNews();
    // Clears the running load when it still is the load of that number.
    void ClearRunningLoad(std::uint64_t loadNumber);
    // Once destroyed: lets go of the running load, whose routine holds this service.
    void ReleaseReferences() override;

    Data::LoadingStatus _staticDataStatus = Data::LoadingStatus::NotLoaded;
    LoadRoutine _isLoading;
    // Counts the loads started, so that a load ending late never clears a newer one.
    std::uint64_t _loadNumber = 0;
    float _currentLoadingProgress = 0.0f;
    std::shared_ptr<VersionedApiSet<Models::News>> _news;
    // Follows the news set's new entries; taken off the set when the service goes.
    vx::Event<std::shared_ptr<Models::News>, bool>::Handler _newsHandler;
    std::shared_ptr<AsyncCachedApiSet<Models::Player>> _opponents;
    std::shared_ptr<AsyncCachedApiSet<Models::Match>> _matches;
    std::shared_ptr<AsyncCachedApiSet<Models::PendingMatch>> _pendingMatches;
    std::shared_ptr<AsyncCachedApiSet<Models::RecentMatch>> _recentMatches;
    std::shared_ptr<AsyncCachedApiSet<Models::Mission>> _activeMissions;
    bool _needToClearCache = false;
};

} // namespace Vexlings::Game::Data
