#pragma once
// What the runtime, the entity model and the shared helpers ask of the floors above them, as hooks
// those floors answer. Of the interface layer: the default error display for a failure that reaches
// no handler, the help advisor's error display, whether an error is one the user is ever shown, the
// full-screen loading screen, a button as a completion handler, an error message, message boxes,
// whether the help advisor shows a hint, the connection indicator following the clients, the
// reward show held, the loading screen as a handler, and the random match invitation panel
// (GuiExtensions answers, from the start-up sequence; until then a failure is only logged, and no
// loading screen or box shows). Of the battle: the simulation's clock, the running match, and
// which objects take damage. Of the remote configuration and the backend: whether the match log is
// kept, and sending it. Of the asset database: the templates singletons are made from, and its
// bundle policy at a change of scene. Of the menus: the change of scene itself, and opening a deep
// link. Of the game data and the lobby: writing the news cache, and the client's profile of the
// server's bot. Of the menus and the lobby: their share of the log-in and the log-out. Of every
// subsystem: its share of the start-up sequence. The other answers are registered from the
// program's first scene (FirstScene::RegisterSubsystems), before it loads.

#include "runtime/GameScene.h"
#include "runtime/callbacks/ISuccessFailureHandler.h"

#include "base/errors/SourceLocation.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vexlings::Models {
class Currency;
enum class ScreenSide : std::uint8_t;
class Player;
class PlayerFull;
} // namespace Vexlings::Models

namespace Vexlings::Models::Proxy::BinaryMessages {
class RandomMatchInvitationMessage;
}

namespace Engine {
class Canvas;
class Rigidbody2D;
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {
class IInitializedInPhysicWorldUpdate;
}

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
class VexlingsButton;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Menu {
enum class LoginFormType : std::uint8_t;
} // namespace Vexlings::Game::Menu

namespace Vexlings::Game::Utils {

struct InterfaceHooks {
    using Handler = std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<>>;

    // The icon of a message box, and the user's answer: its first button, its second, its third, or
    // the box closed without a button.
    enum class BoxIcon : std::uint8_t { None, Error, NewClientVersionAvailable };
    enum class BoxAnswer : std::uint8_t { Proceed, Cancel, ThirdOption, CloseInput };
    // A message box: a text under a title, with two buttons when a cancel text is given (the first
    // the default one), else one (labelled OK without a proceed text); the identifier names the box
    // for those that look for it.
    struct MessageBox {
        std::string Text;
        std::string Title;
        std::optional<std::string> ProceedText;
        std::optional<std::string> CancelText;
        BoxIcon Icon = BoxIcon::None;
        std::optional<std::string> Identifier;
        std::function<void(BoxAnswer answer)> OnAnswer;
    };

    // Shows an error to the user with the generic text unless it carries its own.
    std::function<void(const std::exception_ptr& error)> ShowDefaultError;
    // Shows the message joined with the error's user message as an error hint of the help advisor.
    std::function<void(const std::exception_ptr& error, const std::string& message)> ShowAdvisorError;
    // False for a missing error and for errors never shown to the user (logged as warnings only).
    std::function<bool(const std::exception_ptr& error)> ShouldBeLogged;
    // The loading screen, held by a lock id: only its holder hides it again.
    std::function<void(const std::string& lockId)> ShowLoadingScreen;
    std::function<void(const std::string& lockId)> HideLoadingScreen;
    // The button as the completion handler of the operation it waits for.
    std::function<Handler(Battlefield::GUI::VexlingsButton* button)> ButtonHandler;
    // Shows the error's user message, else (for an error that may be shown) the default text, in the
    // help advisor's balloon or in a message box.
    std::function<void(const std::exception_ptr& error, const std::string& defaultText, bool useAdvisor)> ShowErrorMessage;
    // Shows the box; false when none can show (while the application shuts down): nobody is asked.
    std::function<bool(MessageBox box)> ShowMessageBox;
    // Removes every message box, shown or waiting (the application is about to quit).
    std::function<void()> DropMessageBoxes;
    // The help advisor shows a hint.
    std::function<bool()> AdvisorHintShown;
    // The help advisor tells of a success under a title, the background blocked until it closes.
    std::function<void(const std::string& message, const std::string& title)> ShowAdvisorSuccess;
    // The connection indicator follows the current clients' connection problems (a client started).
    std::function<void()> FollowConnections;
    // The loading screen with the text, shown at once and blocking the back key, as the handler of
    // the operation it covers (which shows its errors); none while another lock holds the screen.
    std::function<Handler(const std::string& text)> LoadingScreenHandler;
    // Offers the random match the lobby was invited to, in its invitation panel.
    std::function<void(const Models::Proxy::BinaryMessages::RandomMatchInvitationMessage& invitation)> ShowRandomMatchInvitation;
    // When the player lacks the gems of the price: opens the gem shop with a hint naming the action
    // (the caller and the success step go to its handler) and answers true, the purchase stopping.
    std::function<bool(const Models::Currency& amountToPay, Handler caller, const std::string& action,
                       std::function<void()> successAction)>
        GemShopInstead;

    // Replaces the registered hooks. Main thread, before the hooks are used.
    static void Register(InterfaceHooks hooks);

    // Each calls the registered hook; without one the displays do nothing, every error is logged
    // and a button is no handler.
    static void ShowDefaultErrorDisplay(const std::exception_ptr& error);
    static void ShowAdvisorErrorDisplay(const std::exception_ptr& error, const std::string& message);
    static bool ShouldErrorBeLogged(const std::exception_ptr& error);
    static void ShowLoadingScreenFor(const std::string& lockId);
    static void HideLoadingScreenFor(const std::string& lockId);
    static Handler HandlerOf(Battlefield::GUI::VexlingsButton* button);
    static void ShowErrorMessageDisplay(const std::exception_ptr& error, const std::string& defaultText, bool useAdvisor);
    // False without a registered hook.
    static bool ShowMessageBoxDisplay(MessageBox box);
    static void DropMessageBoxDisplays();
    static bool IsAdvisorHintShown();
    static void ShowAdvisorSuccessMessage(const std::string& message, const std::string& title);
    static void FollowClientConnections();
    // None without a registered hook.
    static Handler LoadingScreenFor(const std::string& text);
    static void OfferRandomMatch(const Models::Proxy::BinaryMessages::RandomMatchInvitationMessage& invitation);
    // False without a registered hook.
    static bool ShowsGemShopInstead(const Models::Currency& amountToPay, Handler caller, const std::string& action,
                                    std::function<void()> successAction);
};

// What the runtime and the shared helpers ask of the battle's simulation above them: the physics
// world's clock and sleep, the running match, and which objects take damage and how much they
// still bear. Without registered answers there is no world and no match, and nothing takes damage.
struct SimulationHooks {
    // The physics world exists; it exists and is active and enabled.
    std::function<bool()> WorldExists;
    std::function<bool()> WorldUpdates;
    // The world's clock in fixed steps (the world is made when there is none).
    std::function<std::int32_t()> Time;
    // Keeps the world from sleeping for that many more steps, naming who asks.
    std::function<void(std::int32_t frames, const std::string& responsible)> EnsureAwake;
    // Whether the world would let the body sleep now.
    std::function<bool(const Engine::Rigidbody2D* body)> IsSupposedToSleep;
    // The battle controller exists; it has left its loading (its status is MatchStarting or later).
    std::function<bool()> MatchExists;
    std::function<bool()> MatchStarted;
    // The number of the turn in place, when a match runs one.
    std::function<std::optional<std::int16_t>()> TurnNumber;
    // A draw in [0, max) from the match's seeded generator, naming the caller in the match log.
    std::function<float(float max, vx::SourceLocation caller)> RandomNumber;
    // The object carries a body that takes damage (a damageable entity).
    std::function<bool(const Engine::SceneObject* object)> IsDamageable;
    // The entity's current durability, when it is one that takes damage.
    std::function<std::optional<float>(const Battlefield::Core::IInitializedInPhysicWorldUpdate* entity)> Durability;

    // Replaces the registered answers. Main thread, before they are asked for.
    static void Register(SimulationHooks hooks);

    static bool IsWorldInstanced();
    static bool IsWorldUpdating();
    // 0 without registered answers.
    static std::int32_t WorldTime();
    static void EnsureWorldAwake(std::int32_t frames, const std::string& responsible);
    // True without registered answers.
    static bool IsBodySupposedToSleep(const Engine::Rigidbody2D* body);
    static bool IsMatchInstanced();
    static bool HasMatchStarted();
    static std::optional<std::int16_t> TurnInPlace();
    // InvalidOperationException without registered answers: only a match draws.
    static float MatchRandomNumber(float max, vx::SourceLocation caller);
    // False, and none, without registered answers.
    static bool TakesDamage(const Engine::SceneObject* object);
    static std::optional<float> DurabilityOf(const Battlefield::Core::IInitializedInPhysicWorldUpdate* entity);
};

// Where singletons declared with a template attribute come from, and where they are placed: the
// asset database's interface templates, bundles and code-built templates, and the current scene's
// canvas. Without registered answers a template is not found (InvalidOperationException).
struct TemplateHooks {
    using ObjectRef = vx::ObjectRef<Engine::SceneObject>;

    // Completes the resource manager's start-up (some interface templates need all of it).
    std::function<void()> CompleteResources;
    // A copy of the interface template of that name under `parent` (the scene root when none).
    std::function<ObjectRef(const std::string& name, Engine::SceneObject* parent)> GuiElement;
    // The template at `assetPath` of the bundle.
    std::function<ObjectRef(std::string_view bundleName, std::string_view assetPath)> BundledTemplate;
    // The template built in code under that name; none when there is none.
    std::function<ObjectRef(std::string_view name)> Template;
    // The current scene's main canvas (none when it has none), and the ordering of its children by
    // their z-index.
    std::function<Engine::Canvas*()> CurrentCanvas;
    std::function<void(Engine::Canvas* canvas)> SortByZIndex;
    // Puts the object under `parent`, an interface element keeping its local layout, any other
    // object its world placement, the bodies under it their poses during a battle.
    std::function<void(Engine::SceneObject* child, Engine::SceneObject* parent)> SetParent;

    // Replaces the registered answers. Main thread, before they are asked for.
    static void Register(TemplateHooks hooks);

    static void CompleteResourcesInitialization();
    static ObjectRef CopyOfGuiElement(const std::string& name, Engine::SceneObject* parent);
    static ObjectRef LoadBundledTemplate(std::string_view bundleName, std::string_view assetPath);
    static ObjectRef LoadTemplate(std::string_view name);
    // None without registered answers.
    static Engine::Canvas* CurrentSceneCanvas();
    static void SortCanvasByZIndex(Engine::Canvas* canvas);
    // The engine's plain re-parenting, keeping world placement, without registered answers.
    static void PlaceUnder(Engine::SceneObject* child, Engine::SceneObject* parent);
};

// What the runtime's scene changes ask of the floors above it: the menus' change of scene (which lets
// the scene being left finish first), the asset database's bundle policy once the old scene has
// been unloaded, and the menus' opening of a deep link (a scene, sections inside it and an entity id,
// separated by slashes), changing scene when needed. Without registered answers none happens.
struct SceneHooks {
    std::function<void(Scene scene)> ChangeScene;
    std::function<void()> SceneUnloaded;
    std::function<void(const std::string& link)> OpenDeepLink;
    std::function<void(std::function<void()> action)> CallWhenSceneIsReady;

    // Replaces the registered answers. Main thread, before they are asked for.
    static void Register(SceneHooks hooks);

    static void ChangeSceneTo(Scene scene);
    static void NotifySceneUnloaded();
    static void OpenDeepLinkTo(const std::string& link);
    // Runs `action` once the current menu scene has run its start (at once outside menu scenes, or
    // without registered answers).
    static void WhenSceneIsReady(std::function<void()> action);
};

// What the match log asks of the floors above it: whether out-of-sync logging is on (the remote
// configuration), the logged-in player's name, and sending a batch of its lines to the server (the
// backend adds who sends it and from which device). Without registered answers the log is off and
// a batch fails.
struct MatchLogHooks {
    struct Batch {
        int MatchId = 0;
        Models::ScreenSide Side{};
        bool IsResumed = false;
        // The lines, each behind the line mark.
        std::string Logs;
    };
    using Handler = std::shared_ptr<Battlefield::GUI::Callbacks<void>>;

    std::function<bool()> OutOfSyncLogging;
    std::function<std::string()> PlayerName;
    std::function<void(Batch batch, Handler callbacks)> Send;

    // Replaces the registered answers. Main thread, before a match log starts.
    static void Register(MatchLogHooks hooks);

    static bool IsOutOfSyncLoggingOn();
    // Empty without a logged-in player.
    static std::string LoggedInPlayerName();
    static void SendBatch(Batch batch, Handler callbacks);
};

// What the entity model asks of the game data and the lobby above it: writing the news cache file at
// once (an item was hidden, and stays hidden at the next start), and the client's own profile of the
// server's bot, which the server's bot record stands for, with its displayed details prepared on
// the main thread. Without registered answers nothing is written and a bot record reads as any
// other player.
struct ModelHooks {
    using PlayerRef = std::shared_ptr<Models::Player>;

    std::function<void()> PersistNews;
    // Any thread.
    std::function<PlayerRef()> OnlineBotProfile;
    // Main thread.
    std::function<void()> PrepareOnlineBot;

    // Replaces the registered answers. Main thread, before any model is read.
    static void Register(ModelHooks hooks);

    static void PersistNewsCache();
    // None without registered answers.
    static PlayerRef OnlineBot();
    static void PrepareOnlineBotDetails();
};

// What the backend's log-in and log-out ask of the floors above it: whether the menus' account form
// is open, and the account form shown to a person whose log-in needs one (its handler completes
// when the person leaves the form); the lobby's share while the authentication manager lives (its client made, whose failed
// first connection offers to connect again or to quit); the game data's share of a loaded profile
// (its fortress ratings); closing the lobby's link as the log-out starts; the presence message
// telling the server that the player is offline, as the frame the server forwards; the static-data
// cache cleared off the device and the game data gone as the log-out proceeds; and, once logged
// out, the lobby client and the recap menu gone. Without registered answers there is no form, no
// game data and no lobby, and the log-out tells the server nothing.
struct SessionHooks {
    std::function<bool()> LoginFormShown;
    std::function<void(Menu::LoginFormType form, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks)> ShowLoginForm;
    std::function<void()> Started;
    std::function<void()> Ended;
    std::function<void(const Models::PlayerFull& player)> ProfileLoaded;
    // A fortress design the player was just given: the game data fetch it again and rate it.
    std::function<void(std::int32_t fortressId)> FortressUnlocked;
    std::function<void()> Disconnect;
    std::function<std::vector<std::uint8_t>(std::int32_t playerId, std::int64_t clientVersion)> OfflinePresence;
    std::function<void()> ClearCache;
    std::function<void()> ReleaseData;
    std::function<void()> LoggedOut;

    // Replaces the registered answers. Main thread, before the authentication manager wakes.
    static void Register(SessionHooks hooks);

    static bool IsLoginFormShown();
    // Shows the form under the handler; false, and nothing shown, without a registered answer.
    static bool OpenLoginForm(Menu::LoginFormType form, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    static void NotifyStarted();
    static void NotifyEnded();
    static void NotifyProfileLoaded(const Models::PlayerFull& player);
    static void NotifyFortressUnlocked(std::int32_t fortressId);
    static void DisconnectLobby();
    // Empty without registered answers.
    static std::vector<std::uint8_t> OfflinePresenceMessage(std::int32_t playerId, std::int64_t clientVersion);
    static void ClearStoredCache();
    static void ReleaseGameData();
    static void NotifyLoggedOut();
};

// What the account service asks of the menus when the player gains a level: the celebration, which
// holds the reward show from the moment it is asked for until it has closed, and shows `delay`
// seconds of real time later. Without a registered answer nothing is held or shown.
struct LevelUpHooks {
    std::function<void(std::int16_t previous, std::int16_t reached, float delay)> Celebrate;

    // Replaces the registered answer. Main thread, before a level-up is announced.
    static void Register(LevelUpHooks hooks);
    static void CelebrateLevelUp(std::int16_t previous, std::int16_t reached, float delay);
    // Raised when a celebration has closed (the end-of-match banner waits for it).
    static inline vx::Event<> Dismissed;
};

// The subsystems' share of the start-up sequence (ExecutionFlow::EnsureInitialization).
struct StartUpHooks {
    // Before the runtime's own set-up: the log handler and the interface layer's hooks.
    std::function<void()> First;
    // After it, in this order around the runtime's resolution adaptation and scene-change events:
    // the advertising service; the remote configuration; the social log-in and marketing.
    std::function<void()> Monetization;
    std::function<void()> Configuration;
    std::function<void()> Last;

    // Replaces the registered steps. Main thread, before the start-up sequence runs.
    static void Register(StartUpHooks hooks);
    // Each runs the registered step; without one nothing runs.
    static void RunFirst();
    static void RunMonetization();
    static void RunConfiguration();
    static void RunLast();
};

} // namespace Vexlings::Game::Utils
