#include "utils/settings/RemoteConfig.h"

#include "runtime/events/AutoUnsubscribingEvent.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "utils/prefs/Prefs.h"

#include "base/text/Format.h"
#include "base/text/InvariantText.h"
#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/platform/RemoteConfigService.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace Vexlings::Game::Utils {
namespace {

constexpr const char* kMaintenanceStartKey = "MaintenanceStart";
constexpr const char* kMaintenanceEndKey = "MaintenanceEnd";
constexpr const char* kOutOfSyncLoggingKey = "OutOfSyncLogging";
constexpr const char* kFestiveBundleVariantKey = "FestiveBundleVariant";

const vx::DateTime kZeroDate(0, vx::DateTimeKind::Utc);

struct RemoteConfigState {
    bool isLoadingCompleted = false;
    // A successful remote answer has been applied (the values are no longer the defaults).
    bool hasRemoteValues = false;
    std::optional<std::string> assignmentId;
    bool isRefreshing = false;
    AutoUnsubscribingEvent<> configLoaded{true};
    vx::DateTime maintenanceStartUtc = kZeroDate;
    vx::DateTime maintenanceEndUtc = kZeroDate;
    bool outOfSyncLogging = false;
    std::optional<std::string> festiveBundleVariant;

    // The service whose answers are handled, and the token of that subscription.
    std::weak_ptr<Engine::RemoteConfigService> service;
    Engine::EngineEvent<void(Engine::RemoteConfigResponse)>::Token token = 0;
};

RemoteConfigState& State() {
    static RemoteConfigState state;
    return state;
}

// A tick count that makes no date (negative or past the last representable one) leaves the date as it
// was: a wrong remote value must not open or close the maintenance window.
void ReadDate(const Engine::RemoteConfigService& service, const char* key, vx::DateTime& date) {
    const std::int64_t ticks = service.GetLong(key, 0);
    if (ticks < 0 || ticks > vx::DateTime::MaxTicks) {
        Engine::Debug::LogWarning(
            vx::Format("RemoteConfig: {0} = {1} is not a valid date; keeping {2}", key, ticks, date.Ticks()));
        return;
    }
    date = vx::DateTime(ticks, vx::DateTimeKind::Utc);
}

} // namespace

void RemoteConfig::Initialize() {
    EnsureSubscribed();
    Refresh();
}

void RemoteConfig::EnsureSubscribed() {
    static std::once_flag resetHook;
    std::call_once(resetHook, [] { Engine::Loop::AddResetHook([] { ResetForNewRun(); }); });
    RemoteConfigState& state = State();
    auto service = Engine::RemoteConfigService::Instance();
    if (state.service.lock() == service) return;
    if (auto previous = state.service.lock()) previous->FetchCompleted.Remove(state.token);
    state.token = service->FetchCompleted.Add(
        [](Engine::RemoteConfigResponse response) { HandleConfigManagerFetchCompleted(response); });
    state.service = service;
}

void RemoteConfig::Refresh() {
    RemoteConfigState& state = State();
    if (state.isRefreshing) {
        Engine::Debug::Log(vx::Format("{0}] RemoteConfig is already refreshing.", Engine::Time::unscaledTime()));
        return;
    }
    EnsureSubscribed();
    state.isRefreshing = true;
    auto service = Engine::RemoteConfigService::Instance();
    const std::string playerName = Prefs::Get(PrefString::PlayerName, {});
    if (!vx::TrimWhiteSpace(playerName).empty()) service->SetCustomUserId(playerName);
    // Both attribute records are empty: nothing is sent about the user or the application.
    service->FetchConfigs({}, {});
    Engine::Debug::Log(vx::Format("{0}] Refreshing RemoteConfig..", Engine::Time::unscaledTime()));
}

void RemoteConfig::HandleConfigManagerFetchCompleted(const Engine::RemoteConfigResponse& response) {
    RemoteConfigState& state = State();
    state.isRefreshing = false;
    // Any answer of the remote service completes the loading, a failed one included: whoever waits
    // for it goes on at once with the values as they are (the defaults, before a successful one).
    if (response.Origin == Engine::RemoteConfigOrigin::Remote) state.isLoadingCompleted = true;
    if (response.Status != Engine::RemoteConfigRequestStatus::Success) {
        // The users that run on every load stay subscribed and hear of the next successful answer.
        Engine::Debug::LogWarning(
            vx::Format("Unable to properly load RemoteConfig: response.status = {0}", Engine::ToString(response.Status)));
        return;
    }
    switch (response.Origin) {
    case Engine::RemoteConfigOrigin::Remote: {
        state.hasRemoteValues = true;
        Engine::Debug::Log(vx::Format("{0}] RemoteConfig updated", Engine::Time::unscaledTime()));
        auto service = state.service.lock();
        if (!service) return;
        ReadDate(*service, kMaintenanceStartKey, state.maintenanceStartUtc);
        ReadDate(*service, kMaintenanceEndKey, state.maintenanceEndUtc);
        state.outOfSyncLogging = service->GetBool(kOutOfSyncLoggingKey, false);
        state.festiveBundleVariant = service->GetString(kFestiveBundleVariantKey, std::nullopt);
        state.assignmentId = service->AssignmentId();
        CheckForMaintenance();
        state.configLoaded.Invoke();
        break;
    }
    case Engine::RemoteConfigOrigin::Cached:
        Engine::Debug::Log("Loaded cached RemoteConfig");
        break;
    case Engine::RemoteConfigOrigin::Default:
        Engine::Debug::Log("No settings loaded this session; using default values.");
        break;
    }
}

void RemoteConfig::RunOnConfigLoaded(vx::Delegate<void()> action, bool automaticallyUnsubscribeAfterFirstInvocation) {
    if (!action) return;
    RemoteConfigState& state = State();
    if (state.isLoadingCompleted) {
        action();
        // Run with the defaults after a failed answer, a user that runs on every load also hears
        // of the remote values once they come.
        if (!state.hasRemoteValues && !automaticallyUnsubscribeAfterFirstInvocation) state.configLoaded.Subscribe(action, false);
        return;
    }
    state.configLoaded.Subscribe(action, automaticallyUnsubscribeAfterFirstInvocation);
}

bool RemoteConfig::IsUnderMaintenance() {
    const vx::DateTime now = vx::DateTime::UtcNow();
    const RemoteConfigState& state = State();
    if (now < state.maintenanceStartUtc) return false;
    return !(now > state.maintenanceEndUtc);
}

void RemoteConfig::CheckForMaintenance() {
    if (IsUnderMaintenance()) ExecutionFlow::Load(Scene::Maintenance, false);
}

bool RemoteConfig::IsFestiveVariantActive() {
    const auto& variant = State().festiveBundleVariant;
    return variant && !vx::TrimWhiteSpace(*variant).empty();
}

bool RemoteConfig::IsLoadingCompleted() { return State().isLoadingCompleted; }

vx::DateTime RemoteConfig::MaintenanceStartUtc() { return State().maintenanceStartUtc; }

vx::DateTime RemoteConfig::MaintenanceEndUtc() { return State().maintenanceEndUtc; }

bool RemoteConfig::OutOfSyncLogging() { return State().outOfSyncLogging; }

const std::optional<std::string>& RemoteConfig::FestiveBundleVariant() { return State().festiveBundleVariant; }

void RemoteConfig::ResetForNewRun() {
    RemoteConfigState& state = State();
    if (auto service = state.service.lock()) service->FetchCompleted.Remove(state.token);
    state = RemoteConfigState{};
}

} // namespace Vexlings::Game::Utils
