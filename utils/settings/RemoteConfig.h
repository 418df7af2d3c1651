#pragma once
// The game's remote configuration: fetched at start-up and on request, it holds the maintenance
// window, the switch that makes matches keep a match log, and the festive asset variant; it sends
// the player to the maintenance scene while the window is open and runs waiting users once the
// remote values have arrived. Main thread only.

#include "base/time/DateTime.h"
#include "base/types/Delegate.h"

#include <optional>
#include <string>

namespace Engine {
struct RemoteConfigResponse;
}

namespace Vexlings::Game::Utils {

class RemoteConfig {
public:
    RemoteConfig() = delete;

    // What every fetch sends about the user and the application: nothing.
    struct UserAttributes {};
    struct AppAttributes {};

    // Called once by the start-up sequence: hooks the fetch answers, then refreshes.
    static void Initialize();
    // Starts a fetch unless one is under way.
    static void Refresh();

    // Runs `action` now when loading is completed, otherwise when the remote values arrive (dropped
    // after its first call with the flag set, else at every later successful remote answer); run
    // at once while only a failed answer has come, a user without the flag still hears of the first
    // successful one. A null action is ignored.
    static void RunOnConfigLoaded(vx::Delegate<void()> action, bool automaticallyUnsubscribeAfterFirstInvocation);

    // The current UTC time lies within the maintenance window, both ends included.
    static bool IsUnderMaintenance();
    // Under maintenance: the Maintenance scene is loaded.
    static void CheckForMaintenance();
    // FestiveBundleVariant is neither null, empty nor only white space.
    static bool IsFestiveVariantActive();

    // The remote service has answered, successfully or not (then the values are still the defaults).
    static bool IsLoadingCompleted();
    static vx::DateTime MaintenanceStartUtc();
    static vx::DateTime MaintenanceEndUtc();
    // Matches keep a match log.
    static bool OutOfSyncLogging();
    static const std::optional<std::string>& FestiveBundleVariant();

private:
    static void EnsureSubscribed();
    static void HandleConfigManagerFetchCompleted(const Engine::RemoteConfigResponse& response);
    static void ResetForNewRun();
};

} // namespace Vexlings::Game::Utils
