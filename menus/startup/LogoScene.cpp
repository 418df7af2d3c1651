/*
 * Runs a timed logo fade and then picks the scene to load. Waking arms the animation after a short
 * delay, and Update advances one clock that triggers two one-time steps: completing the resource
 * manager's start-up, then leaving. Leaving decides the target from the state of the data and the
 * lobby, then polls until no popup is visible.
 */
#include "menus/startup/LogoScene.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "data/GameData.h"
#include "lobby/LobbyClient.h"
#include "runtime/ExecutionCycle.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/routines/Async.h"
#include "ui/toolkit/popups/PopupManager.h"

#include "engine/core/Application.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::LogoScene);

namespace Vexlings::Game::Menu {

namespace {

using Utils::Coroutines::Async;
using Utils::ExecutionFlow;
using Utils::Scene;

constexpr float kBoxCheckSeconds = 0.3f;

} // namespace

void LogoScene::InitializeOnAwake() {
    // The splash never runs a StaticDataReady step: it moves on by itself at the end of the logo.
    MarkStaticDataReadyTriggered();
    // A target set beforehand is kept; only an unset one falls back to Loading.
    if (NextScene == Scene::Invalid) NextScene = Scene::Loading;
    if (_logo.alive()) _logo->SetAlpha(0.0f);
    vx::ObjectRef<LogoScene> self(this);
    Async::Call(0.1f, Async::Action::FromCallable("LogoScene.StartAnimation", [self] {
                    if (self.alive()) self->_animating = true;
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
}

void LogoScene::Update() {
    BaseMenuScene::Update();
    if (!_animating || _ended) return;
    _animationTime += Engine::Time::unscaledDeltaTime();
    // The fade is linear: with full visibility at 0.8 seconds, the alpha is 0.5 at 0.4 seconds.
    // The lower bound of 0.01 prevents a division by zero when that moment is set to 0.
    if (_logo.alive()) _logo->SetAlpha(std::clamp(_animationTime / std::max(_fullyVisibleAt, 0.01f), 0.0f, 1.0f));
    if (!_fullyVisibleReached && _animationTime >= _fullyVisibleAt) {
        _fullyVisibleReached = true;
        ReactToFullyVisibleLogo();
    }
    // Tested after the fully visible step, so one long frame that passes both moments still runs
    // them in order.
    if (_animationTime >= _animationEnd) {
        _ended = true;
        GoToNextScene();
    }
}

void LogoScene::ReactToFullyVisibleLogo() { AssetsDatabase::ResourceManager::EnsureFullInitialization(); }

void LogoScene::GoToNextScene() {
    Engine::Application::SetRunInBackground(false);
    // Existence is tested before Singleton() is called, so a missing manager simply counts as not
    // ready.
    const bool dataReady = Data::GameData::IsCurrentlyInstanced() &&
                           Data::GameData::Singleton()->StaticDataStatus() == Data::LoadingStatus::FullyLoaded;
    const bool lobbyReady = !RequiresLobbyConnection() ||
                            (ApiProxy::LobbyClient::IsCurrentlyInstanced() && ApiProxy::LobbyClient::Singleton()->IsConnected());
    if (dataReady && lobbyReady) NextScene = Scene::MainMenu;
    LoadNextSceneWhenNoBoxIsOpen();
}

void LogoScene::LoadNextSceneWhenNoBoxIsOpen() {
    if (Ostrel::PopupManager::IsCurrentlyInstanced() && Ostrel::PopupManager::Singleton()->IsVisible()) {
        vx::ObjectRef<LogoScene> self(this);
        // Each check schedules the next one 0.3 seconds later, until the popup is gone or this
        // scene object is.
        Async::Call(kBoxCheckSeconds, Async::Action::FromCallable("LogoScene.WaitForBox", [self] {
                        if (self.alive()) self->LoadNextSceneWhenNoBoxIsOpen();
                    }),
                    Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
        return;
    }
    ExecutionFlow::Load(NextScene);
}

} // namespace Vexlings::Game::Menu
