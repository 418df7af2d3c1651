#pragma once
// Base of every menu scene's controller: the start-up contract every scene shares (the log-in is
// completed or awaited, static data is loaded from the device's cache and, once the player is
// logged in, brought up to date from the server; the lobby's hub link is opened once the player is
// logged in and awaited where the scene needs it; then the scene's StaticDataReady step runs once),
// the scene change that leaves the current menu scene (its content sliding or fading out, the
// canvas colour carried into the next scene, which replaces this one only once it is loaded far
// enough and the content has gone), deep links into scenes, the back key and the scene's keys, and
// the reference size of the interface canvas.

#include "runtime/GameScene.h"
#include "runtime/IDeepLinkViabilityChecker.h"
#include "runtime/IslandSections.h"
#include "ui/toolkit/notifications/ConnectionPanel.h"

#include "base/types/Delegate.h"
#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Color.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {
class MenuOpponentControl;
} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

namespace Vexlings::Game::Menu {

class DeepLink;

class BaseMenuScene : public Engine::Component, public IDeepLinkViabilityChecker {
public:
    BaseMenuScene();
    ~BaseMenuScene() override;

    // While set, no further scene is loaded: an immediate change is refused with a warning, and an
    // asynchronous load waits at 90 % until it is cleared.
    static inline bool BlockSceneLoading = false;

    // The controller of the current menu scene; none outside menu scenes.
    static vx::ObjectRef<BaseMenuScene> Current();

    // With a current menu scene and the resource manager present: asks the scene to allow leaving,
    // then loads `sceneToOpen` asynchronously (announced when the load starts and again when the new
    // scene is about to replace this one). Otherwise announces the change and loads the scene at once
    // by the name of its value, unless BlockSceneLoading is set.
    static void ChangeScene(Utils::Scene sceneToOpen);

    // The colour of the full-screen image of a scene's canvas: clear where the scene's own backdrop
    // shows (the splash, Loading, the main menu, the workshop, ranked), opaque black for the battle,
    // black at 0.8 for the arena and at 0.5 for every other scene.
    static Engine::Color GetCanvasColor(Utils::Scene scene);
    // The colour the canvas fades to while leaving `from` for `to`: white out of the splash and
    // Loading, opaque black into or out of the battle and the workshop, else the canvas colour of
    // `to`. The next scene's canvas starts from it.
    static Engine::Color GetTransitionColor(Utils::Scene from, Utils::Scene to);
    static Engine::Color CurrentTransitionColor() noexcept { return _currentTransitionColor; }

    // The reference size of the interface canvas, in canvas units: taken from the current canvas's
    // layout size the first time it is read while still (0, 0).
    static Engine::Vector2 DefaultCanvasSize();
    // The full-screen clear canvas a menu scene is built on: it carries the colour of a scene change
    // from the scene left to the scene entered and lets every click through.
    static void CreateMenuCanvas();

    // Opens a deep link: in this scene at once when it is the link's scene, else after loading that
    // scene, once the current one allows leaving; `executeAfterSceneLoaded` runs after it. A link
    // above the player's level is refused by the help advisor. ArgumentNullException "deepLink".
    static void OpenMenu(const std::shared_ptr<DeepLink>& deepLink, std::function<void()> executeAfterSceneLoaded = {});
    // Opens the scene's own deep link: the top banner's panel, or the scene's sections.
    void OpenDeepLink();
    bool HasAssociatedDeepLink() const noexcept { return _deepLink != nullptr; }
    const std::shared_ptr<DeepLink>& AssociatedDeepLink() const noexcept { return _deepLink; }
    // Whether this scene may be left to open the link; the answer goes to `callback` (yes at once).
    void CheckIfDeepLinkCanChangeScene(const DeepLink& deepLink, std::function<void(bool)> callback) override { callback(true); }

    // Scene data: the scene the back action loads, and the one MoveToNextScene loads; Invalid for
    // none. A scene may change its next scene as it runs.
    Utils::Scene PreviousScene = Utils::Scene::Invalid;
    Utils::Scene NextScene = Utils::Scene::Invalid;
    // The scenes that show the island behind their content; the island survives moves between them.
    static constexpr Utils::Scene kIslandScenes = Utils::Scene::MainMenu | Utils::Scene::Arena | Utils::Scene::RaceSkinSelection |
                                                  Utils::Scene::FortressSelection | Utils::Scene::WeaponsSelection |
                                                  Utils::Scene::MatchMakingMenu | Utils::Scene::WorkshopSelection |
                                                  Utils::Scene::Ranked | Utils::Scene::BazaarFortresses |
                                                  Utils::Scene::BazaarRaces | Utils::Scene::BazaarWeapons;
    // Whether the active scene is one of kIslandScenes.
    static bool IsUsingIslandBackground();
    // Scene data: the island section the camera zooms on when the scene shows the island; Undefined
    // for none.
    IslandSections AssociatedIslandZone = IslandSections::Undefined;

    // Scene data: whether the back key goes on to the scene while the help advisor shows a hint
    // that does not take the key.
    bool ProceedWithBackButtonLogicWhenRiruvaIsHolding = false;

    // Binds an action to a key, run each frame the key goes down (the back key aside); a new
    // binding of the same key replaces the old one, with a warning.
    void RegisterKeyAction(Engine::KeyCode key, std::function<void(Engine::KeyCode)> action);
    void UnregisterKeyAction(Engine::KeyCode key);

    // Loads NextScene; a scene without one logs it and stays.
    void MoveToNextScene();
    // The back action of the scenes that set up a match: with the player's consent the match is
    // abandoned and the main menu loads; nothing while no match is being set up.
    void AskToAbandonGame();
    // Asks whether to abort the match being set up; `callback` hears true for "Yes, sorry" and
    // false for any other answer.
    static void ShowAbandonGamePrompt(std::function<void(bool)> callback);

    // Scene data: the banner of the current match's opponent, given him once data is ready; none
    // for no banner.
    Battlefield::GUI::Controls::EntityMapped::MenuOpponentControl* OpponentBanner() const;
    void SetOpponentBanner(Battlefield::GUI::Controls::EntityMapped::MenuOpponentControl* banner);
    // The back key (the device's back button): nothing during a
    // scene change, or while the help advisor, a loading screen or the gem shop holds it; else the
    // top banner's pull-down closes when open; else an open modal window closes when it closes on
    // outside clicks and its handler allows it; else the scene's own back action runs.
    void HandleBackKey();
    // The scene's own back action, as a click area that stands for the back key runs it.
    void RunBackAction() { BackClick(); }

    // How the scene's content comes in and goes out: slid in from a side, faded, or not moved at
    // all (None and Wait still take their time before what follows runs).
    VX_ENUM_IN_CLASS(AppearingMode, std::uint8_t, (None, 0), (Left, 1), (Right, 2), (Top, 3), (Bottom, 4), (Fade, 5),
                     (Wait, 6))

    // While true, a loaded scene waits before it replaces this one: by default while the content
    // still comes in or goes out.
    virtual bool HoldsSceneChange() const { return _isAnimatingContent; }
    bool IsAnimatingContent() const noexcept { return _isAnimatingContent; }
    // The content's place while hidden, in canvas units along the mode's axis (its alpha for Fade),
    // from the screen's size and the content's: far enough past the edge that none of it shows.
    // NotSupportedException for None and Wait.
    float GetHiddenValue(AppearingMode mode) const;
    // Puts the content where it comes in from, remembering where it rests; nothing unless both
    // modes animate.
    void InitializeAppearingContent();
    // Plays the content in or out, then runs `action`: it leaves forward with the disappearing mode
    // and, when the player comes back (`revert`), returns the way it left.
    void AnimateAppearingContent(bool appear, bool revert, std::function<void()> action);
    // The content has come in: what waited for the scene to be ready runs now.
    bool ContentSettled() const noexcept { return _contentSettled; }

    // The engine's lifecycle: the wake-up subscribes to the data loader's events, the start step
    // starts or awaits the log-in and the cache load. Every subscription the scene made ends when
    // it is destroyed, and its handlers (closures that refer back to the scene) go with its
    // release, so a scene that has been left holds nothing and nothing holds it.
    void Awake() override;
    void Start() override;
    // The device back button (the engine's Escape key): the help advisor takes it first, to move
    // on from the hint it shows.
    void Update() override;
    void OnDestroy() override;
    void ReleaseReferences() override;

    // Runs `action` once the current menu scene's content has come in after its StaticDataReady
    // step (at once when it has, or outside menu scenes); a scene left before that drops it.
    static void CallWhenSceneIsReady(std::function<void()> action);

    // The scene's StaticDataReady step has run (or, for the splash, will never run).
    bool StaticDataReadyTriggered() const noexcept { return _staticDataLoadedTriggered; }

    // The scene waits for the lobby's hub link before its StaticDataReady step.
    virtual bool RequiresLobbyConnection() const { return true; }
    // Whether the notification strip takes the scene's Notifications; it takes none otherwise.
    virtual bool UseConnectionPanel() const { return true; }
    // Scene data: the notifications the strip takes in this scene.
    Battlefield::GUI::ConnectionPanel::NotificationSource Notifications =
        Battlefield::GUI::ConnectionPanel::NotificationSource::All;

protected:
    // Scene data: the part of the scene that comes in and goes out, how and for how long.
    vx::ObjectRef<Engine::RectTransform> _appearingContent;
    AppearingMode _appearingMode = AppearingMode::None;
    AppearingMode _disappearingMode = AppearingMode::None;
    float _appearingTime = 0.15f;
    float _disappearingTime = 0.12f;

    // The content has come in after the ready step: releases what waits for the scene.
    virtual void TriggerAppearingContentSettledIn();
    // The scene's back action: loads PreviousScene, when there is one.
    virtual void BackClick();
    // Every scene's own set-up when its controller wakes.
    virtual void InitializeOnAwake() {}
    // The scene's own start, once static data is fully loaded; operations it nests under the
    // handler keep the scene loading.
    virtual void StaticDataReady(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) {}
    // A static-data load failed: the message is shown and the exception logged.
    virtual void DefaultErrorHandler(std::exception_ptr exception, const std::string& message);
    // The splash marks itself ready from the start: it moves on without a StaticDataReady step.
    void MarkStaticDataReadyTriggered() noexcept {
        _staticDataLoadedTriggered = true;
        _contentSettled = true;
    }

    // Asked before the scene is left for `sceneToOpen`; the change goes on when `proceed` is called
    // (at once by default).
    virtual void RequestLeave(Utils::Scene sceneToOpen, std::function<void()> proceed) { proceed(); }
    // A scene that takes deep links reads the link's sections; the base logs that it takes none.
    virtual void ProcessDeepLink(DeepLink& deepLink);

private:
    void LoadSceneAsync(Utils::Scene sceneToOpen);

    void AuthenticationCompletedStep();
    // Opens the lobby's hub link once the player is logged in, and awaits it where the scene needs it.
    void LobbyStep();
    void LobbyConnectedStep();
    void CachedStaticDataLoadedStep();
    // Whichever of the log-in and the cache load ends last starts the server load.
    void OnlineDataStep();
    void DataReadyStep();
    void LoadingErrorStep(std::exception_ptr exception);
    bool ProceedIfFullyLoaded();
    void TriggerStaticDataReady();

    bool _staticDataLoadedTriggered = false;
    std::map<Engine::KeyCode, std::function<void(Engine::KeyCode)>> _keysReactions;
    bool _contentSettled = false;
    bool _isAnimatingContent = false;
    float _appearingContentOriginalValue = 0.0f;
    vx::ObjectRef<Engine::CanvasGroup> _canvasGroup;
    // The deep link this scene opens once its StaticDataReady step has succeeded, and what runs
    // after it.
    std::shared_ptr<DeepLink> _deepLink;
    std::function<void()> _deepLinkActionAfterSceneLoaded;
    std::vector<std::function<void()>> _callWhenReady;
    // A link waiting for its scene to be loaded.
    static inline std::shared_ptr<DeepLink> _lastDeepLink;
    static inline std::function<void()> _lastDeepLinkActionAfterSceneLoaded;
    vx::Delegate<void()> _onAuthenticationCompleted;
    vx::Delegate<void(bool)> _onLobbyConnected;
    vx::Delegate<void()> _onCachedStaticDataLoaded;
    vx::Delegate<void()> _onStaticDataLoaded;
    vx::Delegate<void(std::exception_ptr)> _onStaticDataLoadingError;

    static inline vx::ObjectRef<BaseMenuScene> _current;
    static inline Engine::Color _currentTransitionColor = Engine::Color::clear();
    // The full-screen image of the scene's canvas (the object named "MenuCanvas").
    vx::ObjectRef<Engine::Image> _canvasImage;
    // The MenuOpponentControl, held as a component so this widely read header stays light.
    vx::ObjectRef<Engine::Component> _opponentBanner;
};

} // namespace Vexlings::Game::Menu
