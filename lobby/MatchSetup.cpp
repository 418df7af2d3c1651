/*
 * Keeps the match that is being set up, played or replayed in a single process-wide slot, which
 * the static methods read. SetCurrent fills the slot and clears the previous set-up; from its
 * first call on, scene changes run ClearMatchSetup, which drops the chat or the whole set-up
 * depending on the scene. Status is not stored but worked out from the slot, the match id still to
 * be loaded and the running battle; Id, Chat and the check for another match in place build on it.
 * A record must be set before MakeSides, and the sides made before Config.
 */
#include "lobby/MatchSetup.h"

#include "lobby/ChatManager.h"
#include "lobby/MatchSetupStatics.h"
#include "lobby/OpponentSetup.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/events/AutoUnsubscribingEvent.h"
#include "utils/extensions/RestExtensions.h"
#include "utils/extensions/PlayerExtensions.h"
#include "models/ranking/RankedStatus.h"

#include "battle/core/Match.h"
#include "runtime/BattleHooks.h"
#include "data/ondemand/AsyncCachedApiSet.h"
#include "runtime/callbacks/Callbacks.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/routines/Async.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"

#include <utility>

namespace Vexlings::Game::ApiProxy {

namespace {
// Main thread only.
std::shared_ptr<MatchSetup>& CurrentSlot() {
    static std::shared_ptr<MatchSetup> current;
    return current;
}

std::string Text(const std::optional<std::int32_t>& id) { return id ? std::to_string(*id) : std::string(); }

// Entering a scene lets go of what the set-up no longer needs there, from the first use of the
// set-up on, for good.
void FollowSceneChanges() {
    static const bool subscribed = [] {
        Utils::ExecutionFlow::SceneChangeEvents::BeforeAwake.Subscribe(
            Utils::AutoUnsubscribingEvent<>::Handler([] { MatchSetup::ClearMatchSetup(false); }), false);
        return true;
    }();
    (void)subscribed;
}
} // namespace

MatchSetupStatics& MatchSetupStatics::Get() {
    static MatchSetupStatics statics;
    return statics;
}

// Sets no match and no id, so Config throws on such a set-up, and MakeSides may not run until
// SetMatch has given it a record.
MatchSetup::MatchSetup(std::shared_ptr<Models::Player> leftPlayer, std::shared_ptr<Models::Player> rightPlayer)
    : _leftPlayer(std::move(leftPlayer)), _rightPlayer(std::move(rightPlayer)) {}

MatchSetup::MatchSetup(std::shared_ptr<Models::Match> match) {
    if (!match) throw vx::ArgumentNullException("match");
    // An id below 1 counts as not filled in and is taken from the player object: LeftPlayerId 0
    // with a left player of id 7 becomes 7. The caller's shared record is changed, and MakeSides
    // later relies on these ids.
    if (match->LeftPlayerId < 1 && match->LeftPlayer) match->LeftPlayerId = match->LeftPlayer->Id();
    if (match->RightPlayerId < 1 && match->RightPlayer) match->RightPlayerId = match->RightPlayer->Id();
    SetMatch(std::move(match));
}

// Works out which side belongs to the logged-in player, the left one if nobody is logged in, and
// builds both opponents' set-ups. _match must be set, as it is read without a test.
void MatchSetup::MakeSides() {
    const auto me = AuthenticationManager::LoggedInPlayer();
    // A copy, so that later changes of the player's ranked status leave the initial one as it was.
    // It is taken even when there turn out to be no sides to configure.
    if (vx::HasFlag(_match->OpponentType, Vexlings::Models::OpponentType::RankedOpponent) && me && me->CurrentRankedStatus)
        InitialRankedStatus = std::make_shared<Models::RankedStatus>(*me->CurrentRankedStatus);
    const bool leftIsMine = !me || _match->LeftPlayerId == me->Id();
    auto& mine = leftIsMine ? _match->LeftComposition : _match->RightComposition;
    auto& theirs = leftIsMine ? _match->RightComposition : _match->LeftComposition;
    const auto& myPlayer = leftIsMine ? _leftPlayer : _rightPlayer;
    const auto& theirPlayer = leftIsMine ? _rightPlayer : _leftPlayer;
    // A record without both sides' compositions (a replay built from attacks alone) has nothing to configure.
    if (!mine || !theirs || !myPlayer || !theirPlayer) return;
    _mainOpponent = std::make_unique<OpponentSetup>(*this, mine, myPlayer, true);
    _secondOpponent = std::make_unique<OpponentSetup>(*this, theirs, theirPlayer,
                                                      !vx::HasFlag(_match->OpponentType, Vexlings::Models::OpponentType::IsOnline));
    _toConfigure = _mainOpponent.get();
}

OpponentSetup& MatchSetup::Config() {
    const auto& current = CurrentSlot();
    if (!current || !current->_toConfigure) throw vx::InvalidOperationException("There is no match set-up to configure");
    return *current->_toConfigure;
}

// Tries the stored id, then the starting id of the current match, then Id, which can be empty.
std::optional<std::int32_t> MatchSetup::FirstMatchOfTheStreak() {
    const auto& statics = MatchSetupStatics::Get();
    if (statics.FirstMatchOfTheStreak) return statics.FirstMatchOfTheStreak;
    const auto& current = CurrentSlot();
    if (current && current->_match) return current->_match->StartingMatchId;
    return Id();
}

// Unforced and away from the main menu and the ranked scene, at most the chat goes: entering the
// battle keeps the set-up, and the chat as well while the status allows one.
void MatchSetup::ClearMatchSetup(bool forceClearing) {
    Engine::Debug::Log(std::string("Clearing match setup...") + (forceClearing ? " (forced)" : ""));
    const bool drop = forceClearing || Utils::ExecutionFlow::IsActive(Utils::Scene::MainMenu) ||
                      Utils::ExecutionFlow::IsActive(Utils::Scene::Ranked);
    auto& current = CurrentSlot();
    if (current && current->_chat) {
        if (!drop && ChatManager::IsAllowed(Status())) return;
        current->_chat.reset();
    }
    if (!drop) return;
    // The two stored ids go with the set-up: a MatchIdToBeLoaded left behind would make Status
    // report InitialLoadingFromServer with nothing in the slot.
    current.reset();
    auto& statics = MatchSetupStatics::Get();
    statics.MatchIdToBeLoaded.reset();
    statics.FirstMatchOfTheStreak.reset();
}

void MatchSetup::ThrowExceptionIfAnotherOneIsBeingPlayed(std::int32_t matchId) {
    const MatchSetupStatus status = Status();
    const auto id = Id();
    const bool busy = status == MatchSetupStatus::InitialLoadingFromServer || status == MatchSetupStatus::Configuring ||
                      status == MatchSetupStatus::Playing;
    // While a match is in place, only its own id passes: with 41 current, 41 is accepted and 42
    // throws. A current set-up without an id refuses every id.
    if (busy && id != matchId)
        throw vx::InvalidOperationException(vx::Format("Server initiated a new match ({0}) but there is another one already in place ({1}, {2})",
                                                       matchId, Text(id), ToString(status)));
    const bool after = status == MatchSetupStatus::Ended || status == MatchSetupStatus::Replay ||
                       status == MatchSetupStatus::AwaitingRematch;
    // After the end, an older match is refused: with 50 ended, 49 throws while 50 and 51 pass. Ids
    // below 1 are exempt from the comparison.
    if (after && matchId > 0 && id && matchId < *id)
        throw vx::InvalidOperationException(vx::Format("Server initiated a new match ({0}) but it's older than the one currently active ({1}, {2})",
                                                       matchId, Text(id), ToString(status)));
}

void MatchSetup::ResignCurrentMatch() {
    const auto current = CurrentSlot();
    if (!current) return;
    using Vexlings::Models::OpponentType;
    const auto type = current->_match ? current->_match->OpponentType : OpponentType::Invalid;
    const bool local = vx::HasFlag(type, OpponentType::TutorialLocalAi) || vx::HasFlag(type, OpponentType::LocalAi) ||
                       vx::HasFlag(type, OpponentType::LocalHuman);
    // Local opponents are ruled out by type, because RemoteOpponent returns a player for them as
    // well. The request is made before the clearing, and no callbacks wait for it.
    if (!local && RemoteOpponent() && current->MatchId && *current->MatchId > 0)
        Utils::ExtensionMethods::CallAsync(std::make_shared<RequestParameters>(ApiConfig::Urls::MatchAbort(), *current->MatchId));
    Game::Battlefield::Core::Match::SubsequentMatches().Reset(true);
    ClearMatchSetup(true);
}

std::shared_ptr<Models::Player> MatchSetup::RemoteOpponent() {
    const auto& current = CurrentSlot();
    if (!current) return nullptr;
    return Utils::ExtensionMethods::IsLoggedInUser(current->_leftPlayer.get()) ? current->_rightPlayer : current->_leftPlayer;
}

bool MatchSetup::IsPlayingWithAFriendUponInvite() {
    const auto& current = CurrentSlot();
    return current && current->_match && vx::HasFlag(current->_match->OpponentType, Vexlings::Models::OpponentType::FriendUponInvite);
}

void MatchSetup::AskForRematch(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks, bool callServers) {
    const auto& current = CurrentSlot();
    // Set before the request, so Status can report AwaitingRematch and CanStartNewMatch allows a
    // new match without waiting for the server's answer.
    if (current) current->_isExpectingRematch = true;
    if (!callServers) {
        Utils::CallbacksExtensions::Start(callbacks);
        Utils::CallbacksExtensions::Succeed(callbacks);
        return;
    }
    if (!current || !current->MatchId) throw vx::InvalidOperationException("There is no match to ask a rematch of");
    Utils::ExtensionMethods::CallAsync(std::make_shared<RequestParametersWithData>(ApiConfig::Urls::Rematch(), *current->MatchId),
                                       std::move(callbacks));
}

// The id and players follow the record and replace earlier ones. With no record, only _match is
// emptied while the id and players stay. The sides are not rebuilt.
void MatchSetup::SetMatch(std::shared_ptr<Models::Match> match) {
    _match = std::move(match);
    if (_match) {
        MatchId = _match->Id();
        _leftPlayer = _match->LeftPlayer;
        _rightPlayer = _match->RightPlayer;
    }
}

std::shared_ptr<MatchSetup> MatchSetup::Current() { return CurrentSlot(); }

// Defined here, where ChatManager and OpponentSetup are complete types, as a unique_ptr needs to
// delete its object.
MatchSetup::~MatchSetup() = default;

// The chat is made at the first call for which the status allows one. Once made, it is returned
// whatever the status, until ClearMatchSetup takes it away. IsChatAvailable goes through here and
// can thus create it too.
ChatManager* MatchSetup::Chat() {
    const auto& current = CurrentSlot();
    if (!current) return nullptr;
    if (!current->_chat && ChatManager::IsAllowed(Status())) current->_chat = std::make_unique<ChatManager>();
    return current->_chat.get();
}

bool MatchSetup::IsChatAvailable() {
    ChatManager* chat = Chat();
    return chat != nullptr && chat->IsChatAvailable();
}


Vexlings::Models::OpponentType MatchSetup::OpponentType() {
    const auto& current = CurrentSlot();
    return current && current->_match ? current->_match->OpponentType : Vexlings::Models::OpponentType::Invalid;
}

Vexlings::Models::MatchType MatchSetup::MatchType() {
    const auto& current = CurrentSlot();
    return current && current->_match ? current->_match->MatchType : Vexlings::Models::MatchType::Invalid;
}

std::uint16_t MatchSetup::ReSyncCount() {
    const auto& current = CurrentSlot();
    return current ? current->_reSyncCount : 0;
}

void MatchSetup::ResetReSyncCount() {
    const auto& current = CurrentSlot();
    if (!current || current->_reSyncCount == 0) return;
    Engine::Debug::Log(vx::Format("Resync count reset from {0} to 0.", current->_reSyncCount));
    current->_reSyncCount = 0;
}

void MatchSetup::ReplayMatch(std::shared_ptr<Models::Match> match, bool isResync) {
    if (!match) throw vx::ArgumentNullException("match");
    ThrowExceptionIfAnotherOneIsBeingPlayed(match->Id());
    const auto previous = CurrentSlot();
    auto setup = std::make_shared<MatchSetup>(match);
    if (isResync) {
        // The count lives in the set-up, which is about to be replaced, so it is carried over by
        // hand: after a set-up with count 2, the resync gets 3; with no previous set-up it gets 1.
        setup->_reSyncCount = static_cast<std::uint16_t>((previous ? previous->_reSyncCount : 0) + 1);
        Engine::Debug::LogWarning(vx::Format("Current resync count is {0}.", setup->_reSyncCount));
    }
    SetCurrent(std::move(setup));
    // The load runs after a short delay, when this method has returned; the new set-up is already
    // current by then.
    Utils::Coroutines::Async::Call(0.05f, Utils::Coroutines::Async::Action([] {
        Utils::ExecutionFlow::Load(Utils::Scene::Battlefield, true);
    }));
    if (Game::Battlefield::Core::Match::IsCurrentlyInstanced()) Game::Battlefield::Core::Match::Singleton()->EnableMainCamera(true);
}

// `self` is taken by value, so the set-up stays alive through the load even if another becomes
// current meanwhile.
Utils::Coroutines::StepSequence<bool> MatchSetup::ReloadMatchDataFromServer(std::shared_ptr<MatchSetup> self) {
    if (!self) throw vx::ArgumentNullException("self");
    if (!self->MatchId) throw vx::InvalidOperationException("The match set-up has no match id to reload");
    // A set of its own: the shared cache may hold the record as it was when the match was set up.
    auto matches = std::make_shared<Data::AsyncCachedApiSet<Models::Match>>(true);
    // The failure is this routine's to report: its caller asks the player what to do.
    using Loaded = Battlefield::GUI::Callbacks<std::shared_ptr<Models::Match>>;
    const auto load = matches->Get(*self->MatchId, std::make_shared<Loaded>(Loaded::ResultAction([](std::shared_ptr<Models::Match>) {}),
                                                                            Loaded::FailureAction([](std::string, std::exception_ptr) {})));
    co_yield load;
    self->SetMatch(load->Result());
    co_yield true;
}

void MatchSetup::SetCurrent(std::shared_ptr<MatchSetup> setup) {
    FollowSceneChanges();
    auto& current = CurrentSlot();
    // Setting the current one again must change nothing: the forced clearing below would take its
    // chat and the stored ids.
    if (setup == current) return;
    const bool hadPrevious = current != nullptr;
    const auto previousId = hadPrevious ? current->MatchId : std::nullopt;
    // Also empties the stored ids, so a MatchIdToBeLoaded set beforehand is lost when one set-up
    // replaces another. The previous id was copied above because this can destroy its owner.
    if (hadPrevious) ClearMatchSetup(true);
    const auto& statics = MatchSetupStatics::Get();
    std::string line = "Setting new current match (" + Text(setup ? setup->MatchId : std::nullopt) + ")";
    if (hadPrevious) line += ", previous was " + Text(previousId);
    line += " [_matchIdToBeLoaded: " + Text(statics.MatchIdToBeLoaded) +
            ", _firstMatchOfTheStreak: " + Text(statics.FirstMatchOfTheStreak) + "]";
    Engine::Debug::Log(line);
    current = std::move(setup);
}

std::optional<std::int32_t> MatchSetup::Id() {
    if (Status() == MatchSetupStatus::InitialLoadingFromServer) return MatchSetupStatics::Get().MatchIdToBeLoaded;
    const auto& current = CurrentSlot();
    return current ? current->MatchId : std::nullopt;
}

// The order of the tests decides: a match still to be loaded hides everything else, an active
// replay counts even without a set-up, and an expected rematch goes before Ended. Without a
// running battle, any set-up means Configuring, even one that expects a rematch.
MatchSetupStatus MatchSetup::Status() {
    using Game::Battlefield::Core::Match;
    if (MatchSetupStatics::Get().MatchIdToBeLoaded) return MatchSetupStatus::InitialLoadingFromServer;
    const auto& current = CurrentSlot();
    if (Match::IsCurrentlyInstanced()) {
        if (Utils::BattleHooks::ReplayIsActive()) return MatchSetupStatus::Replay;
        if (!current) return MatchSetupStatus::NotPlaying;
        if (current->_isExpectingRematch) return MatchSetupStatus::AwaitingRematch;
        return Match::Singleton()->IsGameEnded() ? MatchSetupStatus::Ended : MatchSetupStatus::Playing;
    }
    return current ? MatchSetupStatus::Configuring : MatchSetupStatus::NotPlaying;
}

// Looks at the slot alone: unlike in Status, a match still to be loaded plays no part.
bool MatchSetup::CanStartNewMatch() {
    const auto& current = CurrentSlot();
    return !current || current->_isExpectingRematch;
}

std::shared_ptr<Models::Player> MatchSetup::LeftPlayer() {
    const auto& current = CurrentSlot();
    return current ? current->_leftPlayer : nullptr;
}

std::shared_ptr<Models::Player> MatchSetup::RightPlayer() {
    const auto& current = CurrentSlot();
    return current ? current->_rightPlayer : nullptr;
}

// None when no side is marked as the local AI's.
std::shared_ptr<Models::Player> MatchSetup::LocalAiPlayer() const {
    if (!LocalAiSide) return nullptr;
    return *LocalAiSide == Models::ScreenSide::LeftSide ? _leftPlayer : _rightPlayer;
}

} // namespace Vexlings::Game::ApiProxy
