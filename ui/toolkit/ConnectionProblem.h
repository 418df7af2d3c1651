#pragma once
// The screen-corner connection indicator: it joins the problems of the message hub, the REST API
// and the device's network into one status, shows a pulsing icon for it, and counts down to an
// announced server maintenance. It survives scene changes.

#include "lobby/hub/ClientStatus.h"
#include "runtime/SingletonBehaviour.h"

#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::GUI {

// The problems the indicator knows; the status shown is the highest one present.
VX_FLAGS_ENUM(InternetConnectionStatus, std::uint8_t, (Available, 0), (IoTAccessIssues, 1), (ApiAccessIssues, 2),
              (NotConnected, 4));

class ConnectionProblem final : public Utils::SingletonBehaviour<ConnectionProblem> {
public:
    static constexpr bool kCanBeSearchedInScene = true;
    static constexpr bool kDoNotDestroyOnLoad = true;
    static constexpr Utils::GuiPrefabAttribute kGuiPrefab{"ConnectionProblem", 28, Utils::GuiPrefabCanvasMode::OwnCanvas};
    static constexpr const char* TEMPLATE_NAME = "ConnectionProblem";

    vx::ObjectRef<Engine::Canvas> canvas;
    vx::ObjectRef<Engine::CanvasGroup> canvasGroup;
    vx::ObjectRef<Engine::Image> mainIcon;
    vx::ObjectRef<Engine::Image> arrow;
    float minAlpha = 0.5f;
    float maxAlpha = 1.0f;
    // One pulse every 1 / fadeTime seconds.
    float fadeTime = 1.0f;
    Engine::Color connectingColor = Engine::Color(1.0f, 0.75f, 0.2f, 1.0f);
    Engine::Color disconnectedColor = Engine::Color(0.9f, 0.2f, 0.15f, 1.0f);
    vx::ObjectRef<Engine::SceneObject> underMaintenance;
    vx::ObjectRef<Engine::RichText> underMaintenanceTimeout;
    // Minutes before the maintenance at which the countdown starts.
    float incomingMaintenanceAdvanceInMinutes = 10.0f;

    template <class V>
    static void Fields(V& v) {
        v.Link("Canvas", &ConnectionProblem::canvas);
        v.Link("CanvasGroup", &ConnectionProblem::canvasGroup);
        v.Link("MainIcon", &ConnectionProblem::mainIcon);
        v.Link("Arrow", &ConnectionProblem::arrow);
        v.Value("MinAlpha", &ConnectionProblem::minAlpha);
        v.Value("MaxAlpha", &ConnectionProblem::maxAlpha);
        v.Value("FadeTime", &ConnectionProblem::fadeTime);
        v.Value("ConnectingColor", &ConnectionProblem::connectingColor);
        v.Value("DisconnectedColor", &ConnectionProblem::disconnectedColor);
        v.Link("UnderMaintenance", &ConnectionProblem::underMaintenance);
        v.Link("UnderMaintenanceTimeout", &ConnectionProblem::underMaintenanceTimeout);
        v.Value("IncomingMaintenanceAdvanceInMinutes", &ConnectionProblem::incomingMaintenanceAdvanceInMinutes);
    }

    // Follows the current lobby client's hub state and the REST client's connection status (each
    // anew when the client changed) and, the first time, every loading of remote configuration.
    static void EnsureEventsRegistration();

    void SetProblem(InternetConnectionStatus problem, bool isPresent);
    void RefreshApiStatus(bool isConnected);
    void RefreshIoTStatus(IoTHubProxy::ClientStatus clientStatus);
    void RefreshMaintenanceStatus();

    InternetConnectionStatus Status() const noexcept { return _status; }
    bool IsMaintenanceApproaching() const noexcept { return _isMaintenanceApproaching; }

    void Update() override;
    void ReleaseReferences() override;

protected:
    void InitializeOnAwake() override;
    void HandleOnDestroy() override;

private:
    void LinkClients();
    void UnlinkClients();
    void ShowStatus();
    void UpdateCountdown();

    float _sinPeriod = 0.0f;
    bool _skipFirstIoTConnectionAttempt = true;
    InternetConnectionStatus _status = InternetConnectionStatus::Available;
    bool _isMaintenanceApproaching = false;
    InternetConnectionStatus _problems = InternetConnectionStatus::Available;
    // The clients whose events are followed (a lobby client and a REST client).
    vx::ObjectRef<Engine::Component> _linkedLobbyClient;
    vx::ObjectRef<Engine::Component> _linkedRestClient;
    bool _remoteConfigLinked = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
