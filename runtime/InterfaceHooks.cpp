/*
 * Keeps one table of callable slots for each area (interface, simulation, templates, scenes, match
 * log, models, session, start-up, level-up) and forwards static calls to whatever was registered
 * there. A call looks up its slot, tests it, and either runs it or takes a fallback: nothing done,
 * or a neutral value such as false, zero, null or empty. Random draws and template loading throw
 * instead, and a few other calls have fallbacks of their own. The tables live for the whole
 * process and are independent, so registering one leaves the others as they were. Registration
 * takes no lock, so it belongs before other threads make calls.
 */
#include "runtime/InterfaceHooks.h"

#include "runtime/callbacks/Callbacks.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"

#include <utility>

namespace Vexlings::Game::Utils {
namespace {

// A function-local static is built on first use, so even a registration made during another file's
// static initialisation finds a constructed table. The other tables follow the same pattern.
InterfaceHooks& Registered() {
    static InterfaceHooks hooks;
    return hooks;
}

SimulationHooks& RegisteredSimulation() {
    static SimulationHooks hooks;
    return hooks;
}

TemplateHooks& RegisteredTemplates() {
    static TemplateHooks hooks;
    return hooks;
}

// Being noreturn, it lets the template loaders call their slot right after the check, with no
// return value needed for the failing path.
[[noreturn]] void ThrowNoTemplateSource() { throw vx::InvalidOperationException("No template source is registered"); }

SceneHooks& RegisteredScenes() {
    static SceneHooks hooks;
    return hooks;
}

MatchLogHooks& RegisteredMatchLog() {
    static MatchLogHooks hooks;
    return hooks;
}

ModelHooks& RegisteredModels() {
    static ModelHooks hooks;
    return hooks;
}

SessionHooks& RegisteredSession() {
    static SessionHooks hooks;
    return hooks;
}

StartUpHooks& RegisteredStartUp() {
    static StartUpHooks hooks;
    return hooks;
}

} // namespace

// Replaces the whole table rather than merging: a slot left unset in the new table is unset
// afterwards, even if an earlier registration had filled it. One call must therefore carry every
// slot that is wanted.
void InterfaceHooks::Register(InterfaceHooks hooks) { Registered() = std::move(hooks); }

void InterfaceHooks::ShowDefaultErrorDisplay(const std::exception_ptr& error) {
    // The reference points into the table, with no copy of the callable made. A hook must not
    // register its own table anew while it runs, since that would replace the callable being
    // executed.
    if (const auto& show = Registered().ShowDefaultError) show(error);
}

void InterfaceHooks::ShowAdvisorErrorDisplay(const std::exception_ptr& error, const std::string& message) {
    if (const auto& show = Registered().ShowAdvisorError) show(error, message);
}

bool InterfaceHooks::ShouldErrorBeLogged(const std::exception_ptr& error) {
    if (const auto& shouldBeLogged = Registered().ShouldBeLogged) return shouldBeLogged(error);
    // With no hook to decide, every non-null error counts as worth logging, and a null one does
    // not.
    return error != nullptr;
}

void InterfaceHooks::ShowLoadingScreenFor(const std::string& lockId) {
    if (const auto& show = Registered().ShowLoadingScreen) show(lockId);
}

void InterfaceHooks::HideLoadingScreenFor(const std::string& lockId) {
    if (const auto& hide = Registered().HideLoadingScreen) hide(lockId);
}

// The result is null when no hook is registered, so callers must allow for a missing handler.
InterfaceHooks::Handler InterfaceHooks::HandlerOf(Battlefield::GUI::VexlingsButton* button) {
    if (const auto& handlerOf = Registered().ButtonHandler) return handlerOf(button);
    return nullptr;
}

void InterfaceHooks::ShowErrorMessageDisplay(const std::exception_ptr& error, const std::string& defaultText, bool useAdvisor) {
    if (const auto& show = Registered().ShowErrorMessage) show(error, defaultText, useAdvisor);
}

bool InterfaceHooks::ShowMessageBoxDisplay(MessageBox box) {
    const auto& show = Registered().ShowMessageBox;
    // The box is moved only once the slot is known to be set. Without a hook the answer is false
    // and the box is dropped, so false tells the caller that nothing took it.
    return show && show(std::move(box));
}

void InterfaceHooks::DropMessageBoxDisplays() {
    if (const auto& drop = Registered().DropMessageBoxes) drop();
}

bool InterfaceHooks::IsAdvisorHintShown() {
    const auto& shown = Registered().AdvisorHintShown;
    return shown && shown();
}

void InterfaceHooks::ShowAdvisorSuccessMessage(const std::string& message, const std::string& title) {
    if (const auto& show = Registered().ShowAdvisorSuccess) show(message, title);
}

void InterfaceHooks::FollowClientConnections() {
    if (const auto& follow = Registered().FollowConnections) follow();
}

bool InterfaceHooks::ShowsGemShopInstead(const Models::Currency& amountToPay, Handler caller, const std::string& action,
                                         std::function<void()> successAction) {
    const auto& instead = Registered().GemShopInstead;
    // Without a hook the answer is false, and both the handler and the success action are released
    // without being called; the caller has to carry on by itself.
    return instead && instead(amountToPay, std::move(caller), action, std::move(successAction));
}

InterfaceHooks::Handler InterfaceHooks::LoadingScreenFor(const std::string& text) {
    if (const auto& loading = Registered().LoadingScreenHandler) return loading(text);
    return nullptr;
}

void InterfaceHooks::OfferRandomMatch(const Models::Proxy::BinaryMessages::RandomMatchInvitationMessage& invitation) {
    if (const auto& show = Registered().ShowRandomMatchInvitation) show(invitation);
}

void SimulationHooks::Register(SimulationHooks hooks) { RegisteredSimulation() = std::move(hooks); }

bool SimulationHooks::IsWorldInstanced() {
    const auto& exists = RegisteredSimulation().WorldExists;
    return exists && exists();
}

bool SimulationHooks::IsWorldUpdating() {
    const auto& updates = RegisteredSimulation().WorldUpdates;
    return updates && updates();
}

std::int32_t SimulationHooks::WorldTime() {
    const auto& time = RegisteredSimulation().Time;
    // Zero is also the answer when no clock is registered, so the value alone does not prove that
    // a world exists; IsWorldInstanced answers that.
    return time ? time() : 0;
}

void SimulationHooks::EnsureWorldAwake(std::int32_t frames, const std::string& responsible) {
    if (const auto& ensureAwake = RegisteredSimulation().EnsureAwake) ensureAwake(frames, responsible);
}

bool SimulationHooks::IsBodySupposedToSleep(const Engine::Rigidbody2D* body) {
    const auto& sleeps = RegisteredSimulation().IsSupposedToSleep;
    // The fallback is the reverse of this class's other yes-or-no queries: with no hook, every
    // body is supposed to sleep.
    return !sleeps || sleeps(body);
}

bool SimulationHooks::IsMatchInstanced() {
    const auto& exists = RegisteredSimulation().MatchExists;
    return exists && exists();
}

bool SimulationHooks::HasMatchStarted() {
    const auto& started = RegisteredSimulation().MatchStarted;
    return started && started();
}

std::optional<std::int16_t> SimulationHooks::TurnInPlace() {
    const auto& turn = RegisteredSimulation().TurnNumber;
    // The hook itself returns an optional, so an empty result means either no hook or no turn
    // according to the hook. A turn numbered 0 stays distinct from both.
    return turn ? turn() : std::nullopt;
}

float SimulationHooks::MatchRandomNumber(float max, vx::SourceLocation caller) {
    const auto& draw = RegisteredSimulation().RandomNumber;
    // No fallback number is given, because the caller could not tell it from a real draw of the
    // match.
    if (!draw) throw vx::InvalidOperationException("No match draws random numbers");
    // The caller's location is handed on, so the hook receives the place that asked for the number
    // and not this wrapper.
    return draw(max, caller);
}

bool SimulationHooks::TakesDamage(const Engine::SceneObject* object) {
    const auto& damageable = RegisteredSimulation().IsDamageable;
    return damageable && damageable(object);
}

std::optional<float> SimulationHooks::DurabilityOf(const Battlefield::Core::IInitializedInPhysicWorldUpdate* entity) {
    const auto& durability = RegisteredSimulation().Durability;
    return durability ? durability(entity) : std::nullopt;
}

void TemplateHooks::Register(TemplateHooks hooks) { RegisteredTemplates() = std::move(hooks); }

void TemplateHooks::CompleteResourcesInitialization() {
    if (const auto& complete = RegisteredTemplates().CompleteResources) complete();
}

TemplateHooks::ObjectRef TemplateHooks::CopyOfGuiElement(const std::string& name, Engine::SceneObject* parent) {
    const auto& copy = RegisteredTemplates().GuiElement;
    // A missing source is an error here and in the two loaders below, while CurrentSceneCanvas
    // answers null and SortCanvasByZIndex does nothing.
    if (!copy) ThrowNoTemplateSource();
    return copy(name, parent);
}

TemplateHooks::ObjectRef TemplateHooks::LoadBundledTemplate(std::string_view bundleName, std::string_view assetPath) {
    const auto& load = RegisteredTemplates().BundledTemplate;
    if (!load) ThrowNoTemplateSource();
    return load(bundleName, assetPath);
}

TemplateHooks::ObjectRef TemplateHooks::LoadTemplate(std::string_view name) {
    const auto& load = RegisteredTemplates().Template;
    if (!load) ThrowNoTemplateSource();
    return load(name);
}

Engine::Canvas* TemplateHooks::CurrentSceneCanvas() {
    const auto& canvas = RegisteredTemplates().CurrentCanvas;
    return canvas ? canvas() : nullptr;
}

void TemplateHooks::SortCanvasByZIndex(Engine::Canvas* canvas) {
    if (const auto& sort = RegisteredTemplates().SortByZIndex) sort(canvas);
}

void TemplateHooks::PlaceUnder(Engine::SceneObject* child, Engine::SceneObject* parent) {
    // Returning here keeps the engine's own SetParent below for the case without a hook; running
    // both would parent the child twice. The hook receives a null child as it is, and only the
    // fallback filters it out.
    if (const auto& place = RegisteredTemplates().SetParent) return place(child, parent);
    if (child != nullptr) child->SetParent(parent, true);
}

void SceneHooks::Register(SceneHooks hooks) { RegisteredScenes() = std::move(hooks); }

void SceneHooks::ChangeSceneTo(Scene scene) {
    if (const auto& change = RegisteredScenes().ChangeScene) change(scene);
}

void SceneHooks::NotifySceneUnloaded() {
    if (const auto& unloaded = RegisteredScenes().SceneUnloaded) unloaded();
}

void SceneHooks::OpenDeepLinkTo(const std::string& link) {
    if (const auto& open = RegisteredScenes().OpenDeepLink) open(link);
}

void SceneHooks::WhenSceneIsReady(std::function<void()> action) {
    // An empty action is dropped first, so neither the hook nor the direct call below ever
    // receives one; calling an empty std::function would throw.
    if (!action) return;
    if (const auto& when = RegisteredScenes().CallWhenSceneIsReady) when(std::move(action));
    else action();
}

void MatchLogHooks::Register(MatchLogHooks hooks) { RegisteredMatchLog() = std::move(hooks); }

bool MatchLogHooks::IsOutOfSyncLoggingOn() {
    const auto& on = RegisteredMatchLog().OutOfSyncLogging;
    return on && on();
}

std::string MatchLogHooks::LoggedInPlayerName() {
    const auto& name = RegisteredMatchLog().PlayerName;
    return name ? name() : std::string();
}

void MatchLogHooks::SendBatch(Batch batch, Handler callbacks) {
    const auto& send = RegisteredMatchLog().Send;
    // Both arguments are moved away here, which is sound only because the return keeps the failure
    // path below from touching them.
    if (send) return send(std::move(batch), std::move(callbacks));
    // With no upload registered, the failure is reported from inside this call, with a null
    // exception and no OnStart before it, so a waiting caller still gets its ending. The batch is
    // discarded, and a null handler is allowed.
    if (callbacks) callbacks->OnFailure("No match log upload is registered", nullptr);
}

void ModelHooks::Register(ModelHooks hooks) { RegisteredModels() = std::move(hooks); }

void ModelHooks::PersistNewsCache() {
    if (const auto& persist = RegisteredModels().PersistNews) persist();
}

ModelHooks::PlayerRef ModelHooks::OnlineBot() {
    const auto& profile = RegisteredModels().OnlineBotProfile;
    // Null when no hook is registered, so the result must be tested before use.
    return profile ? profile() : nullptr;
}

void ModelHooks::PrepareOnlineBotDetails() {
    if (const auto& prepare = RegisteredModels().PrepareOnlineBot) prepare();
}

void SessionHooks::Register(SessionHooks hooks) { RegisteredSession() = std::move(hooks); }

bool SessionHooks::IsLoginFormShown() {
    const auto& shown = RegisteredSession().LoginFormShown;
    return shown && shown();
}

bool SessionHooks::OpenLoginForm(Menu::LoginFormType form, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) {
    const auto& show = RegisteredSession().ShowLoginForm;
    // On false the callbacks are never called, so the caller must finish its own operation.
    if (!show) return false;
    show(form, std::move(callbacks));
    // True means only that the hook was called; the outcome of the form travels through the
    // callbacks.
    return true;
}

void SessionHooks::NotifyStarted() {
    if (const auto& started = RegisteredSession().Started) started();
}

void SessionHooks::NotifyEnded() {
    if (const auto& ended = RegisteredSession().Ended) ended();
}

void SessionHooks::NotifyProfileLoaded(const Models::PlayerFull& player) {
    if (const auto& loaded = RegisteredSession().ProfileLoaded) loaded(player);
}

void SessionHooks::NotifyFortressUnlocked(std::int32_t fortressId) {
    if (const auto& unlocked = RegisteredSession().FortressUnlocked) unlocked(fortressId);
}

void SessionHooks::ClearStoredCache() {
    if (const auto& clear = RegisteredSession().ClearCache) clear();
}

void SessionHooks::ReleaseGameData() {
    if (const auto& release = RegisteredSession().ReleaseData) release();
}

void SessionHooks::DisconnectLobby() {
    if (const auto& disconnect = RegisteredSession().Disconnect) disconnect();
}

std::vector<std::uint8_t> SessionHooks::OfflinePresenceMessage(std::int32_t playerId, std::int64_t clientVersion) {
    const auto& presence = RegisteredSession().OfflinePresence;
    // An empty vector stands for no message when no hook is registered.
    return presence ? presence(playerId, clientVersion) : std::vector<std::uint8_t>{};
}

void SessionHooks::NotifyLoggedOut() {
    if (const auto& loggedOut = RegisteredSession().LoggedOut) loggedOut();
}

void StartUpHooks::Register(StartUpHooks hooks) { RegisteredStartUp() = std::move(hooks); }

// This and the three calls below are separate steps. Nothing here checks their order or that each
// runs once: the caller sets the sequence, and a repeated call runs its hook again.
void StartUpHooks::RunFirst() {
    if (const auto& first = RegisteredStartUp().First) first();
}

void StartUpHooks::RunMonetization() {
    if (const auto& monetization = RegisteredStartUp().Monetization) monetization();
}

void StartUpHooks::RunConfiguration() {
    if (const auto& configuration = RegisteredStartUp().Configuration) configuration();
}

void StartUpHooks::RunLast() {
    if (const auto& last = RegisteredStartUp().Last) last();
}

namespace {
// Reopening the unnamed namespace adds to the same one as above, so this table too is visible in
// this source file only.
LevelUpHooks& RegisteredLevelUp() {
    static LevelUpHooks hooks;
    return hooks;
}
} // namespace

void LevelUpHooks::Register(LevelUpHooks hooks) { RegisteredLevelUp() = std::move(hooks); }

// The levels are passed on unchecked, in the order previous, then reached. Both are 16-bit
// integers, so swapping them would compile: a rise from 4 to 5 must be given as (4, 5, delay).
void LevelUpHooks::CelebrateLevelUp(std::int16_t previous, std::int16_t reached, float delay) {
    if (const auto& celebrate = RegisteredLevelUp().Celebrate) celebrate(previous, reached, delay);
}

} // namespace Vexlings::Game::Utils
