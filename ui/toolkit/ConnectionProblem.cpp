/*
 * Gathers connection problems as flags and shows the highest one. The REST and lobby clients
 * report theirs through events, while Update polls the device's network; all of them go through
 * SetProblem, which redraws only when the highest problem changes. A maintenance countdown shares
 * the canvas, so the canvas stays on while either has something to show. EnsureEventsRegistration
 * does the linking and runs again after each scene is initialized, because the clients may have
 * been replaced.
 */
#include "ui/toolkit/ConnectionProblem.h"

#include "backend/AuthenticationManager.h"
#include "backend/RestClient.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "lobby/LobbyClient.h"
#include "runtime/ValueHelpers.h"
#include "ui/toolkit/ConnectionProblemTemplate.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "runtime/exceptions/ExceptionCategory.h"
#include "utils/platform/NetworkReachability.h"
#include "utils/settings/RemoteConfig.h"

#include "base/text/Format.h"
#include "engine/core/Clock.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

#include <cmath>
#include <numbers>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Utils::ExecutionFlow;

// Tests from the highest flag down, so the order of the list is the priority. With IoTAccessIssues
// and ApiAccessIssues both set (1 + 2 = 3), ApiAccessIssues is returned.
InternetConnectionStatus HighestProblem(InternetConnectionStatus problems) {
    for (const auto candidate : {InternetConnectionStatus::NotConnected, InternetConnectionStatus::ApiAccessIssues,
                                 InternetConnectionStatus::IoTAccessIssues})
        if ((problems & candidate) == candidate) return candidate;
    return InternetConnectionStatus::Available;
}

// Takes the whole minutes left: 1:30 is orange and 0:59 is red.
const char* CountdownColor(int minutes) {
    switch (minutes) {
    case 0: return "red";
    case 1: return "orange";
    case 2: return "yellow";
    default: return "white";
    }
}

void SetShown(const vx::ObjectRef<Engine::Image>& image, bool shown) {
    if (image.alive()) image->gameObject()->SetActive(shown);
}

} // namespace

void ConnectionProblem::EnsureEventsRegistration() {
    if (ExecutionFlow::IsApplicationShuttingDown()) return;
    // The template has to be in place before Singleton() below, which may need it to create the
    // indicator.
    if (!IsCurrentlyInstanced()) ConnectionProblemTemplate::EnsureRegistered();
    if (ConnectionProblem* indicator = Singleton()) indicator->LinkClients();
}

void ConnectionProblem::InitializeOnAwake() {
    // The absolute sine repeats every half turn, hence pi and not two pi: a fadeTime of 2 gives a
    // pulse every half second. It is worked out once, so changing fadeTime later has no effect on
    // the pulse.
    _sinPeriod = fadeTime * std::numbers::pi_v<float>;
    if (arrow.alive()) GuiExtensions::SetColorShader(arrow.get(), ColorShader::Hsv, connectingColor);
    ExecutionFlow::SceneChangeEvents::FullyInitialized.Add(
        vx::Delegate<void()>(&ConnectionProblem::EnsureEventsRegistration, "ConnectionProblem.EnsureEventsRegistration"));
    if (canvas.alive()) canvas->SetEnabled(false);
}

void ConnectionProblem::HandleOnDestroy() {
    // Built from the same function and name as the delegate added on awake, so that the event can
    // match the two.
    ExecutionFlow::SceneChangeEvents::FullyInitialized.Remove(
        vx::Delegate<void()>(&ConnectionProblem::EnsureEventsRegistration, "ConnectionProblem.EnsureEventsRegistration"));
    UnlinkClients();
}

// Can be called any number of times: a client that is already linked is left alone, so no handler
// is added twice. When a client was replaced, the handler is first taken off the old one if that
// still lives.
void ConnectionProblem::LinkClients() {
    using ApiProxy::LobbyClient;
    using ApiProxy::RestClient;
    if (LobbyClient::IsCurrentlyInstanced() && LobbyClient::Singleton() != _linkedLobbyClient.get()) {
        if (_linkedLobbyClient.alive())
            static_cast<LobbyClient*>(_linkedLobbyClient.get())
                ->ClientStateChanged.Remove(VX_BIND(this, &ConnectionProblem::RefreshIoTStatus));
        LobbyClient* lobby = LobbyClient::Singleton();
        _linkedLobbyClient = vx::ObjectRef<Engine::Component>(lobby);
        lobby->ClientStateChanged.Add(VX_BIND(this, &ConnectionProblem::RefreshIoTStatus));
    }
    if (RestClient::IsCurrentlyInstanced() && RestClient::Singleton() != _linkedRestClient.get()) {
        if (_linkedRestClient.alive())
            static_cast<RestClient*>(_linkedRestClient.get())
                ->ConnectionStatusChanged.Remove(VX_BIND(this, &ConnectionProblem::RefreshApiStatus));
        RestClient* rest = RestClient::Singleton();
        _linkedRestClient = vx::ObjectRef<Engine::Component>(rest);
        rest->ConnectionStatusChanged.Add(VX_BIND(this, &ConnectionProblem::RefreshApiStatus));
    }
    // The configuration callback is registered once for the indicator's lifetime, unlike the
    // client events, which are renewed with each new client.
    if (!_remoteConfigLinked) {
        _remoteConfigLinked = true;
        // The callback holds an object reference instead of a bare this, because it can run after
        // the indicator is gone.
        vx::ObjectRef<ConnectionProblem> self(this);
        Utils::RemoteConfig::RunOnConfigLoaded(vx::Delegate<void()>([self] {
                                                   if (self.alive()) self->RefreshMaintenanceStatus();
                                               }),
                                               false);
    }
}

void ConnectionProblem::UnlinkClients() {
    if (_linkedLobbyClient.alive())
        static_cast<ApiProxy::LobbyClient*>(_linkedLobbyClient.get())
            ->ClientStateChanged.Remove(VX_BIND(this, &ConnectionProblem::RefreshIoTStatus));
    if (_linkedRestClient.alive())
        static_cast<ApiProxy::RestClient*>(_linkedRestClient.get())
            ->ConnectionStatusChanged.Remove(VX_BIND(this, &ConnectionProblem::RefreshApiStatus));
    // Empty references make a later LinkClients subscribe afresh.
    _linkedLobbyClient = {};
    _linkedRestClient = {};
}

void ConnectionProblem::RefreshApiStatus(bool isConnected) {
    SetProblem(InternetConnectionStatus::ApiAccessIssues, !isConnected);
}

void ConnectionProblem::RefreshIoTStatus(IoTHubProxy::ClientStatus clientStatus) {
    // After a manual logout a closed hub link is expected, so it clears the problem instead of
    // raising it.
    if (clientStatus == IoTHubProxy::ClientStatus::Connected || ApiProxy::AuthenticationManager::ManuallyLoggedOut()) {
        SetProblem(InternetConnectionStatus::IoTAccessIssues, false);
        return;
    }
    // Links closing while the application quits are not reported as a problem.
    if (ExecutionFlow::IsApplicationShuttingDown()) return;
    // The first report comes while the hub link is first being opened: no problem yet.
    if (_skipFirstIoTConnectionAttempt) {
        _skipFirstIoTConnectionAttempt = false;
        return;
    }
    SetProblem(InternetConnectionStatus::IoTAccessIssues, true);
}

// Lower problems are remembered while a higher one is shown. If the hub fails while
// ApiAccessIssues is shown, the flags become 3 and nothing is redrawn; once the API recovers, the
// flags are 1 and the hub's problem appears.
void ConnectionProblem::SetProblem(InternetConnectionStatus problem, bool isPresent) {
    if (IsDestroyed()) return;
    if (isPresent) _problems |= problem;
    else _problems &= ~problem;
    const InternetConnectionStatus shown = HighestProblem(_problems);
    if (shown == _status) return;
    _status = shown;
    ShowStatus();
}

void ConnectionProblem::ShowStatus() {
    switch (_status) {
    case InternetConnectionStatus::Available:
        // With no problem left, a running countdown still needs the canvas.
        if (canvas.alive()) canvas->SetEnabled(_isMaintenanceApproaching);
        SetShown(arrow, false);
        SetShown(mainIcon, false);
        if (canvasGroup.alive()) canvasGroup->SetAlpha(0.0f);
        // The advisor's connection error goes away together with the last problem.
        Riruva::HideLastError(Exceptions::ExceptionCategory::ConnectionIssues);
        break;
    case InternetConnectionStatus::IoTAccessIssues:
    case InternetConnectionStatus::ApiAccessIssues: {
        if (canvas.alive()) canvas->SetEnabled(true);
        SetShown(arrow, true);
        SetShown(mainIcon, true);
        // The hub's arrow points down, the API's up.
        const float y = _status == InternetConnectionStatus::IoTAccessIssues ? -1.0f : 1.0f;
        if (arrow.alive()) arrow->transform().SetLocalScale({1.0f, y, 1.0f});
        if (mainIcon.alive()) GuiExtensions::SetColorShader(mainIcon.get(), ColorShader::Hsv, connectingColor);
        break;
    }
    case InternetConnectionStatus::NotConnected:
        if (canvas.alive()) canvas->SetEnabled(true);
        SetShown(arrow, false);
        SetShown(mainIcon, true);
        if (mainIcon.alive()) GuiExtensions::SetColorShader(mainIcon.get(), ColorShader::Hsv, disconnectedColor);
        // Update pulses the alpha only for the two access problems, so without this the icon would
        // keep the value at which the pulse stopped.
        if (canvasGroup.alive()) canvasGroup->SetAlpha(1.0f);
        break;
    // HighestProblem returns single known flags, so only a status without a case of its own would
    // end up here.
    default: throw ::Vexlings::Models::Extensions::ExtensionMethods::ThrowNotSupportedException(_status);
    }
}

// Decides whether the countdown runs; Update only carries on one started here. With an advance of
// 10 minutes, a start 7 minutes away turns it on and one 12 minutes away does not. A start that
// has passed or does not lie before the end of the maintenance turns it off.
void ConnectionProblem::RefreshMaintenanceStatus() {
    using Utils::RemoteConfig;
    const vx::DateTime start = RemoteConfig::MaintenanceStartUtc();
    const double minutes = (start - Engine::Clock::UtcNow()).TotalMinutes();
    _isMaintenanceApproaching = minutes > 0.0 && !RemoteConfig::IsUnderMaintenance() &&
                                minutes < incomingMaintenanceAdvanceInMinutes && start < RemoteConfig::MaintenanceEndUtc();
    if (underMaintenance.alive()) underMaintenance->SetActive(_isMaintenanceApproaching);
    // Without a problem the canvas shows exactly while the countdown runs.
    if (canvas.alive() && (_isMaintenanceApproaching || _status == InternetConnectionStatus::Available))
        canvas->SetEnabled(_isMaintenanceApproaching);
    // Writes the time at once, so the text is current before the next Update.
    if (_isMaintenanceApproaching) UpdateCountdown();
}

void ConnectionProblem::UpdateCountdown() {
    const vx::TimeSpan span = Utils::RemoteConfig::MaintenanceStartUtc() - Engine::Clock::UtcNow();
    if (span.Ticks() < 0) {
        // Cleared before the check is requested, so that Update does not request it again on every
        // frame after the start has passed.
        _isMaintenanceApproaching = false;
        if (underMaintenance.alive()) underMaintenance->SetActive(false);
        if (_status == InternetConnectionStatus::Available && canvas.alive()) canvas->SetEnabled(false);
        Utils::RemoteConfig::CheckForMaintenance();
        return;
    }
    if (!underMaintenanceTimeout.alive()) return;
    // Both numbers are padded to two digits: 4 minutes and 7 seconds read as 04:07, in white.
    underMaintenanceTimeout->SetText(vx::Format("Shutting down in <color={0}><b>{1:00}:{2:00}</b></color>",
                                                CountdownColor(span.Minutes()), span.Minutes(), span.Seconds()));
}

void ConnectionProblem::Update() {
    if (ExecutionFlow::IsApplicationShuttingDown()) return;
    if (_isMaintenanceApproaching) UpdateCountdown();
    const bool unreachable = !Utils::NetworkReachability::IsReachable();
    // NotConnected is the highest flag, so it is the shown status exactly when it is present.
    // Comparing with the status is therefore enough, and SetProblem is called only when
    // reachability changes.
    if (unreachable != (_status == InternetConnectionStatus::NotConnected))
        SetProblem(InternetConnectionStatus::NotConnected, unreachable);
    if ((_status == InternetConnectionStatus::IoTAccessIssues || _status == InternetConnectionStatus::ApiAccessIssues) &&
        canvasGroup.alive()) {
        // Unscaled time keeps the pulse going when game time is slowed or paused. The wave runs
        // from 0 to 1, which with the default limits moves the alpha between 0.5 and 1.
        const float wave = std::abs(std::sin(Engine::Time::unscaledTime() * _sinPeriod));
        canvasGroup->SetAlpha(Engine::Mathf::Lerp(minAlpha, maxAlpha, wave));
    }
}

// Only drops the references. Taking the handlers off is the work of UnlinkClients, which needs the
// references still set.
void ConnectionProblem::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    _linkedLobbyClient = {};
    _linkedRestClient = {};
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::ConnectionProblem);
