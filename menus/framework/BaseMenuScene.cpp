/*
 * Runs a menu scene from its start-up to its replacement by the next one. Awake subscribes to the
 * data events, Start begins log-in and loading, and the log-in, lobby and data steps end in
 * ProceedIfFullyLoaded, which prepares the scene once. The content then animates in and the
 * actions waiting for a settled scene run. ChangeScene loads the next scene in the background
 * while the content animates out, and a watcher lets the load through when nothing holds it. A
 * pending deep link and the transition colour are static, so they pass from one scene to the next.
 */
#include "menus/framework/BaseMenuScene.h"

#include "backend/PushNotificationsReceiver.h"

#include <utility>

#include "assets/ResourceManager.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/modal/ModalOverlay.h"
#include "ui/toolkit/modal/ModalPopup.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "menus/bazaar/GemPurchasePanel.h"
#include "menus/bazaar/recap/RecapMenu.h"
#include "menus/framework/DeepLink.h"
#include "menus/mainmenu/Island.h"
#include "runtime/ValueHelpers.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "backend/AuthenticationManager.h"
#include "data/GameData.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "menus/players/MenuOpponentControl.h"
#include "models/player/Player.h"
#include "runtime/callbacks/Callbacks.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/extensions/EventExtensions.h"
#include "runtime/events/SceneChangeEvents.h"
#include "runtime/routines/Async.h"
#include "utils/geometry/Geometry2dExtensions.h"

#include "base/text/Format.h"
#include "base/types/TypeName.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/core/Screen.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Vexlings::Game::Menu {

namespace {

using Utils::ExecutionFlow;
using Utils::Scene;

// Lets an asynchronous load replace the current scene once it has loaded (progress 0.9) and neither
// BlockSceneLoading nor the menu scene holds the change back, announcing it right before.
class AsyncSceneActivation final : public Engine::ComponentBase<AsyncSceneActivation> {
public:
    vx::ObjectRef<Engine::AsyncOperation> Operation;
    // May be gone by the time it is tested; a dead scene holds nothing back.
    vx::ObjectRef<BaseMenuScene> MenuScene;
    Scene SceneToOpen = Scene::Invalid;

    void Update() override {
        // An operation that has already been let through is left alone, so the announcement below
        // goes out once.
        if (!Operation.has_value() || Operation->allowSceneActivation()) return;
        // Progress stays short of 1 while activation is off, so waiting for 1 here would never
        // end.
        if (Operation->progress() < 0.9f) return;
        // Both conditions are asked again on each update, so a change that was held goes on by
        // itself once they clear.
        if (BaseMenuScene::BlockSceneLoading || (MenuScene.alive() && MenuScene->HoldsSceneChange())) return;
        // Activation takes effect at the end of the frame, after the announcement; allowing it first
        // keeps failing subscribers from holding the change back for good.
        Operation->SetAllowSceneActivation(true);
        Engine::Destroy(gameObject());
        ExecutionFlow::SceneChangeEvents::NotifySceneChangeImminent(SceneToOpen);
    }
};

} // namespace

// --- Start-up contract ---

void BaseMenuScene::Awake() {
    // A size remembered from the scene before must not be used for this one.
    Utils::Geometry2dExtensions::ForgetDefaultCanvasSize();
    // Set before the island and InitializeOnAwake run, so that a call to Current() from either
    // finds this scene.
    _current = vx::ObjectRef<BaseMenuScene>(this);
    // A deep link waiting for this scene becomes the scene's own.
    if (_lastDeepLink && ExecutionFlow::IsActive(_lastDeepLink->Scene())) {
        // Taking the link out of the static slot makes it open once; left there, a later visit to
        // the same scene would pick it up again.
        _deepLink = std::exchange(_lastDeepLink, nullptr);
        _deepLinkActionAfterSceneLoaded = std::exchange(_lastDeepLinkActionAfterSceneLoaded, nullptr);
    }
    // Each handler captures this reference and tests it, so an event that fires after the scene is
    // gone does nothing.
    vx::ObjectRef<BaseMenuScene> self(this);
    // The delegates are kept as members because unsubscribing later needs the same ones that were
    // added.
    _onCachedStaticDataLoaded = vx::Delegate<void()>::FromCallable("BaseMenuScene.CachedStaticDataLoaded", [self] {
        if (self.alive()) self->CachedStaticDataLoadedStep();
    });
    _onStaticDataLoaded = vx::Delegate<void()>::FromCallable("BaseMenuScene.StaticDataLoaded", [self] {
        if (self.alive()) self->DataReadyStep();
    });
    _onStaticDataLoadingError = vx::Delegate<void(std::exception_ptr)>::FromCallable(
        "BaseMenuScene.StaticDataLoadingError", [self](std::exception_ptr e) {
            if (self.alive()) self->LoadingErrorStep(std::move(e));
        });
    // This handler and the lobby one are only made here. Start and LobbyStep subscribe them when
    // there is something to wait for.
    _onAuthenticationCompleted = vx::Delegate<void()>::FromCallable("BaseMenuScene.AuthenticationCompleted", [self] {
        if (self.alive()) self->AuthenticationCompletedStep();
    });
    _onLobbyConnected = vx::Delegate<void(bool)>::FromCallable("BaseMenuScene.LobbyConnected", [self](bool) {
        if (self.alive()) self->LobbyConnectedStep();
    });
    // Subscribed ahead of the LoadInitialData call in Start, so that a load which ends at once is
    // still heard.
    Data::GameData& data = *Data::GameData::Singleton();
    data.CachedStaticDataLoaded.Add(_onCachedStaticDataLoaded);
    data.StaticDataLoaded.Add(_onStaticDataLoaded);
    data.StaticDataLoadingError.Add(_onStaticDataLoadingError);
    // A scene without this canvas still runs: the colour fades test the reference and are skipped.
    if (const auto canvas = Engine::SceneObject::Find("MenuCanvas"); canvas.alive()) _canvasImage = canvas->GetComponent<Engine::Image>();
    else Engine::Debug::LogWarning("Main scene canvas should be called 'MenuCanvas': unable to find it.");
    Battlefield::GUI::ConnectionPanel::SetAcceptedNotifications(
        UseConnectionPanel() ? Notifications : Battlefield::GUI::ConnectionPanel::NotificationSource::None);
    // The island behind the scene: the one kept from the scene before comes back where its camera
    // was, then glides to the scene's own zone; a fresh one starts on that zone.
    if (IsUsingIslandBackground()) {
        // A failing island is logged and Awake goes on, so it does not stop the scene's own
        // set-up.
        try {
            if (Island::IsCurrentlyInstanced()) Island::Singleton()->RestoreCameraPosition();
            Island* island = Island::Singleton();
            if (AssociatedIslandZone != IslandSections::Undefined) island->SetCurrentSection(AssociatedIslandZone);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
    }
    try {
        InitializeOnAwake();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
    // The canvas takes over the colour the last scene left on screen and fades to its own.
    if (_canvasImage.alive()) {
        _canvasImage->SetColor(_currentTransitionColor);
        const Engine::Color own = GetCanvasColor(ExecutionFlow::ActiveScene());
        // Coming from Loading, the canvas starts white and fades to the scene's colour. Going from
        // Arena to Ranked, the colour left behind is already Ranked's own, so no tween is started.
        if (!(own == _currentTransitionColor))
            Engine::Tweens::ColorTo(*_canvasImage, own, _appearingTime > 0.0f ? _appearingTime : 0.15f);
    }
}

bool BaseMenuScene::IsUsingIslandBackground() {
    const Scene active = ExecutionFlow::ActiveScene();
    // kIslandScenes is a set of scene flags and the active scene has to be in it; Invalid is ruled
    // out before the flag test.
    return active != Scene::Invalid && Utils::ContainsAllFlags(kIslandScenes, active);
}

// The alpha sets how much the canvas hides: nothing for the clear scenes, 0.8 for Arena, all of it
// for Battlefield, and half for a scene not listed. GetTransitionColor falls back on these values
// too.
Engine::Color BaseMenuScene::GetCanvasColor(Scene scene) {
    switch (scene) {
    case Scene::QuarnetSplashScreen:
    case Scene::Loading:
    case Scene::MainMenu:
    case Scene::Workshop:
    case Scene::Ranked: return Engine::Color::clear();
    case Scene::Arena: return Engine::Color(0.0f, 0.0f, 0.0f, 0.8f);
    case Scene::Battlefield: return Engine::Color::black();
    default: return Engine::Color(0.0f, 0.0f, 0.0f, 0.5f);
    }
}

// The order of the tests decides: leaving Loading for Battlefield gives white, not black, because
// the start-up scenes are tested first. Arena to Ranked matches neither test and takes Ranked's
// own clear colour.
Engine::Color BaseMenuScene::GetTransitionColor(Scene from, Scene to) {
    if (from == Scene::QuarnetSplashScreen || from == Scene::Loading) return Engine::Color::white();
    if (from == Scene::Battlefield || from == Scene::Workshop || to == Scene::Workshop || to == Scene::Battlefield)
        return Engine::Color::black();
    return GetCanvasColor(to);
}

void BaseMenuScene::Start() {
    // With a player already logged in there is no completion event to wait for, so the step runs
    // directly.
    if (ApiProxy::AuthenticationManager::IsLoggedIn()) {
        AuthenticationCompletedStep();
    } else {
        ApiProxy::AuthenticationManager& authentication = *ApiProxy::AuthenticationManager::Singleton();
        // Added before the login starts, so that a login which completes at once is not missed.
        authentication.AuthenticationCompleted.Add(_onAuthenticationCompleted);
        authentication.StartLoginProcess();
    }
    Data::GameData::Singleton()->LoadInitialData(Data::DataLoadingSource::FromCache);
    // The lobby link is started here even for scenes that do not require it, given a logged-in
    // player and a device id above zero. Scenes that do require it also wait for it in LobbyStep.
    if (ApiProxy::AuthenticationManager::IsLoggedIn() && ApiProxy::AuthenticationManager::DeviceId() > 0) {
        ApiProxy::LobbyClient& lobby = *ApiProxy::LobbyClient::Singleton();
        if (!lobby.IsConnected()) lobby.InitializeLobby(false);
    }
    InitializeAppearingContent();
}

void BaseMenuScene::Update() {
    // Escape takes the back path first; an action registered for Escape runs as well, in the same
    // update.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) HandleBackKey();
    // Each key's action runs on its own: one that fails leaves the others to run.
    std::vector<std::pair<Engine::KeyCode, std::function<void(Engine::KeyCode)>>> pressed;
    // The matches are copied out before any action runs, because an action may register or
    // unregister keys and so change the map being walked.
    for (const auto& [key, action] : _keysReactions)
        if (Engine::Input::GetKeyDown(key)) pressed.emplace_back(key, action);
    for (const auto& [key, action] : pressed) {
        try {
            action(key);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
    }
}

// A key holds one action: registering it again replaces the earlier one with a warning, and
// UnregisterKeyAction removes whichever is there.
void BaseMenuScene::RegisterKeyAction(Engine::KeyCode key, std::function<void(Engine::KeyCode)> action) {
    if (_keysReactions.contains(key))
        Engine::Debug::LogWarning(vx::Format("Another action linked to {0} key is being overwritten.", static_cast<int>(key)));
    _keysReactions[key] = std::move(action);
}

void BaseMenuScene::UnregisterKeyAction(Engine::KeyCode key) { _keysReactions.erase(key); }

// Offers the key to one layer at a time and stops at the first that takes or blocks it: advisor
// hint, message popup or gem panel, recap banner, modal popup, and last the scene's own BackClick.
void BaseMenuScene::HandleBackKey() {
    using Battlefield::GUI::ModalPopup;
    using Battlefield::GUI::Riruva;
    if (ExecutionFlow::IsChangingScene()) return;
    // The advisor takes the key first, to move on from its hint; a hint that does not take it
    // holds the scene unless the scene lets it through.
    if (Riruva::IsHintBeingShown() && (Riruva::HandleBackButtonClick() || !ProceedWithBackButtonLogicWhenRiruvaIsHolding))
        return;
    // These two swallow the key: nothing is closed here, and nothing beneath them reacts.
    if (::Ostrel::PopupManager::ShouldBlockBackButton() || GemPurchasePanel::IsOpened()) return;
    if (RecapMenu::IsVisible()) {
        RecapMenu::Hide();
        return;
    }
    if (!ModalPopup::IsVisible()) {
        BackClick();
        return;
    }
    ModalPopup* window = ModalPopup::Singleton();
    // The key follows the rule of a click outside the popup: it closes the popup only where such a
    // click would, and the popup's own handler can refuse by returning false.
    if (!window->ModalOverlay.alive() || !window->ModalOverlay->CloseWhenClickingOutside) return;
    if (window->OverlayClickHandlerFunction && !window->OverlayClickHandlerFunction()) return;
    ModalPopup::HidePopup();
}

void BaseMenuScene::BackClick() {
    // An Invalid PreviousScene means there is no way back, and the call does nothing.
    if (PreviousScene != Scene::Invalid) ExecutionFlow::Load(PreviousScene);
}

// An unset NextScene is logged and not thrown, so the caller carries on in the same scene.
void BaseMenuScene::MoveToNextScene() {
    if (NextScene != Scene::Invalid) {
        ExecutionFlow::Load(NextScene);
        return;
    }
    Engine::Debug::LogException(Exceptions::UnallowedOperationException(vx::Format(
        "Unable to move to next scene because it's not set ({0}, {1})", ToString(Scene::Invalid), vx::ShortTypeName(typeid(*this)))));
}

BaseMenuScene::BaseMenuScene() = default;
BaseMenuScene::~BaseMenuScene() = default;

// The banner is held as a plain Component, so the cast recovers its type; the result is null when
// the banner is gone or is of another type.
Battlefield::GUI::Controls::EntityMapped::MenuOpponentControl* BaseMenuScene::OpponentBanner() const {
    return _opponentBanner.alive() ? dynamic_cast<Battlefield::GUI::Controls::EntityMapped::MenuOpponentControl*>(_opponentBanner.get())
                                   : nullptr;
}

void BaseMenuScene::SetOpponentBanner(Battlefield::GUI::Controls::EntityMapped::MenuOpponentControl* banner) {
    _opponentBanner = vx::ObjectRef<Engine::Component>(banner);
}

// Shows no prompt without a current match. A confirmed answer resigns the match and then loads the
// main menu; any other answer changes nothing.
void BaseMenuScene::AskToAbandonGame() {
    if (!ApiProxy::MatchSetup::Current()) return;
    // The tutorial is left through its own steps, never through this prompt.
    if (vx::HasFlag(ApiProxy::MatchSetup::MatchType(), Models::MatchType::Tutorial)) return;
    ShowAbandonGamePrompt([](bool confirmed) {
        if (!confirmed) return;
        ApiProxy::MatchSetup::ResignCurrentMatch();
        ExecutionFlow::Load(Scene::MainMenu);
    });
}

// The callback receives true for Proceed alone, so Cancel and any other answer count as a no. With
// a remote opponent the question goes on with "against" and the name; without one that part is
// left out.
void BaseMenuScene::ShowAbandonGamePrompt(std::function<void(bool)> callback) {
    const auto opponent = ApiProxy::MatchSetup::RemoteOpponent();
    // The opponent's name is outside text: an argument of the message, never its format.
    const std::string against = opponent ? " against " + opponent->Name().value_or("") : std::string();
    Ostrel::PopupManager::Singleton()->ShowPopupWithButtons(
        vx::Format("Are you sure you want to abort this game{0}?", against), "Abort game", "Yes, sorry", "Oh, no!",
        [callback = std::move(callback)](Ostrel::MessageBoxAction answer) {
            if (callback) callback(answer == Ostrel::MessageBoxAction::Proceed);
        },
        Ostrel::MessageBoxIcon::None, std::nullopt, nullptr, Ostrel::MessageBoxAction::Cancel);
}

void BaseMenuScene::OnDestroy() {
    // The next scene may have put itself in this slot already, so it is cleared only while it
    // still points here.
    if (_current == this) _current.reset();
    // On shutdown the services are left alone, as they are being torn down too.
    if (ExecutionFlow::IsApplicationShuttingDown()) return;
    Utils::Geometry2dExtensions::ForgetDefaultCanvasSize();
    // Each subscription of the scene ends with it, whichever step it waited in.
    if (ApiProxy::LobbyClient::IsCurrentlyInstanced()) ApiProxy::LobbyClient::Singleton()->Connected.Remove(_onLobbyConnected);
    // Asking IsCurrentlyInstanced before Singleton keeps the end of a scene from bringing a
    // service into being.
    if (ApiProxy::AuthenticationManager::IsCurrentlyInstanced())
        ApiProxy::AuthenticationManager::Singleton()->AuthenticationCompleted.Remove(_onAuthenticationCompleted);
    if (Data::GameData::IsCurrentlyInstanced()) {
        Data::GameData& data = *Data::GameData::Singleton();
        data.CachedStaticDataLoaded.Remove(_onCachedStaticDataLoaded);
        data.StaticDataLoaded.Remove(_onStaticDataLoaded);
        data.StaticDataLoadingError.Remove(_onStaticDataLoadingError);
    }
}

void BaseMenuScene::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    // The handlers refer back to the scene: dropping them ends that circle.
    _onAuthenticationCompleted = {};
    _onLobbyConnected = {};
    _onCachedStaticDataLoaded = {};
    _onStaticDataLoaded = {};
    _onStaticDataLoadingError = {};
    // These callables come from outside and may hold the scene as well, so they are dropped along
    // with the handlers.
    _deepLinkActionAfterSceneLoaded = nullptr;
    _deepLink.reset();
    _keysReactions.clear();
    _callWhenReady.clear();
}

// Queues the action while the current scene's content is still coming in, and runs it at once when
// the scene has settled or there is no scene. TriggerAppearingContentSettledIn empties the queue;
// an action still waiting when the scene releases its references is dropped without running.
void BaseMenuScene::CallWhenSceneIsReady(std::function<void()> action) {
    if (!action) return;
    const auto current = Current();
    if (current.alive() && !current->_contentSettled) {
        current->_callWhenReady.push_back(std::move(action));
        return;
    }
    action();
}

// Reached directly from Start or through the completion event; leaving the event first keeps a
// later log-in from running the step again. The online load and the lobby link are then started
// side by side, neither waiting for the other.
void BaseMenuScene::AuthenticationCompletedStep() {
    if (ApiProxy::AuthenticationManager::IsCurrentlyInstanced())
        ApiProxy::AuthenticationManager::Singleton()->AuthenticationCompleted.Remove(_onAuthenticationCompleted);
    OnlineDataStep();
    LobbyStep();
    // A scene entered once everything is loaded, and that needs no hub link or has it, starts at once.
    ProceedIfFullyLoaded();
}

// Handles three cases for a scene that needs the link. When connected, it goes on at once. When
// connecting, it just subscribes, so that no second attempt is started over the running one. In
// any other state it starts the link and then subscribes.
void BaseMenuScene::LobbyStep() {
    if (!RequiresLobbyConnection()) return;
    ApiProxy::LobbyClient& lobby = *ApiProxy::LobbyClient::Singleton();
    if (lobby.Status() != IoTHubProxy::ClientStatus::Connecting) {
        if (lobby.IsConnected()) {
            LobbyConnectedStep();
            return;
        }
        lobby.InitializeLobby(false);
    }
    lobby.Connected.Add(_onLobbyConnected);
}

// The event's own flag is not passed on: ProceedIfFullyLoaded asks the client itself whether it is
// connected.
void BaseMenuScene::LobbyConnectedStep() {
    if (ApiProxy::LobbyClient::IsCurrentlyInstanced()) ApiProxy::LobbyClient::Singleton()->Connected.Remove(_onLobbyConnected);
    ProceedIfFullyLoaded();
}

void BaseMenuScene::CachedStaticDataLoadedStep() {
    if (Data::GameData::IsCurrentlyInstanced()) Data::GameData::Singleton()->CachedStaticDataLoaded.Remove(_onCachedStaticDataLoaded);
    OnlineDataStep();
}

// Needs both a logged-in player and cached data, and is called when either arrives. If the cache
// comes first, the missing log-in ends the call and the log-in step tries again; if the log-in
// comes first, the status test fails and the cache step tries again. So the online load starts
// with whichever is second.
void BaseMenuScene::OnlineDataStep() {
    if (!ApiProxy::AuthenticationManager::IsLoggedIn()) return;
    Data::GameData& data = *Data::GameData::Singleton();
    // With a handler of its own the load's failure is announced, and the scene's error step hears it.
    if (data.StaticDataStatus() == Data::LoadingStatus::LoadedFromCacheOnly)
        data.LoadInitialData(Data::DataLoadingSource::FromApi, false, std::make_shared<Battlefield::GUI::Callbacks<bool>>());
}

void BaseMenuScene::DataReadyStep() { ProceedIfFullyLoaded(); }

// Lets the scene start once, when the static data is fully loaded and, where required, the lobby
// is connected. The order of arrival does not matter: if the data comes first, its step gets false
// here, and LobbyConnectedStep passes later. True is returned only by the call that starts the
// scene.
bool BaseMenuScene::ProceedIfFullyLoaded() {
    if (_staticDataLoadedTriggered || Data::GameData::Singleton()->StaticDataStatus() != Data::LoadingStatus::FullyLoaded)
        return false;
    if (RequiresLobbyConnection() &&
        (!ApiProxy::LobbyClient::IsCurrentlyInstanced() || !ApiProxy::LobbyClient::Singleton()->IsConnected()))
        return false;
    // The banner is filled before the scene's own StaticDataReady runs; without a remote opponent
    // it is left as it is.
    if (auto* banner = OpponentBanner())
        if (const auto opponent = ApiProxy::MatchSetup::RemoteOpponent()) banner->Initialize(opponent);
    try {
        TriggerStaticDataReady();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
    // Set even when the trigger threw: the failure is logged, and a later event does not start the
    // scene a second time.
    _staticDataLoadedTriggered = true;
    ApiProxy::PushNotificationsReceiver::Singleton()->Initialize();
    return true;
}

void BaseMenuScene::TriggerAppearingContentSettledIn() {
    // Set before the queue runs, so that an action which itself calls CallWhenSceneIsReady has its
    // request run at once and not put in a list that is not emptied again.
    _contentSettled = true;
    // What waited for the scene runs once its content has come in: an intro shows over a scene
    // that is set up and still.
    for (auto& action : std::exchange(_callWhenReady, {})) {
        // A failing action is logged and the ones after it still run.
        try {
            action();
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
    }
}

void BaseMenuScene::TriggerStaticDataReady() {
    // A scene that is gone or already being left is not prepared, and its content is not brought
    // in.
    if (!gameObject().alive() || ExecutionFlow::IsChangingScene()) return;
    auto callbacks = std::make_shared<Battlefield::GUI::Callbacks<>>();
    vx::ObjectRef<BaseMenuScene> self(this);
    // The link waits for success, so it is not opened in a scene that failed to prepare. The
    // follow-up action comes after the link and runs even when there is no link to open.
    callbacks->AddSuccessHandler([self] {
        if (!self.alive()) return;
        if (self->_deepLink && ExecutionFlow::IsActive(self->_deepLink->Scene())) self->OpenDeepLink();
        // The action is copied first: if running it releases the scene, ReleaseReferences empties
        // the member while the copy stays whole.
        if (const auto after = self->_deepLinkActionAfterSceneLoaded) after();
    });
    Utils::CallbacksExtensions::Start(callbacks);
    try {
        StaticDataReady(callbacks);
        Utils::CallbacksExtensions::Succeed(callbacks);
    } catch (...) {
        Utils::CallbacksExtensions::Fail(callbacks, "Error during scene load", std::current_exception());
    }
    // The content comes in a moment later, back the way it left when the player returns from the
    // scene this one leads to.
    using Utils::Coroutines::Async;
    // The delay runs on unscaled time, so a paused or slowed game does not hold the content back.
    // The second argument is true when the player returns from this scene's NextScene; the content
    // then uses _disappearingMode and comes in from the side it left by.
    Async::Call(0.075f, Async::Action::FromCallable("BaseMenuScene.ContentAppears", [self] {
                    if (!self.alive()) return;
                    self->AnimateAppearingContent(true, self->NextScene != Scene::Invalid && self->NextScene == ExecutionFlow::PreviousScene(),
                                                  [self] {
                                                      if (self.alive()) self->TriggerAppearingContentSettledIn();
                                                  });
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
}

// --- Content animation ---

namespace {

// None and Wait have no movement and no hidden place: GetHiddenValue throws for them, so callers
// ask this first.
bool Animates(BaseMenuScene::AppearingMode mode) {
    return mode != BaseMenuScene::AppearingMode::None && mode != BaseMenuScene::AppearingMode::Wait;
}
bool MovesAlongX(BaseMenuScene::AppearingMode mode) {
    return mode == BaseMenuScene::AppearingMode::Left || mode == BaseMenuScene::AppearingMode::Right;
}

} // namespace

// Gives the value at which the content is out of sight: x for Left and Right, y for Top and
// Bottom, alpha for Fade. Take centred content 800 wide on a 1920 wide screen, with one canvas
// unit to a pixel: Right gives (800 + 1920 + 500) / 2 = 1610, so the content's near edge stands at
// 1210, well past the screen's edge at 960.
float BaseMenuScene::GetHiddenValue(AppearingMode mode) const {
    // Missing content counts as a rectangle of zero size, which leaves half the screen plus 250 as
    // the distance.
    const auto rect = _appearingContent.alive() ? _appearingContent->rect() : Engine::Rect{};
    const float screenWidth = static_cast<float>(Engine::Screen::width());
    const float screenHeight = static_cast<float>(Engine::Screen::height());
    switch (mode) {
    case AppearingMode::Left: return -(rect.width + screenWidth + 500.0f) * 0.5f;
    case AppearingMode::Right: return (rect.width + screenWidth + 500.0f) * 0.5f;
    case AppearingMode::Top: return (rect.height + screenHeight + 500.0f) * 0.5f;
    case AppearingMode::Bottom: return -(rect.height + screenHeight + 500.0f) * 0.5f;
    case AppearingMode::Fade: return 0.0f;
    default: break;
    }
    throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(mode);
}

// Moves the content to its hidden start and remembers where it belongs. It is meant to run once,
// from Start: a second run would record the hidden place as the original one. If either mode does
// not animate, the content is left where it is.
void BaseMenuScene::InitializeAppearingContent() {
    if (!Animates(_appearingMode) || !Animates(_disappearingMode)) return;
    if (!_appearingContent.alive()) {
        Engine::Debug::LogException(Exceptions::UnallowedOperationException(
            vx::Format("Unable to animate menu content in {0}: _appearingContent is null", vx::ShortTypeName(typeid(*this)))));
        return;
    }
    const float hidden = GetHiddenValue(_appearingMode);
    Engine::SceneObject& content = *_appearingContent->gameObjectPtr();
    _canvasGroup = content.GetComponent<Engine::CanvasGroup>();
    if (!_canvasGroup.alive()) _canvasGroup = content.AddComponent<Engine::CanvasGroup>();
    // Transparent in the moving modes too; AnimateAppearingContent shows the content again when it
    // comes in.
    _canvasGroup->SetAlpha(0.0f);
    Engine::Vector2 position = _appearingContent->anchoredPosition();
    if (MovesAlongX(_appearingMode)) {
        // Only the coordinate that moves is stored and changed; the other keeps its layout value.
        _appearingContentOriginalValue = position.x;
        position.x = hidden;
        _appearingContent->SetAnchoredPosition(position);
    } else if (_appearingMode == AppearingMode::Fade) {
        // A fade ends at full alpha, whatever the group had before.
        _appearingContentOriginalValue = 1.0f;
    } else {
        _appearingContentOriginalValue = position.y;
        position.y = hidden;
        _appearingContent->SetAnchoredPosition(position);
    }
}

// Brings the content in or sends it out, then runs the action. The mode is _appearingMode when the
// two flags differ and _disappearingMode when they are equal: a normal entry (true, false) uses
// the first, a normal exit (false, false) the second. An exit back to the previous scene (false,
// true) uses the first again, so the content leaves the way it came. The time depends on the
// direction alone.
void BaseMenuScene::AnimateAppearingContent(bool appear, bool revert, std::function<void()> action) {
    const float time = appear ? _appearingTime : _disappearingTime;
    const AppearingMode mode = appear != revert ? _appearingMode : _disappearingMode;
    vx::ObjectRef<BaseMenuScene> self(this);
    // An exception from the action is caught here, so the flag is cleared in either case and the
    // scene does not stay marked as animating.
    auto completion = [self, action = std::move(action)] {
        if (action) {
            try {
                action();
            } catch (...) {
                Engine::Debug::LogException(std::current_exception());
            }
        }
        if (self.alive()) self->_isAnimatingContent = false;
    };
    using Utils::Coroutines::Async;
    // Without movement the time still passes before the action runs, so None and Wait differ from
    // the other modes only in what is seen.
    if (!Animates(mode)) {
        _isAnimatingContent = true;
        Async::Call(time, Async::Action::FromCallable("BaseMenuScene.ContentWaited", completion),
                    Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
        return;
    }
    if (!_appearingContent.alive()) {
        Engine::Debug::LogException(Exceptions::UnallowedOperationException(
            vx::Format("Unable to animate menu content in {0}: _appearingContent is null", vx::ShortTypeName(typeid(*this)))));
        // Completed at once, so that the caller's action still runs although there is nothing to
        // move.
        completion();
        return;
    }
    const float hidden = GetHiddenValue(mode);
    // The two ends swap with the direction: with an original x of 0 and a hidden one of -1610,
    // coming in runs from -1610 to 0 and leaving from 0 to -1610.
    const float start = appear ? hidden : _appearingContentOriginalValue;
    const float end = appear ? _appearingContentOriginalValue : hidden;
    vx::ObjectRef<Engine::Tween> tween;
    if (mode == AppearingMode::Fade) {
        // InitializeAppearingContent makes the group only when both modes animate, so a Fade
        // paired with None or Wait gets its group here.
        if (!_canvasGroup.alive()) {
            Engine::SceneObject& content = *_appearingContent->gameObjectPtr();
            _canvasGroup = content.GetComponent<Engine::CanvasGroup>();
            if (!_canvasGroup.alive()) _canvasGroup = content.AddComponent<Engine::CanvasGroup>();
        }
        _canvasGroup->SetAlpha(start);
        tween = Engine::Tweens::FadeTo(*_canvasGroup, end, time);
    } else {
        // The current position supplies the coordinate that does not move.
        Engine::Vector2 from = _appearingContent->anchoredPosition();
        Engine::Vector2 to = from;
        if (MovesAlongX(mode)) from.x = start, to.x = end;
        else from.y = start, to.y = end;
        _appearingContent->SetAnchoredPosition(from);
        tween = Engine::Tweens::AnchoredMoveTo(*_appearingContent, to, time);
    }
    // The content shows once it stands where it starts from.
    const float alpha = mode == AppearingMode::Fade ? start : 1.0f;
    // In the moving modes the group can be missing, after InitializeAppearingContent returned
    // early; there is then nothing to reveal.
    auto group = _canvasGroup;
    Async::Call(0.01f, Async::Action::FromCallable("BaseMenuScene.ContentShows", [group, alpha] {
                    if (group.alive()) group->SetAlpha(alpha);
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
    // Set before the completion is attached, since the completion is what clears it.
    _isAnimatingContent = true;
    tween->OnComplete(completion);
}

void BaseMenuScene::LoadingErrorStep(std::exception_ptr exception) {
    // No message is shown when the scene is gone or when the game may be played disconnected.
    if (!gameObject().alive() || Data::GameData::AllowToPlayDisconnected) return;
    DefaultErrorHandler(exception, "There has been a communication problem with server. Please try again in a while.");
}

void BaseMenuScene::DefaultErrorHandler(std::exception_ptr exception, const std::string& message) {
    Battlefield::GUI::GuiExtensions::DisplayErrorMessage(exception, message, false);
}

// Searches for a scene when the stored one is dead, which also serves a call made before the
// scene's Awake. If none is found the slot is emptied, so callers have to test the result with
// alive().
vx::ObjectRef<BaseMenuScene> BaseMenuScene::Current() {
    if (!_current.alive()) {
        _current = Engine::FindObjectOfType<BaseMenuScene>();
        if (!_current.alive()) _current.reset();
    }
    return _current;
}

// With a live menu scene and a resource manager the change is animated and loads in the
// background; otherwise the next scene is loaded directly, with no fade and no watcher.
void BaseMenuScene::ChangeScene(Scene sceneToOpen) {
    auto current = Current();
    if (current.alive() && AssetsDatabase::ResourceManager::IsCurrentlyInstanced()) {
        current->RequestLeave(sceneToOpen, [current, sceneToOpen] {
            // The callback need not run at once, so the scene is tested again before it is
            // touched.
            if (!current.alive()) return;
            if (current->_canvasImage.alive()) {
                // Kept in the static slot, so the Awake of the next scene starts its canvas on the
                // very colour this one ends on.
                _currentTransitionColor = GetTransitionColor(ExecutionFlow::ActiveScene(), sceneToOpen);
                Engine::Tweens::ColorTo(*current->_canvasImage, _currentTransitionColor, current->_disappearingTime);
            }
            // Has to happen while the island still exists; the Awake of the next island scene
            // restores the position.
            if (IsUsingIslandBackground() && Island::IsCurrentlyInstanced()) Island::Singleton()->SaveCameraPosition();
            Battlefield::GUI::Riruva::Close();
            // No update runs between this call and the animation below, so by the watcher's first
            // look the scene is already marked as animating.
            current->LoadSceneAsync(sceneToOpen);
            // The content leaves while the next scene loads; the load waits for it to be gone. The
            // island goes with it unless the next scene shows it too.
            current->AnimateAppearingContent(false, sceneToOpen == current->PreviousScene, [sceneToOpen] {
                if (!Utils::ContainsAllFlags(kIslandScenes, sceneToOpen) && Island::IsCurrentlyInstanced()) Island::Destroy();
            });
        });
        return;
    }
    // On the direct path a blocked change is dropped with a warning, whereas the animated path
    // lets its watcher wait until the block clears.
    if (BlockSceneLoading) {
        Engine::Debug::LogWarning(
            vx::Format("BlockSceneLoading is true and prevents to move to {0}", ToString(sceneToOpen)));
        return;
    }
    // The load is queued first (it replaces the scene at the end of the frame, after the
    // announcement either way), so that failing subscribers cannot leave the change half done.
    Engine::SceneManager::LoadScene(ToString(sceneToOpen));
    ExecutionFlow::SceneChangeEvents::NotifySceneChangeImminent(sceneToOpen);
}

void BaseMenuScene::LoadSceneAsync(Scene sceneToOpen) {
    auto operation = Engine::SceneManager::LoadSceneAsync(ToString(sceneToOpen));
    // Held back until the watcher allows it; otherwise the new scene would replace this one in the
    // middle of its exit animation.
    operation->SetAllowSceneActivation(false);
    // The watcher gets an object of its own, which it destroys once it has let the load through.
    auto watcher = Engine::SceneObject::Create("SceneChange " + ToString(sceneToOpen))->AddComponent<AsyncSceneActivation>();
    watcher->Operation = std::move(operation);
    watcher->MenuScene = vx::ObjectRef<BaseMenuScene>(this);
    watcher->SceneToOpen = sceneToOpen;
    // Announced once the load is under way, so that failing subscribers cannot leave it stuck.
    ExecutionFlow::SceneChangeEvents::NotifySceneChangeStarted(sceneToOpen);
}

// --- Deep links ---

void BaseMenuScene::OpenMenu(const std::shared_ptr<DeepLink>& deepLink, std::function<void()> executeAfterSceneLoaded) {
    // A missing link is the caller's mistake and throws, while a link above the player's level is
    // answered with a message and dropped.
    if (!deepLink) throw vx::ArgumentNullException("deepLink");
    if (!deepLink->IsAvailableAtCurrentLevel()) {
        Battlefield::GUI::Riruva::ShowError("I'm sorry, you cannot access this section until you increase your level!");
        return;
    }
    Engine::Debug::Log(vx::Format("Trying to open deep link: {0}", deepLink->Link()));
    const auto current = Current();
    if (current.alive() && ExecutionFlow::IsActive(deepLink->Scene())) {
        // The link's scene is already active, so nothing is loaded: the link opens now and the
        // caller's action follows directly.
        current->_deepLink = deepLink;
        current->OpenDeepLink();
        if (executeAfterSceneLoaded) {
            try {
                executeAfterSceneLoaded();
            } catch (...) {
                Engine::Debug::LogException(std::current_exception());
            }
        }
        return;
    }
    // Parked in static slots, because this scene will be gone when the link's scene wakes and
    // takes them. They are filled before the checker is asked, since it may answer at once. A
    // newer link replaces one still waiting here.
    _lastDeepLink = deepLink;
    _lastDeepLinkActionAfterSceneLoaded = std::move(executeAfterSceneLoaded);
    const auto answer = [deepLink](bool allowed) {
        if (allowed) {
            ExecutionFlow::Load(deepLink->Scene());
            return;
        }
        Engine::Debug::LogWarning(vx::Format("Cannot open desired DeepLink: current scene does not allow it. ({0})", deepLink->Link()));
        // Without this, a refused link would stay parked and open by itself on the next ordinary
        // visit to its scene.
        _lastDeepLink.reset();
        _lastDeepLinkActionAfterSceneLoaded = nullptr;
    };
    // The battle answers for its scene (it lets it go once its game has ended), a menu scene for its own.
    IDeepLinkViabilityChecker* checker = nullptr;
    if (Battlefield::Core::Match::IsCurrentlyInstanced()) checker = Battlefield::Core::Match::Singleton();
    else if (current.alive()) checker = current.get();
    // With neither a battle nor a menu scene to ask, the change counts as allowed.
    if (checker) checker->CheckIfDeepLinkCanChangeScene(*deepLink, answer);
    else answer(true);
}

void BaseMenuScene::OpenDeepLink() {
    if (IsDestroyed()) return;
    if (!_deepLink) {
        Engine::Debug::LogError(vx::Format("Unable to open current deep link: it's null. (scene: {0})", vx::ShortTypeName(typeid(*this))));
        return;
    }
    // Tested here as well as in OpenMenu, since a parked link is opened later than it was first
    // checked.
    if (!_deepLink->IsAvailableAtCurrentLevel()) {
        Engine::Debug::LogError(
            vx::Format("Unable to open provided deep link right now: player level is too low. ({0})", _deepLink->Link()));
        return;
    }
    // A recap link opens in the top banner whatever the scene is; a scene link goes to the scene's
    // own ProcessDeepLink. A mode outside these two ends in the exception below.
    switch (_deepLink->Mode()) {
    case DeepLink::DeepLinkMode::RecapMenu: RecapMenu::OpenDeepLink(*_deepLink); return;
    case DeepLink::DeepLinkMode::Scene: ProcessDeepLink(*_deepLink); return;
    }
    throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(_deepLink->Mode());
}

// Scenes that take links override this. The base version only logs, so an unexpected link leaves
// the scene as it is.
void BaseMenuScene::ProcessDeepLink(DeepLink& deepLink) {
    Engine::Debug::LogException(Exceptions::UnallowedOperationException(vx::Format(
        "Deep link present ({0}), but {1} doesn't provide a custom method to handle it", deepLink.Link(),
        vx::ShortTypeName(typeid(*this)))));
}

// Builds the object that Awake looks up by the name "MenuCanvas", so it has to exist before the
// scene wakes. The image starts clear and takes no raycasts, which lets it cover the screen for
// the colour fades without catching clicks.
void BaseMenuScene::CreateMenuCanvas() {
    auto canvas = Engine::SceneObject::Create("MenuCanvas");
    auto rect = canvas->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    canvas->AddComponent<Engine::Canvas>();
    auto image = canvas->AddComponent<Engine::Image>();
    image->SetColor(Engine::Color::clear());
    image->SetRaycastTarget(false);
}

Engine::Vector2 BaseMenuScene::DefaultCanvasSize() { return Utils::Geometry2dExtensions::DefaultCanvasSize(); }

} // namespace Vexlings::Game::Menu
