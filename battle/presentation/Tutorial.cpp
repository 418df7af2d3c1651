/*
 * Leads a new player through two local matches against a computer side. CheckForCompletion makes
 * the single tutorial object and calls Show, which picks an introduction; the last hint of that
 * introduction asks the server for fortresses, and the answer builds and starts the match. Once
 * the scene is initialized, BeginStep subscribes to the match's turns, and HandleTurnStarting then
 * tries the pending hints at the start of a turn. Hints already shown are kept in the preferences,
 * so they outlast both the match and the tutorial object. The work is spread over callbacks that
 * may arrive late, which is why they hold checked references and test them first.
 */
#include "battle/presentation/Tutorial.h"

#include "assets/ResourceManager.h"
#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParameters.h"
#include "backend/RestClient.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/core/ai/AiPlayer.h"
#include "battle/core/operators/AiOperator.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/Shooter.h"
#include "battle/interface/MatchUiManager.h"
#include "battle/interface/PlayerUiManager.h"
#include "battle/interface/Powerbar.h"
#include "battle/interface/ShootingUi.h"
#include "battle/presentation/TutorialTemplate.h"
#include "data/Cache.h"
#include "lobby/MatchSetup.h"
#include "lobby/MatchSetupPlayers.h"
#include "lobby/OpponentSetup.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/match/Match.h"
#include "models/player/ClientAvailability.h"
#include "models/player/PlayerFull.h"
#include "models/player/PlayerStatus.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/events/SceneChangeEvents.h"
#include "runtime/routines/Async.h"
#include "ui/toolkit/advisor/Hint.h"
#include "ui/toolkit/advisor/HintCollection.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/analytics/AnalyticsExtensions.h"
#include "utils/extensions/RestExtensions.h"
#include "utils/prefs/Prefs.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/time/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/scene/SceneObject.h"

#include <climits>
#include <exception>
#include <utility>

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Tutorial);

namespace Vexlings::Game::Battlefield {

namespace {

using Models::AnimalType;
using Models::TutorialStep;
using Utils::Coroutines::Async;

// Set by CheckForCompletion and cleared by OnDestroy; read it through Singleton(), which gives
// null for a tutorial that is no longer alive.
vx::ObjectRef<Tutorial> g_singleton;
// A new run of the hub starts without a tutorial and without a fresh registration.
const bool g_resetHooked = (Engine::Loop::AddResetHook([] {
                                g_singleton.reset();
                                ApiProxy::AuthenticationManager::FirstAccess = false;
                            }),
                            true);

// The teams of the tutorial's matches, as the server's static data numbers them.
constexpr std::int32_t kFirstMatchPlayerRace = 1;
constexpr std::int32_t kFirstMatchAiRace = 9;
constexpr std::int32_t kSecondMatchAiRace = 5;
constexpr std::int32_t kFirstMatchAiPortrait = 902;
constexpr std::int32_t kSecondMatchAiPortrait = 502;
constexpr std::uint32_t kAiMainColor = 0x4D4A3BFFu;
constexpr std::uint32_t kFirstMatchAiSecondaryColor = 0xC0B992FFu;
constexpr std::uint32_t kSecondMatchAiSecondaryColor = 0x91AFBFFFu;
// Weapon ids for the three animals of a team.
struct Armament {
    std::int32_t Small, Fat, Tall;
};
// The static data has no weapon 16, the first match's small animal's: it takes the first weapon.
constexpr Armament kFirstMatchPlayerWeapons{1, 4, 2};
constexpr Armament kFirstMatchAiWeapons{1, 2, 4};
constexpr Armament kSecondMatchAiWeapons{4, 2, 9};

// The damage of the player's first shot that earns the middle and the top praise.
constexpr float kFairShot = 50.0f;
constexpr float kGreatShot = 200.0f;

// None as the allowed value means no restriction. Otherwise the values are compared as bits, so
// one hint may allow several steps at once.
bool StepAllowed(TutorialStep allowed, TutorialStep current) {
    return allowed == TutorialStep::None || (static_cast<int>(allowed) & static_cast<int>(current)) != 0;
}

// Throws when nobody is logged in. Both callers run it inside their try block, so the player gets
// the failure popup.
std::shared_ptr<Models::Player> AiCopy(std::uint32_t secondaryColor, std::int32_t portrait) {
    const auto me = ApiProxy::AuthenticationManager::LoggedInPlayer();
    if (!me) throw vx::InvalidOperationException("Nobody is logged in to play the tutorial");
    auto ai = Utils::ModelsExtensions::CreateLocalAiCopy(me.get(), "AI");
    ai->MainColor = static_cast<std::int32_t>(kAiMainColor);
    // The constant is unsigned because 0xC0B992FF does not fit a signed 32-bit number; the cast
    // keeps its bits and gives -1061580033.
    ai->SecondaryColor = static_cast<std::int32_t>(secondaryColor);
    ai->PortraitId = portrait;
    return ai;
}

// Reads the race from the cache and throws if the race or its default skin is absent, so a team is
// not built with an invalid skin.
std::int32_t DefaultSkinOf(std::int32_t raceId) {
    const auto race = Models::Caching::Cache::Manager().Get<Models::Race>(raceId);
    if (!race) throw vx::InvalidOperationException(vx::Format("There is no race {0}", raceId));
    const auto skin = Models::Extensions::ModelNavigationExtensions::GetDefaultSkin(*race);
    if (!skin) throw vx::InvalidOperationException(vx::Format("Race {0} has no default skin", raceId));
    return skin->Id();
}

// Builds one side of the first match. A null fortress is refused here, because RequestFortress
// hands on whatever it was given.
std::shared_ptr<Models::Composition> Team(std::int32_t raceId, std::shared_ptr<Models::FortressFull> fortress, Armament weapons) {
    if (!fortress) throw vx::InvalidOperationException("The tutorial's fortress is missing");
    auto side = std::make_shared<Models::Composition>();
    // The composition belongs to a local match, so its id is drawn here from the range below zero
    // and not asked from the server.
    side->SetId(Engine::Random::Range(INT_MIN, 0));
    side->RaceId = raceId;
    side->SkinId = DefaultSkinOf(raceId);
    side->FortressId = fortress->Id();
    // This comes after FortressId is read: the move leaves the parameter null.
    side->Fortress = std::move(fortress);
    // The container of weapon ids has to exist before the three entries are written through it.
    side->WeaponsIds.emplace();
    (*side->WeaponsIds)[AnimalType::Small] = weapons.Small;
    (*side->WeaponsIds)[AnimalType::Fat] = weapons.Fat;
    (*side->WeaponsIds)[AnimalType::Tall] = weapons.Tall;
    return side;
}

// Words for the praise in FirstAiTurn. A missing weapon and any id other than 2 and 4 give "junk",
// which includes weapon 1 of the player's small animal.
std::string Projectiles(const std::shared_ptr<Models::Weapon>& weapon) {
    if (weapon && weapon->Id() == 2) return "eggs";
    if (weapon && weapon->Id() == 4) return "toilet paper";
    return "junk";
}

} // namespace

Tutorial::Tutorial() = default;
Tutorial::~Tutorial() = default;

Tutorial* Tutorial::Singleton() { return g_singleton.alive() ? g_singleton.get() : nullptr; }

// Returns a reference to the flag of AuthenticationManager itself, so the assignment in Show
// changes it for every reader.
bool& Tutorial::FirstAccess() { return ApiProxy::AuthenticationManager::FirstAccess; }

TutorialHintIdentifiers Tutorial::ShownHints() {
    return Utils::Prefs::Get(Utils::PrefEnum::Tutorial_ShownHints, TutorialHintIdentifiers::None);
}

void Tutorial::SetShownHints(TutorialHintIdentifiers value) { Utils::Prefs::Set(Utils::PrefEnum::Tutorial_ShownHints, value); }

// True means that the player's HintStatus has the tutorial's collections. False covers two cases:
// nobody is logged in and nothing happens, or the tutorial has just been asked to show itself.
bool Tutorial::CheckForCompletion() {
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    if (!player) return false;
    if (vx::HasFlag(player->HintStatus, kTutorialCollections)) return true;
    Tutorial* tutorial = Singleton();
    if (!tutorial) {
        // A newcomer's tutorial shows every battle hint, whatever this device showed before.
        if (FirstAccess()) SetShownHints(TutorialHintIdentifiers::None);
        // The reset above has to come before the element exists: Awake fills the list of pending
        // hints, and AddTutorialHint leaves out those that ShownHints already has.
        TutorialTemplate::EnsureRegistered();
        auto element = AssetsDatabase::ResourceManager::GetGuiElement(kGuiElement, nullptr, false);
        auto component = element->GetComponent<Tutorial>();
        if (!component.alive()) throw vx::InvalidOperationException("The Tutorial element has no tutorial");
        // The tutorial has to outlive the scene it was made in, because its handlers start their
        // work in the scene of the match.
        Engine::DontDestroyOnLoad(element);
        g_singleton = component;
        tutorial = component.get();
    }
    // An existing tutorial is shown again too, and Show decides afresh which introduction is due.
    tutorial->Show();
    return false;
}

void Tutorial::AskToQuit() {
    ::Ostrel::PopupManager::Singleton()->ShowPopupWithButtons(
        "Are you sure you want to quit Vexlings?", "Exit game", "Yeah, I'll be back", "Whoops, no",
        [](::Ostrel::MessageBoxAction answer) {
            // Any other answer leaves the game running.
            if (answer == ::Ostrel::MessageBoxAction::Proceed) Utils::ExecutionFlow::QuitApplication(1);
        },
        ::Ostrel::MessageBoxIcon::None, std::nullopt, nullptr, ::Ostrel::MessageBoxAction::Cancel);
}

void Tutorial::Awake() {
    // The handlers bound below keep this reference and not a bare pointer, so a hint left after
    // the tutorial is gone starts nothing.
    const vx::ObjectRef<Tutorial> self(this);
    // The last hint of each introduction starts its match.
    const auto bind = [&self](const vx::ObjectRef<GUI::HintCollection>& hints, void (Tutorial::*start)()) {
        // An absent collection, or one without its intro section, is passed over without an error.
        if (!hints.alive() || !hints->HasSection(hints->_introName)) return;
        GUI::Hint* last = (*hints)[hints->_introName];
        while (last->Next.alive()) last = last->Next.get();
        last->OnBeforeProceed += [self, start](GUI::Hint::NextHintToShow&) {
            if (self.alive()) (self.get()->*start)();
        };
    };
    bind(_welcomeAndFirstMatchHints, &Tutorial::StartFirstMatch);
    // The retry introduction leads to the same match as the welcome, for a player who comes back
    // before finishing it.
    bind(_retryFirstMatchHints, &Tutorial::StartFirstMatch);
    bind(_secondMatchHints, &Tutorial::StartSecondMatch);
    AddHints();
}

// The choice goes by what was viewed: after the welcome comes the second match's introduction, and
// after both there is nothing left and the object is destroyed. With the welcome not yet viewed,
// FirstAccess decides between the full welcome and the shorter way back through the retry hints.
void Tutorial::Show() {
    if (_welcomeAndFirstMatchHints->IsAlreadyViewed()) {
        if (!_secondMatchHints->IsAlreadyViewed()) {
            _secondMatchHints->ShowIntro();
            return;
        }
        Engine::Debug::LogWarning("No use for the Tutorial, since current user already completed it");
        Engine::Destroy(gameObject());
        return;
    }
    if (!FirstAccess()) {
        _retryFirstMatchHints->ShowIntro();
        return;
    }
    _welcomeAndFirstMatchHints->ShowIntro();
    // Cleared once the welcome is on its way, so a later call in the same run takes the retry
    // branch, and the two events below are logged once per fresh registration.
    FirstAccess() = false;
    Utils::AnalyticsExtensions::Log(Utils::VexlingsAnalyticsEvent::FirstInteraction);
    Utils::AnalyticsExtensions::Log(Utils::VexlingsAnalyticsEvent::TutorialStarted);
}

// Asks for the fortress of one side in one step and hands the answer to the handler unchanged. The
// handler is moved into the callback and so lives until the answer comes.
void Tutorial::RequestFortress(TutorialStep step, bool forPlayer, FortressHandler then) {
    using Fortress = std::shared_ptr<Models::FortressFull>;
    auto answer = std::make_shared<GUI::Callbacks<Fortress>>(
        GUI::Callbacks<Fortress>::ResultAction([then = std::move(then)](Fortress fortress) { then(std::move(fortress)); }));
    Utils::ExtensionMethods::CallAsync<Fortress>(
        std::make_shared<ApiProxy::RequestParameters>(ApiProxy::ApiConfig::Urls::GetTutorialFortress(),
                                                      static_cast<int>(step), forPlayer),
        answer);
}

// The two requests run one after the other: the computer's fortress is asked for once the player's
// has arrived, and mine travels along in the inner callback. The tutorial may be destroyed during
// either wait, so both callbacks test it before going on.
void Tutorial::StartFirstMatch() {
    const vx::ObjectRef<Tutorial> self(this);
    RequestFortress(TutorialStep::FirstStep, true, [self](std::shared_ptr<Models::FortressFull> mine) {
        if (!self.alive()) return;
        self->RequestFortress(TutorialStep::FirstStep, false, [self, mine](std::shared_ptr<Models::FortressFull> theirs) {
            if (self.alive()) self->BuildAndStartFirstMatch(mine, std::move(theirs));
        });
    });
}

// One request is enough here, as the player's fortress is not prepared by the tutorial.
void Tutorial::StartSecondMatch() {
    const vx::ObjectRef<Tutorial> self(this);
    RequestFortress(TutorialStep::SecondStep, false, [self](std::shared_ptr<Models::FortressFull> theirs) {
        if (self.alive()) self->BuildAndStartSecondMatch(std::move(theirs));
    });
}

// The log gets the exact reason, while the player sees a general message.
void Tutorial::ReportStartFailure(const std::exception& error) {
    Engine::Debug::LogError(std::string("Unable to start the tutorial's match: ") + error.what());
    ::Ostrel::PopupManager::Singleton()->ShowPopup("Unable to start a match. :(", "An error has occurred");
}

// Builds the complete match by hand, both teams included, so the player goes straight into battle
// without choosing anything.
void Tutorial::BuildAndStartFirstMatch(std::shared_ptr<Models::FortressFull> playerFortress,
                                       std::shared_ptr<Models::FortressFull> aiFortress) {
    try {
        const auto me = ApiProxy::AuthenticationManager::LoggedInPlayer();
        if (!me) throw vx::InvalidOperationException("Nobody is logged in to play the tutorial");
        auto match = std::make_shared<Models::Match>();
        match->SetId(Engine::Random::Range(INT_MIN, 0));
        match->LeftPlayer = me;
        match->LeftPlayerId = me->Id();
        match->LeftComposition = Team(kFirstMatchPlayerRace, std::move(playerFortress), kFirstMatchPlayerWeapons);
        const auto ai = AiCopy(kFirstMatchAiSecondaryColor, kFirstMatchAiPortrait);
        match->RightPlayer = ai;
        match->RightPlayerId = ai->Id();
        match->RightComposition = Team(kFirstMatchAiRace, std::move(aiFortress), kFirstMatchAiWeapons);
        match->MatchStartTime = vx::DateTime::Now();
        match->Status = Models::MatchStatus::ReadyToStart;
        match->OpponentType = Models::OpponentType::TutorialLocalAi;
        match->MatchType = Models::MatchType::Tutorial;
        // The player opens the match. The hints count on this: FirstPlayerTurn is due from turn 1
        // and FirstAiTurn from turn 2.
        match->PlayerInTurn = me->Id();
        // The subscription follows the steps that may throw while the match is being built, so
        // their failure leaves no handler behind. It comes before the start, so the scene cannot
        // be initialized before the tutorial listens.
        Utils::ExecutionFlow::SceneChangeEvents::FullyInitialized +=
            vx::Delegate<void()>::Bind(vx::ObjectRef<Tutorial>(this), &Tutorial::InitializeTutorialForFirstMatch, "Tutorial.FirstMatch");
        ApiProxy::MatchSetup::StartNewLocalMatch(match);
        me->ManuallySetStatus(Vexlings::PlayerStatus::Ingame, Vexlings::ClientAvailability::NoIssues);
    } catch (const std::exception& e) {
        ReportStartFailure(e);
    }
}

// Unlike the first match, this one is started with the computer's player alone and its setup is
// completed afterwards.
void Tutorial::BuildAndStartSecondMatch(std::shared_ptr<Models::FortressFull> aiFortress) {
    try {
        // Checked before anything is started, because the fortress is not used until the match
        // setup already exists.
        if (!aiFortress) throw vx::InvalidOperationException("The tutorial's fortress is missing");
        const auto ai = AiCopy(kSecondMatchAiSecondaryColor, kSecondMatchAiPortrait);
        _waitingForSecondMatchScene = true;
        Utils::ExecutionFlow::SceneChangeEvents::FullyInitialized +=
            vx::Delegate<void()>::Bind(vx::ObjectRef<Tutorial>(this), &Tutorial::InitializeTutorialForSecondMatch, "Tutorial.SecondMatch");
        ApiProxy::MatchSetup::StartNewLocalMatch(ai, Models::MatchType::Tutorial, Models::OpponentType::TutorialLocalAi, false);
        // The setup to fill in is the one that the start call above has just made, so this block
        // cannot move ahead of it.
        auto setup = ApiProxy::MatchSetup::Current();
        if (!setup || !setup->SecondOpponent()) throw vx::InvalidOperationException("The tutorial's second match has no computer side");
        // The computer's team is the tutorial's; the player picks its own on the selection screens.
        const auto& computer = setup->SecondOpponent()->Composition();
        computer->RaceId = kSecondMatchAiRace;
        computer->SkinId = DefaultSkinOf(kSecondMatchAiRace);
        // The id is taken while aiFortress still holds the fortress, which the next statement
        // moves away.
        computer->FortressId = aiFortress->Id();
        computer->Fortress = std::move(aiFortress);
        computer->WeaponsIds.emplace();
        (*computer->WeaponsIds)[AnimalType::Small] = kSecondMatchAiWeapons.Small;
        (*computer->WeaponsIds)[AnimalType::Fat] = kSecondMatchAiWeapons.Fat;
        (*computer->WeaponsIds)[AnimalType::Tall] = kSecondMatchAiWeapons.Tall;
    } catch (const std::exception& e) {
        ReportStartFailure(e);
    }
}

// Runs once: it takes itself off the event before beginning the step, so later scene changes do
// not begin it again. The delegate is bound anew with the same target, method and name as in
// BuildAndStartFirstMatch, and the two have to stay alike.
void Tutorial::InitializeTutorialForFirstMatch() {
    Utils::ExecutionFlow::SceneChangeEvents::FullyInitialized -=
        vx::Delegate<void()>::Bind(vx::ObjectRef<Tutorial>(this), &Tutorial::InitializeTutorialForFirstMatch, "Tutorial.FirstMatch");
    BeginStep(TutorialStep::FirstStep);
}

void Tutorial::InitializeTutorialForSecondMatch() {
    // The selection screens come before the battle and may raise the event too. Returning before
    // the removal below keeps the handler waiting for the battlefield.
    if (Utils::ExecutionFlow::ActiveScene() != Utils::Scene::Battlefield) return;
    Utils::ExecutionFlow::SceneChangeEvents::FullyInitialized -=
        vx::Delegate<void()>::Bind(vx::ObjectRef<Tutorial>(this), &Tutorial::InitializeTutorialForSecondMatch, "Tutorial.SecondMatch");
    _waitingForSecondMatchScene = false;
    BeginStep(TutorialStep::SecondStep);
}

// Ties the tutorial to the match now running; without a match it does nothing.
void Tutorial::BeginStep(TutorialStep step) {
    if (!Core::Match::IsCurrentlyInstanced()) return;
    Core::Match& match = *Core::Match::Singleton();
    // The battle's hints of the tutorial are the scene's own.
    GUI::HintCollection::SetSceneHints(TutorialTemplate::BuildBattleHints().get());
    // The object lives through both matches, so the sides remembered from an earlier one are
    // dropped here and found again by HandleTurnStarting.
    _player.reset();
    _ai.reset();
    match.TurnStarting.Subscribe(vx::Delegate<void()>::Bind(vx::ObjectRef<Tutorial>(this), &Tutorial::HandleTurnStarting, "Tutorial.Turn"));
    // HandleTurnStarting and the hint conditions read the step from the match, so it has to be set
    // before the first turn they are to handle.
    match.CurrentlyPlayedTutorialStep = step;
}

// Adds a hint to the pending list. The action both tests whether its moment has come and shows the
// hint; it returns true once the hint has been used.
void Tutorial::AddTutorialHint(TutorialHintIdentifiers identifier, TutorialStep tutorialStepsAllowed, int turnMin,
                               TutorialHint::Condition action) {
    if (!action) throw vx::ArgumentNullException("action");
    // A hint shown in an earlier session does not enter the list, so HandleTurnStarting need not
    // test for it.
    if (vx::HasFlag(ShownHints(), identifier)) return;
    for (const auto& hint : _tutorialHints)
        if (hint.Identifier == identifier) {
            Engine::Debug::LogError(vx::Format("Cannot add {0} tutorial hint twice", ToString(identifier)));
            break;
        }
    _tutorialHints.push_back({identifier, std::move(action), turnMin, tutorialStepsAllowed});
}

// The order of the calls is an order of priority, since HandleTurnStarting stops at the first hint
// that succeeds.
void Tutorial::AddHints() {
    using Id = TutorialHintIdentifiers;
    const vx::ObjectRef<Tutorial> self(this);
    // Turns a member test into a free-standing condition. It gives false when the tutorial or the
    // match is gone, so the tests themselves can rely on a live match.
    const auto condition = [self](bool (Tutorial::*test)(Core::Match&)) {
        return [self, test] {
            return self.alive() && Core::Match::IsCurrentlyInstanced() && (self.get()->*test)(*Core::Match::Singleton());
        };
    };
    AddTutorialHint(Id::FirstPlayerTurn, TutorialStep::FirstStep, 1, condition(&Tutorial::FirstPlayerTurn));
    AddTutorialHint(Id::FirstAiTurn, TutorialStep::FirstStep, 2, condition(&Tutorial::FirstAiTurn));
    // None lets this hint and the next two appear in either match, whichever offers the occasion
    // first.
    AddTutorialHint(Id::PlayerSpecialMoveReady, TutorialStep::None, 1, condition(&Tutorial::PlayerSpecialMoveReady));
    AddTutorialHint(Id::AiSpecialMoveReady, TutorialStep::None, 1, condition(&Tutorial::AiSpecialMoveReady));
    AddTutorialHint(Id::SlowWeaponCharged, TutorialStep::None, 1, condition(&Tutorial::SlowWeaponCharged));
    // The least turn is a lower bound and not an exact one: from turn 4 on, the hint waits for a
    // turn that suits its test.
    AddTutorialHint(Id::DeathFromAbove, TutorialStep::SecondStep, 4, condition(&Tutorial::DeathFromAbove));
}

// Shows at most one hint per turn. A hint whose test fails stays in the list and is tried again at
// the next turn.
void Tutorial::HandleTurnStarting() {
    if (!Core::Match::IsCurrentlyInstanced()) return;
    Core::Match& match = *Core::Match::Singleton();
    if (!match.FullyInitialized()) return;
    // Found on the first turn that gets this far, then kept. If the left side is not a computer,
    // the right side is taken to be one.
    if (!_player.alive() || !_ai.alive()) {
        const auto left = match.LeftOpponent();
        const auto right = match.RightOpponent();
        const bool leftIsComputer = left.alive() && left->PlayerInfo && Utils::ExtensionMethods::IsAi(left->PlayerInfo.get());
        _player = leftIsComputer ? right : left;
        _ai = leftIsComputer ? left : right;
    }
    const TutorialStep step = match.CurrentlyPlayedTutorialStep;
    const int turn = Core::Match::CurrentTurnNumber();
    for (auto hint = _tutorialHints.begin(); hint != _tutorialHints.end(); ++hint) {
        // On turn 1 of the first match, FirstAiTurn is passed over because 2 > 1; on turn 2 it is
        // due, and FirstPlayerTurn has already left the list if it was shown.
        if (!StepAllowed(hint->TutorialStepsAllowed, step) || hint->TurnMin > turn) continue;
        if (!hint->Action()) continue;
        // Recorded after the action has run, so a test that reads ShownHints sees the hints before
        // its own. The record goes to the preferences, the erase to this object's list; both are
        // needed to stop a repeat now and in later sessions.
        SetShownHints(ShownHints() | hint->Identifier);
        _tutorialHints.erase(hint);
        // The erase has made the iterator invalid, so the loop must not go on from here.
        return;
    }
}

// Shows a section of the scene's hints and calls onLeft when it is left. Callers pass the result
// on as their own, so a missing section leaves the hint pending.
bool Tutorial::ShowSceneHint(const std::string& name, std::function<void()> onLeft, std::vector<std::string> parameters,
                             bool skipFirst) {
    const auto hints = GUI::HintCollection::SceneHints();
    if (!hints.alive() || !hints->HasSection(name)) {
        Engine::Debug::LogError(vx::Format("Unable to show a hint named '{0}'", name));
        return false;
    }
    GUI::Hint* hint = (*hints)[name];
    // Skips the opening hint of a section for players who know the subject already. A section of a
    // single hint is shown whole.
    if (skipFirst && hint->Next.alive()) hint = hint->Next.get();
    // An empty onLeft is allowed: the wrapper tests it before the call.
    auto left = std::make_shared<GUI::Callbacks<void>>(GUI::Callbacks<void>::Action([onLeft] {
        if (onLeft) onLeft();
    }));
    GUI::Riruva::Show(hint, left, parameters);
    return true;
}

// Switches the first side that has an AiOperator and leaves the other alone. It needs nothing from
// the tutorial object, so the callbacks below can call it with the match alone.
void Tutorial::LetAiShoot(Core::Match& match, bool enabled) {
    for (const auto& side : {match.LeftOpponent(), match.RightOpponent()}) {
        if (!side.alive()) continue;
        if (auto* ai = dynamic_cast<Core::Operators::AiOperator*>(side->Operator.get())) {
            ai->Ai()->Enabled = enabled;
            return;
        }
    }
}

// Takes the controls away for the length of the introduction, moves the camera over the field
// meanwhile, and gives the controls back when the hint is left.
bool Tutorial::FirstPlayerTurn(Core::Match& match) {
    const vx::ObjectRef<Core::Match> battle(&match);
    const vx::ObjectRef<Core::Opponent> left = match.LeftOpponent();
    ShowSceneHint("FirstMatch_FirstTurn", [battle, left] {
        if (!battle.alive()) return;
        GUI::MatchUiManager::Of(*battle).ShowUi();
        // Shooting comes back only if it is still the left side's turn by the time the hint is
        // left.
        if (left.alive() && left->Ui && battle->PlayerInTurn() == left) left->Ui->EnableShooting();
    });
    GUI::MatchUiManager::Of(match).HideUi();
    if (left.alive() && left->Ui) left->Ui->DisableShooting();
    // A tour of the field: the targets, the shooters, then both.
    Async::Call(0.05f, Async::Action([battle] {
                    // The takes form a chain: the callback of one schedules the next, with waits
                    // of 0.05, 1.25 and 0.75. The match may end during any of these waits, so
                    // every link tests it again.
                    if (!battle.alive()) return;
                    battle->SetCameraTake(
                        Core::CameraTake::AttackedAnimalsOnly, 2.0f, EnqueueingMode::ClearAndReplace, {},
                        [battle](bool&) {
                            Async::Call(1.25f, Async::Action([battle] {
                                            if (!battle.alive()) return;
                                            battle->SetCameraTake(
                                                Core::CameraTake::AttackingAnimalsOnly, 1.5f, EnqueueingMode::ClearAndReplace, {},
                                                [battle](bool&) {
                                                    Async::Call(0.75f, Async::Action([battle] {
                                                        if (battle.alive())
                                                            battle->SetCameraTake(Core::CameraTake::ShootersAndTarget, 0.3f,
                                                                                  EnqueueingMode::ClearAndReplace);
                                                    }));
                                                },
                                                Engine::Vector3(0.0f, 4.0f, 0.0f));
                                        }));
                        },
                        Engine::Vector3(0.0f, 4.0f, 0.0f));
                }));
    return true;
}

// Comments on the player's opening shot before the computer answers.
bool Tutorial::FirstAiTurn(Core::Match& match) {
    const auto& turns = match.PlayedTurns();
    float damage = 0.0f;
    std::shared_ptr<Models::Weapon> weapon;
    // Looks at the entry before the last one: with two turns in the list, that is index 0, the
    // player's. The size is tested first because size() - 2 would wrap round on a shorter list.
    // Without such an entry the damage stays 0 and the weapon null.
    if (turns.size() >= 2 && turns[turns.size() - 2]) {
        damage = turns[turns.size() - 2]->TotalDamageInflicted;
        weapon = turns[turns.size() - 2]->WeaponUsed();
    }
    // A shot worth exactly 50 earns the middle sentence and one worth exactly 200 the top one.
    // Damage 120 with weapon 4 gives "A little more practice with toilet paper"; the finished
    // sentence is then passed to the hint as its parameter.
    const std::string format = damage < kFairShot    ? "Ok, I'm sure you could do better, but at least you are grasping how to shoot {0}."
                               : damage < kGreatShot ? "Yeah, well done! A little more practice with {0} and you'll become a formidable player."
                                                     : "Woah, amazing shot! You should have told me you were an experienced {0} thrower..";
    const vx::ObjectRef<Core::Match> battle(&match);
    // The computer is held back while the player reads, and the callback of the hint lets it go
    // on.
    LetAiShoot(match, false);
    ShowSceneHint(
        "FirstMatch_SecondTurn",
        [battle] {
            if (battle.alive()) LetAiShoot(*battle, true);
        },
        {vx::Format(format, Projectiles(weapon))});
    return true;
}

// Waits for a turn of the player on which the special move is ready; until then it returns false
// and stays pending.
bool Tutorial::PlayerSpecialMoveReady(Core::Match& match) {
    if (!_player.alive() || !_player->SpecialMove.alive() || !_player->SpecialMove->IsReady() || match.PlayerInTurn() != _player)
        return false;
    const bool first = match.CurrentlyPlayedTutorialStep == TutorialStep::FirstStep;
    const std::string name = first ? "FirstMatch_SpecialMoveReady" : "SecondMatch_SpecialMoveReady";
    // If the computer's special move was explained before, even in an earlier match, the opening
    // hint is skipped and the power bar is left as it is.
    const bool introduced = vx::HasFlag(ShownHints(), TutorialHintIdentifiers::AiSpecialMoveReady);
    if (introduced) return ShowSceneHint(name, {}, {}, true);
    const vx::ObjectRef<Core::Match> battle(&match);
    auto& bar = GUI::MatchUiManager::Of(match).GetPowerbar(Models::ScreenSide::LeftSide);
    const vx::ObjectRef<GUI::Powerbar> powerbar(&bar);
    // The bar waits until the player has heard of it.
    auto focused = std::make_shared<vx::Delegate<void()>>();
    *focused = vx::Delegate<void()>::FromCallable("Tutorial.SpecialMoveFocus", [battle, powerbar, focused] {
        // Locks the bar when the turn's camera has focused. The handler then takes itself off the
        // event, so later turns do not lock the bar again.
        if (powerbar.alive()) powerbar->SetInteractionAllowed(false);
        if (battle.alive()) battle->StartingTurnCameraFocused.Unsubscribe(*focused);
    });
    match.StartingTurnCameraFocused.Subscribe(*focused);
    return ShowSceneHint(name, [powerbar] {
        if (powerbar.alive()) powerbar->SetInteractionAllowed(true);
    });
}

// The counterpart of PlayerSpecialMoveReady for the computer's turn. Whichever of the two comes
// first gives the full explanation, and the other leaves out its opening hint.
bool Tutorial::AiSpecialMoveReady(Core::Match& match) {
    if (!_ai.alive() || !_ai->SpecialMove.alive() || !_ai->SpecialMove->IsReady() || match.PlayerInTurn() != _ai) return false;
    const bool first = match.CurrentlyPlayedTutorialStep == TutorialStep::FirstStep;
    const std::string name = first ? "FirstMatch_AiSpecialMoveReady" : "SecondMatch_AiSpecialMoveReady";
    const bool introduced = vx::HasFlag(ShownHints(), TutorialHintIdentifiers::PlayerSpecialMoveReady);
    const vx::ObjectRef<Core::Match> battle(&match);
    LetAiShoot(match, false);
    return ShowSceneHint(
        name,
        [battle] {
            if (battle.alive()) LetAiShoot(*battle, true);
        },
        {}, introduced);
}

// Looks for a living animal of the player whose weapon needs reloading and is loaded now.
bool Tutorial::SlowWeaponCharged(Core::Match& match) {
    if (!_player.alive() || match.PlayerInTurn() != _player) return false;
    vx::ObjectRef<Core::Animal> charged;
    for (const auto& [type, animal] : _player->Animals) {
        // Weapons with a ReloadTime of 0 or less are ready at any time, so they are no occasion
        // for this hint.
        if (!animal.alive() || animal->IsDead() || !animal->Weapon || animal->Weapon->ReloadTime <= 0) continue;
        if (!animal->Shooter.alive() || animal->Shooter->TurnsNeededToReload > 0) continue;
        // The search does not stop here, so if several animals qualify, the last one visited is
        // named.
        charged = animal;
    }
    if (!charged.alive()) return false;
    // A missing side or interface gives a null control. The hint is then still shown, without a
    // target set here and without the pulse.
    const auto* ui = dynamic_cast<GUI::PlayerUiManager*>(match.LeftOpponent().alive() ? match.LeftOpponent()->Ui.get() : nullptr);
    GUI::ShootingUi* control = ui ? ui->GetShootingUi(charged->Type) : nullptr;
    const auto hints = GUI::HintCollection::SceneHints();
    if (control && hints.alive() && hints->HasSection("SlowWeaponCharged")) {
        (*hints)["SlowWeaponCharged"]->TargetGameObject = control->gameObjectPtr()->GetComponent<Engine::RectTransform>();
        GUI::GuiExtensions::Pulse(control, 1.0f, 1.2f, 0.0f, true);
    }
    // The name of the animal type serves as a fallback; it is replaced when the player's race has
    // a name of its own for that animal.
    std::string animalName = ToString(charged->Type);
    if (_player->Race && _player->Race->AnimalNames)
        if (const auto found = _player->Race->AnimalNames->find(charged->Type); found != _player->Race->AnimalNames->end())
            animalName = found->second;
    return ShowSceneHint("SlowWeaponCharged", {}, {animalName, charged->Weapon->Name().value_or("")});
}

// Accepts a turn of a human side that is able to shoot. On a computer's turn, or when the side
// cannot shoot, it returns false and is tried again next turn.
bool Tutorial::DeathFromAbove(Core::Match& match) {
    const auto inTurn = match.PlayerInTurn();
    if (!inTurn.alive() || !inTurn->PlayerInfo || Utils::ExtensionMethods::IsAi(inTurn->PlayerInfo.get()) ||
        !inTurn->IsCapableOfShooting())
        return false;
    return ShowSceneHint("SecondMatch_DeathFromAbove", {});
}

void Tutorial::OnDestroy() {
    // The comparison keeps a tutorial that is going away from clearing the reference to another
    // one that has taken its place.
    if (g_singleton.get() == this) g_singleton.reset();
    // The match can outlive the tutorial, so the turn handler is taken off it. The delegate has to
    // be bound just as in BeginStep to be found.
    if (Core::Match::IsCurrentlyInstanced())
        Core::Match::Singleton()->TurnStarting.Unsubscribe(
            vx::Delegate<void()>::Bind(vx::ObjectRef<Tutorial>(this), &Tutorial::HandleTurnStarting, "Tutorial.Turn"));
}

void Tutorial::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    // The stored conditions hold references back to this tutorial, so they are dropped along with
    // the references to the two sides.
    _tutorialHints.clear();
    _player.reset();
    _ai.reset();
}

} // namespace Vexlings::Game::Battlefield
