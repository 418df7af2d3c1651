// The battle controller's turn loop, after-turn effects and end test: turns start in the Turn
// status, the side in turn performs one input, and each time the physics world comes to rest the
// match moves on (shot to effects, effects to the next turn).

#include "battle/core/Match.h"
#include "utils/audio/SongQueue.h"
#include "utils/audio/AudioPlayer.h"
#include "assets/ResourceManager.h"
#include "engine/audio/AudioClip.h"

#include "battle/core/IMatchLoader.h"
#include "models/match/Match.h"
#include "battle/core/MatchEvents.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/TurnDetails.h"
#include "battle/core/BattleDisplays.h"
#include "battle/core/operators/BaseOperator.h"
#include "battle/core/operators/LocalOperator.h"
#include "battle/core/operators/RecordedOperator.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/entities/fighters/Projectile.h"
#include "battle/entities/fighters/Shooter.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "battle/presentation/replay/VideoRecorder.h"
#include "battle/presentation/SpecialEffectManager.h"
#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "lobby/MatchSetupPlayers.h"
#include "lobby/messages/ShootMessage.h"
#include "lobby/messages/SkipTurnMessage.h"
#include "models/player/Player.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/logging/MatchLogger.h"
#include "runtime/routines/Async.h"
#include "battle/core/MatchPrompts.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "utils/extensions/SeededRandom.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Renderer.h"

namespace Vexlings::Game::Battlefield::Core {

using Models::Proxy::BinaryMessages::BinaryMessagesExtensions;
using Models::Proxy::BinaryMessages::BinaryMessageType;
using Models::Proxy::BinaryMessages::IBinaryMessage;
using Models::Proxy::BinaryMessages::IPlayerInput;
using Models::Proxy::BinaryMessages::SkipTurnMessage;
using Utils::ExecutionCycle;
using Utils::ExecutionFlow;
using Utils::MatchLogger;
using Utils::Coroutines::Async;

namespace {

constexpr const char* kSevereErrorText =
    "A severe error has occurred, preventing the game to continue.<small>Surviving vexlings are really sorry. :(</small>";

// Gives empty text for a side that is gone, has no player info or has no name, so log lines can be
// built at any moment of the match.
std::string NameOf(const vx::ObjectRef<Opponent>& side) {
    return side.alive() && side->PlayerInfo ? side->PlayerInfo->Name().value_or(std::string()) : std::string();
}

// An absent id prints as empty text, which keeps it apart from a real id of 0, printed as "0".
std::string OptionalText(const std::optional<std::int32_t>& value) { return value ? vx::Format("{0}", *value) : std::string(); }

// The cast yields null for a missing operator as well as for another kind of operator, so any side
// without a record counts as 0 attacks left. StartTurn relies on that to see that catching up is
// over.
int AttacksLeftOf(const Opponent& side) {
    const auto* recorded = dynamic_cast<const Operators::RecordedOperator*>(side.Operator.get());
    return recorded ? recorded->AttacksLeft() : 0;
}

} // namespace

// --- Turn start ---------------------------------------------------------------------------------

Match::Sequence Match::StartTurn(vx::ObjectRef<Match> self, Callbacks /*callbacks*/) {
    // The handle is tested before it is dereferenced, since the match may be destroyed between
    // asking for this sequence and running it.
    if (ExecutionFlow::IsChangingScene() || !self.alive()) co_return;
    Match& match = *self;
    ExecutionFlow::EnsureItIsPerformedIn(ExecutionCycle::FixedUpdate, match.gameObjectPtr());
    // Both flags belong to the turn about to begin. PhysicsStops reads the first one during Turn
    // to decide whether a shot that produced no projectile still has to be ended, so a value left
    // from the previous turn would hide it.
    match._attackEndedInvoked = false;
    match._endTurnInvoked = false;
    if (match._fullyInitialized)
        if (auto logger = MatchLogger::Singleton()) logger->FlushMatchLogsToServer();
    if (match.Status()->Current() != MatchStatuses::Turn)
        throw vx::InvalidOperationException(
            vx::Format("Cannot start a new player turn when current status is {0}", match.Status()->Current()));
    // A divergence found while the match could not be simulated again is acted on now.
    match.RunPendingResimulation();
    // Leaving here comes before the wind draw and before a turn is recorded, so the interrupted
    // start leaves neither behind.
    if (match._isResimulatingAfterOutOfSync) co_return;

    // One draw per turn start, withdrawn turns included, so both devices see the same winds.
    if (match._randomClouds) match.SetWindSpeed(static_cast<float>(match._randomClouds->NextDouble()));

    // Held by its own pointer because _currentTurn is replaced below, while its Consumed flag
    // still has to decide who plays.
    const std::shared_ptr<TurnDetails> previous = match._currentTurn;
    bool sideChanged = false;
    vx::ObjectRef<Opponent> attacked;
    // After a consumed turn the sides swap and the side that just attacked becomes the target.
    // After a move that did not consume the turn, or on the very first start, the side in turn
    // stays and only its target is looked up.
    if (previous && previous->Consumed) {
        attacked = previous->AttackingPlayer;
        match._playerInTurn = match.GetOtherOpponent(match._playerInTurn.get());
        sideChanged = true;
    } else {
        attacked = match.GetOtherOpponent(match._playerInTurn.get());
    }
    // Numbers count from 1 and come from the list size before the push: with 4 turns played, the
    // new one is number 5. A turn withdrawn further down frees its number for the next start.
    match._currentTurn = std::make_shared<TurnDetails>(static_cast<std::int16_t>(match._playedTurns.size() + 1),
                                                       match._playerInTurn, attacked);
    match._playedTurns.push_back(match._currentTurn);
    const std::int16_t turnNumber = match._currentTurn->TurnNumber;
    MatchLogger::Log(vx::Format("TURN STARTED: {0} ({1} is attacking)", turnNumber, NameOf(match._playerInTurn)));
    // Raised before the catch-up test below, so listeners also hear it for a turn that is then
    // withdrawn.
    RaiseIsolated(match.TurnStarting, &match);
    // Heard only: the music is written to the mixer and never read back.
    Utils::AudioPlayer::FadeInMusic(2.0f);

    if (!match._fullyInitialized) {
        // The catching up shows its progress over the record's played turns.
        if (IMatchLoader* loader = match.LoadingAnimation()) {
            // Without a record the total is passed as 0, so the loader must cope with a turn
            // number above its total.
            const auto record = match.MatchRecord();
            loader->SetLoadingPercent(turnNumber, static_cast<std::int16_t>(record ? record->AttacksPerformed.size() : 0));
        }
        // Both sides are asked, not just the one in turn: catching up goes on while either still
        // has recorded attacks to play.
        bool attacksLeft = false;
        for (const auto& side : match.Sides())
            if (side.alive() && AttacksLeftOf(*side) > 0) attacksLeft = true;
        // The turn just opened has no recorded input, so its start is undone. With 6 recorded
        // turns, number 7 is pushed, found empty and popped, and turn 6 is current again. If 6 was
        // consumed, the side swaps back too, because the next StartTurn will see that flag and
        // swap again; without this the wrong side would open turn 7.
        if (!attacksLeft) {
            match._playedTurns.pop_back();
            match._currentTurn = match._playedTurns.empty() ? nullptr : match._playedTurns.back();
            if (sideChanged) match._playerInTurn = match.GetOtherOpponent(match._playerInTurn.get());
            // A surrender that came while the turns were caught up skips the wait for the other
            // player: the match starts only to end.
            match.Status()->SetCurrent(match.HasOpponentSurrendered() ? MatchStatuses::WaitingForLoadingAnimation
                                                                      : MatchStatuses::WaitingForOtherPlayer);
            // Outside a replay the match returns to its in-game pace here; a replay keeps the time
            // scale it has.
            if (!ReplayManager::IsActive()) ExecutionFlow::SetTimeScale(INGAME_TIMESCALE);
            MatchLogger::Log("Match resuming completed");
            co_return;
        }
    }

    const vx::ObjectRef<Opponent> inTurn = match._playerInTurn;
    // The operator hears of the turn before the test below, so it is also told about turns that
    // are skipped automatically.
    if (inTurn->Operator) inTurn->Operator->StartTurn();

    // A side that cannot move gets a skip made for it at once, with no camera take, no
    // TurnReadyToBePlayed and no wait for input.
    if (!inTurn->CanMoveNow()) {
        // The other device skips the same turn by itself: this skip is never sent.
        auto skip = std::make_shared<SkipTurnMessage>(match.MatchId(), turnNumber);
        skip->SetAvoidNotifyingServer(true);
        inTurn->NotifyInput(skip);
        // Remembered until a turn start gets past this test, when ReportAutomaticSkipIfNeeded
        // tells the server about the skipped turn.
        match._automaticallySkippedLastTurn = true;
        ++match._skippedTurns;
        co_return;
    }
    // Must come after the new turn was pushed, since the report finds the skipped turn by its
    // place just before the last one.
    match.ReportAutomaticSkipIfNeeded();
    // In a replay a side that is going to skip has nothing to aim, so the camera framing and the
    // ready event are left out.
    if (ReplayManager::IsActive() && inTurn->IsSkippingThisTurn()) co_return;

    // The side in turn and its target are framed; once the camera is there (at once without a
    // camera to move) the turn's start counts as seen, a step later in a replay.
    match.FrameCameraTake(CameraTake::ShootersAndTarget, 1.0f, EnqueueingMode::ClearAndReplace, {},
                          CameraStopAction::FromCallable("Turn start framed", [self](bool& shouldBeRemoved) {
                              // The action is used up by its first run, so aiming is enabled and
                              // the start event raised once for this take.
                              shouldBeRemoved = true;
                              if (!self.alive()) return;
                              // The player on this device may aim now.
                              const vx::ObjectRef<Opponent> side = self->_playerInTurn;
                              // Aiming is opened just for a side with a local operator; a recorded
                              // or remote side gets its input elsewhere and must not react to this
                              // device's controls.
                              if (side.alive() && side->Ui &&
                                  std::dynamic_pointer_cast<Operators::LocalOperator>(side->Operator))
                                  side->Ui->EnableShooting();
                              if (!ReplayManager::IsActive()) {
                                  // The booth shows this picture of the turn's start after the match
                                  // of a person playing here, or of one watched in a window (a match
                                  // of computers alone, unseen, has no booth).
                                  if (self->_currentTurn && (self->HasPersonPlayingHere() || Engine::Renderer::isAttached()) &&
                                      VideoRecorder::CanBeInstancedNow())
                                      VideoRecorder::Singleton()->TakeStartTurnScreenshot(self->_currentTurn->TurnNumber);
                                  RaiseIsolated(self->StartingTurnCameraFocused, self.get());
                                  return;
                              }
                              // The delay is counted in scaled fixed steps, so it follows the
                              // speed of the replay. The match is tested again inside because it
                              // may be gone by the time the step runs.
                              Async::Call(
                                  Match::FIXED_DELTA_TIME,
                                  Async::Action([self] {
                                      if (self.alive()) RaiseIsolated(self->StartingTurnCameraFocused, self.get());
                                  }),
                                  Async::AsyncTimeMode::ScaledFrames, ExecutionCycle::FixedUpdate);
                          }));
    RaiseIsolated(match.TurnReadyToBePlayed, &match);

    // A side played on the other device, or the online bot whose input waits for its echo from the
    // server, may stay silent: its missed input is then fetched.
    const bool waitsForServer = !inTurn->IsLocallyOperated || (inTurn->PlayerInfo && inTurn->PlayerInfo->IsOnlineBot());
    if (waitsForServer && match._fullyInitialized && !match._hotseat && !ReplayManager::IsActive()) {
        // The turn number is captured by value because the call comes 17 unscaled seconds later,
        // when another turn may be current; PingSlowOpponent can then tell which turn the wait was
        // for. Nothing here cancels the call when the input arrives in time.
        Async::Call(17.0f, Async::Action([self, turnNumber] {
                        if (self.alive()) self->PingSlowOpponent(turnNumber, true);
                    }),
                    Async::AsyncTimeMode::UnscaledTime, ExecutionCycle::Update);
    }
    // Reached just by a turn that waits for an input; the withdrawn, skipped and resimulating
    // paths finish without yielding.
    co_yield true;
}

// Tells the server about an automatic skip once the following turn is known, because the report
// also names the next player. _firstTurnAfterReloading ends up true exactly when the turn before
// was skipped automatically.
void Match::ReportAutomaticSkipIfNeeded() {
    if (!_automaticallySkippedLastTurn) {
        _firstTurnAfterReloading = false;
        return;
    }
    // Both flags are updated before the tests below, so the skip is settled even when no report is
    // sent, and it is not looked at again on the next turn.
    _firstTurnAfterReloading = true;
    _automaticallySkippedLastTurn = false;
    if (_playedTurns.size() < 2) return;
    // The last entry is the turn now starting, so the skipped one is second from the end: with 5
    // turns in the list, index 3 holds turn 4.
    const auto& skipped = _playedTurns[_playedTurns.size() - 2];
    const auto& skipper = skipped->AttackingPlayer;
    // The skipping side's own operator decides whether this device reports. A device that merely
    // mirrors that side stays silent, and two players sharing one device have nothing to report.
    if (!skipper.alive() || !skipper->Operator || !skipper->Operator->PropagateActionsToServer() || _hotseat) return;
    auto report = std::make_shared<SkipTurnMessage>(MatchId(), skipped->TurnNumber);
    // The side in turn now is the one that follows the skip. Without player info the next player
    // id stays unset.
    if (_playerInTurn->PlayerInfo) report->SetNextPlayerInTurnId(_playerInTurn->PlayerInfo->Id());
    SendToServer(report);
}

void Match::SendToServer(const std::shared_ptr<IBinaryMessage>& message) {
    ApiProxy::LobbyClient::Singleton()->SendMessage(message);
}

// Switches on what is heard and seen: sound, special effects and camera movement. None of it
// touches the status or the turns. A replay keeps the song queue it already has.
void Match::ActivateEffects() {
    Utils::AudioPlayer::SetEnabled(true);
    if (!ReplayManager::IsActive()) Utils::AudioPlayer::ChangeSongQueue(BackgroundMusic, 4.0f);
    SpecialEffectManager::Enabled = true;
    _isCameraMovementActive = true;
}

// --- Inputs -------------------------------------------------------------------------------------

void Match::HandleInputMessage(std::shared_ptr<IBinaryMessage> message, std::shared_ptr<GUI::Callbacks<void>> /*callbacks*/) {
    if (ReplayManager::IsActive()) return;
    const auto input = BinaryMessagesExtensions::CastMessage<IPlayerInput>(message);
    // Inputs not numbered by the server yet (action id 0) are never the same action.
    if (input->ActionId() != 0) {
        // The whole history is searched, not just the current turn, so an old action delivered
        // again late is caught too: id 812 stored on turn 3 and arriving once more during turn 6
        // is dropped. A turn still waiting for its input has no ActionPerformed and is passed
        // over.
        for (const auto& turn : _playedTurns) {
            if (turn->ActionPerformed && turn->ActionPerformed->ActionId() == input->ActionId()) {
                Engine::Debug::LogWarning(vx::Format("Ignoring duplicate player input: {0}", input->ToString()), this);
                return;
            }
        }
    }
    // With no current match id every input is refused, as there is nothing to compare it with.
    const auto currentId = ApiProxy::MatchSetup::Id();
    if (!currentId || input->MatchId() != *currentId) {
        Engine::Debug::LogWarning(vx::Format("Server sent a '{0}' message for another match ({1}, current: {2})",
                                             input->MessageType(), input->MatchId(), OptionalText(currentId)),
                                  this);
        return;
    }
    // A server input is applied to the remote side whatever its sender; without such a side it is
    // dropped quietly.
    const auto remote = GetRemoteOpponent();
    if (!remote.alive()) return;
    remote->NotifyInput(input);
    // The other player is plainly back: known in game again, and no longer offered for disqualification.
    if (remote->PlayerInfo && !Utils::ExtensionMethods::IsAi(remote->PlayerInfo.get()))
        remote->PlayerInfo->ManuallySetStatus(Vexlings::PlayerStatus::Ingame, Vexlings::ClientAvailability::NoIssues);
    MatchPrompts::Withdraw(MatchPrompt::DisqualifyOpponent);
}

// The first projectile moves the match from Turn to Shoot. Further projectiles of the same attack
// find Shoot already set and just refresh the shooter, the firing flag and the camera. In any
// other status the shot is refused before anything changes.
void Match::NotifyShoot(Engine::SceneObject* newProjectile, Shooter* shooter, float /*directionAngle*/, float /*power*/) {
    const MatchStatuses status = Status()->Current();
    if (status == MatchStatuses::Turn) {
        Status()->SetCurrent(MatchStatuses::Shoot);
    } else if (status != MatchStatuses::Shoot) {
        const bool local = shooter && shooter->Owner().alive() && shooter->Owner()->IsLocallyOperated;
        throw vx::InvalidOperationException(vx::Format("Unable to handle a shot from {0} player, since actual match status is {1}",
                                                       local ? "local" : "remote", status));
    }
    _currentShooter = vx::ObjectRef<Shooter>(shooter);
    // While this is true, a rest between two projectiles does not end the attack in PhysicsStops.
    // A null shooter counts as having nothing left to fire.
    _isFiring = shooter != nullptr && shooter->HaveShootsToFire();
    FrameCameraTake(CameraTake::Shooting, 1.0f, EnqueueingMode::ClearAndReplace, newProjectile);
}

// Unlike a shot, a move is accepted just once per Turn status: a second call finds SpecialMove and
// throws.
void Match::NotifySpecialMove(BaseSpecialMove* specialMove) {
    const MatchStatuses status = Status()->Current();
    if (status != MatchStatuses::Turn) {
        const bool local = specialMove && specialMove->Owner().alive() && specialMove->Owner()->IsLocallyOperated;
        throw vx::InvalidOperationException(vx::Format(
            "Unable to handle a special move from {0} player, since actual match status is {1}", local ? "local" : "remote", status));
    }
    Status()->SetCurrent(MatchStatuses::SpecialMove);
    // The status has already changed at this point, so a move without a camera take is still
    // finished by the SpecialMove case of PhysicsStops.
    if (specialMove == nullptr || specialMove->CameraTake == CameraTake::None) return;
    // A custom take without points of its own is refused by the take, which says so in the log.
    std::any parameter;
    if (specialMove->CameraTargets)
        parameter = CustomTargetParameters(*specialMove->CameraTargets, specialMove->AllowCameraAttentionRequests);
    FrameCameraTake(specialMove->CameraTake, specialMove->CameraSpeed, EnqueueingMode::ClearAndReplace, std::move(parameter));
}

// Goes from Turn straight to Effects, with no Shoot in between. The status is tested before the
// counter is raised, so a refused skip is not counted.
void Match::SkipTurn(std::shared_ptr<SkipTurnMessage> input) {
    if (Status()->Current() != MatchStatuses::Turn)
        throw vx::InvalidOperationException(vx::Format("Cannot skip turn when current status is {0}", Status()->Current()));
    ++_skippedTurns;
    // A skipped turn still runs the after-turn effects.
    Status()->SetCurrent(MatchStatuses::Effects);
    Engine::Debug::Log(vx::Format("[TURN FLOW - {0:00}] Turn skipped: #{1}, next player ID: {2}, notify server: {3}", input->Turn(),
                                  input->Turn(), OptionalText(input->NextPlayerInTurnId()), !input->AvoidNotifyingServer()),
                       this);
    RaiseIsolated(TurnSkipping, this);
}

// Writes down the two facts that later steps depend on: the action, whose id lets
// HandleInputMessage spot duplicates, and whether the turn was consumed, which makes the next
// StartTurn swap sides. A move registered with turnConsumed false leaves the same side in turn.
void Match::RegisterPerformedAction(std::shared_ptr<IPlayerInput> input, bool turnConsumed) {
    if (!_currentTurn || !input) return;
    _currentTurn->ActionPerformed = input;
    _currentTurn->Consumed = turnConsumed;
    Engine::Debug::Log(vx::Format("[TURN FLOW - {0:00}] {1} performed. Notify server: {2}, next player: {3}, ID: {4}", input->Turn(),
                                  input->MessageType(), !input->AvoidNotifyingServer(), OptionalText(input->NextPlayerInTurnId()),
                                  input->ActionId()),
                       this);
    RaiseIsolated(AttackStarted, this);
    // Closes the aiming that StartTurn opened, so the player cannot give a second order while this
    // one plays out.
    if (_playerInTurn.alive() && _playerInTurn->Ui) _playerInTurn->Ui->DisableShooting();
    if (input->MessageType() == BinaryMessageType::SkipTurn) {
        // A skip is an attack that ends when it starts.
        RaiseIsolated(AttackEnded, this);
        _attackEndedInvoked = true;
    } else {
        // An attack wakes the world even when it moves nothing (a weapon that fires no projectile,
        // a move that only changes the side's state), so that a rest follows and ends it.
        PhysicWorld::EnsureAwake(SHOT_ORDER_AWAKE_FRAMES, vx::Format("{0} performed", input->MessageType()));
    }
}

// Chooses who plays after an input. The side that should follow is the candidate: the other side
// if the turn was consumed, otherwise the same one. A candidate able to shoot wins, then an
// alternative able to shoot, and if neither can, the side whose weapons are ready sooner.
vx::ObjectRef<Opponent> Match::CalculateNextPlayerAbleToOperate(const Opponent* lastPlayingOpponent,
                                                                const IPlayerInput* lastInput) const {
    if (lastPlayingOpponent == nullptr) throw vx::ArgumentNullException("lastPlayingOpponent");
    if (lastInput == nullptr) throw vx::ArgumentNullException("lastInput");
    const vx::ObjectRef<Opponent> played(const_cast<Opponent*>(lastPlayingOpponent));
    const vx::ObjectRef<Opponent> other = GetOtherOpponent(lastPlayingOpponent);
    // The side that used up its turn has its weapons one turn closer to loaded by the next turn.
    std::int32_t playedCredit = 0;
    std::int32_t otherCredit = 0;
    vx::ObjectRef<Opponent> candidate = played;
    if (BinaryMessagesExtensions::ConsumeTurn(lastInput, lastPlayingOpponent)) {
        playedCredit = 1;
        candidate = other;
    }
    const vx::ObjectRef<Opponent> alternative = candidate.get() == played.get() ? other : played;
    if (candidate->IsCapableOfShooting()) return candidate;
    if (alternative->IsCapableOfShooting()) return alternative;
    const std::int32_t candidateCredit = candidate.get() == played.get() ? playedCredit : otherCredit;
    const std::int32_t alternativeCredit = alternative.get() == played.get() ? playedCredit : otherCredit;
    // Suppose A consumed its turn, so B is the candidate and A has a credit of 1. If both need 3
    // turns, A counts as 2 against 3 and plays. If B needs 2, it is 2 against 2, and the strict
    // comparison leaves the tie to the candidate B.
    if (alternative->MinTurnsNeededToReload() - alternativeCredit < candidate->MinTurnsNeededToReload() - candidateCredit)
        return alternative;
    return candidate;
}

// Covers a side that loses its last means to act during its own turn: no input could come from it
// any more, so the turn is skipped. Deaths on the other side, or in another status, change nothing
// here.
void Match::HandleAnimalKilled(Animal* animal) {
    if (animal == nullptr || animal->Owner().get() != _playerInTurn.get()) return;
    if (Status()->Current() != MatchStatuses::Turn || _playerInTurn->CanMoveNow()) return;
    ++_skippedTurns;
    // The device that operates the side creates the skip. Unlike the one made in StartTurn, it is
    // not marked to be kept from the server.
    if (_playerInTurn->IsLocallyOperated)
        _playerInTurn->NotifyInput(std::make_shared<SkipTurnMessage>(MatchId(), CurrentTurnNumber()));
}

// --- The world at rest --------------------------------------------------------------------------

void Match::EndTheAttack() {
    // Listeners run before the end test, so whatever they change is already counted when the match
    // is judged.
    RaiseIsolated(AttackEnded, this);
    _attackEndedInvoked = true;
    // Effects is set just when the match goes on; setting it after a decided match would overwrite
    // the status of the ending.
    if (!CheckIfMatchEnded()) Status()->SetCurrent(MatchStatuses::Effects);
}

// Takes the match one step further when the world is at rest. It is called for real rests and also
// directly by the effects methods when there is nothing to wait for. A status with more to do
// wakes the world again, because a sleeping world brings no further rest.
void Match::PhysicsStops() {
    const MatchStatuses status = Status()->Current();
    Engine::Debug::Log(vx::Format("{0}: Physics stopped - {1}", PhysicWorld::Time(), status), this);
    MatchLogger::Log(vx::Format("Physics stopped. Current status: {0}", status));
    switch (status) {
    case MatchStatuses::AssetsLoading:
        Status()->SetCurrent(MatchStatuses::GameActivating);
        break;
    case MatchStatuses::GameActivating:
        Status()->SetCurrent(MatchStatuses::Turn);
        break;
    case MatchStatuses::Shoot:
        // Whether shots remain is asked again at each rest: a shooter that died, or lost its
        // weapon, between two projectiles has none left to fire.
        if (_isFiring) {
            _isFiring = _currentShooter.alive() && _currentShooter->Holder.alive() && !_currentShooter->Holder->IsDead() &&
                        _currentShooter->HaveShootsToFire();
            if (_isFiring) break;
        }
        EndTheAttack();
        break;
    case MatchStatuses::SpecialMove: {
        // Read again at each rest, since the move may be destroyed while it plays. A move that is
        // gone no longer holds the turn.
        const vx::ObjectRef<BaseSpecialMove> move = _playerInTurn.alive() ? _playerInTurn->SpecialMove : vx::ObjectRef<BaseSpecialMove>();
        if (move.alive() && move->DontAllowToProceedToNextTurnYet()) {
            // Set at the first rest the move holds back and kept over the following ones, so the
            // cap covers the whole wait: held at step 1000, a rest at step 1060 measures 60.
            if (!_specialMoveWaitStart) _specialMoveWaitStart = PhysicWorld::Time();
            // A move that never lets the turn go on would hold the match for good: past the cap it
            // is taken as finished.
            if (PhysicWorld::Time() - *_specialMoveWaitStart < MAX_SPECIAL_MOVE_WAIT_FRAMES) {
                // The world is at rest now, so without this wake no later rest would come to ask
                // the move again.
                PhysicWorld::EnsureAwake(60, "Match waiting for special move to finish");
                break;
            }
            Engine::Debug::LogWarning(vx::Format("The special move kept the turn for {0} physics steps: going on",
                                                 MAX_SPECIAL_MOVE_WAIT_FRAMES),
                                      this);
        }
        // Cleared on every way out of the wait, so the next move starts its own count.
        _specialMoveWaitStart.reset();
        if (CheckIfMatchEnded()) break;
        // A move that is gone is treated as having used the turn. One that does not consume it
        // returns to Turn directly, without after-turn effects.
        Status()->SetCurrent(!move.alive() || move->ConsumeTurn() ? MatchStatuses::Effects : MatchStatuses::Turn);
        RaiseIsolated(AttackEnded, this);
        _attackEndedInvoked = true;
        // The pointer is null when the move no longer exists, so listeners must accept that.
        RaiseIsolated(SpecialMoveEnded, this, move.get());
        break;
    }
    case MatchStatuses::Effects:
        MatchLogger::Log(vx::Format("AfterTurnEffectsCameraFocusStatus: {0}", _effectsExecutionStatus));
        // Within Effects, a focus passes through NotSet, Reaching, Reached and Executing, then
        // SpecificEffectsEnd picks the next focus and starts again at NotSet.
        switch (_effectsExecutionStatus) {
        case AfterTurnEffectsCameraFocusStatus::NotSet:
            SpecificEffectsCameraInitialization();
            break;
        // Rests during the camera's travel are ignored; the camera's stop action carries on by
        // itself if the world is asleep on arrival.
        case AfterTurnEffectsCameraFocusStatus::Reaching:
            break;
        case AfterTurnEffectsCameraFocusStatus::Reached:
            SpecificEffectsReadyToProcess();
            break;
        // A rest in this state means that what the effects set moving has settled.
        case AfterTurnEffectsCameraFocusStatus::Executing:
            SpecificEffectsEnd();
            break;
        }
        break;
    case MatchStatuses::Turn:
        // A shot whose weapon fired nothing never reached Shoot; the rest after the order ends it.
        if (_currentTurn && _currentTurn->ActionPerformed &&
            _currentTurn->ActionPerformed->MessageType() == BinaryMessageType::Shoot && !_attackEndedInvoked) {
            EndTheAttack();
            break;
        }
        // Any other rest during Turn changes nothing and is logged below as out of place.
        [[fallthrough]];
    default: {
        // The world may still come to rest after the end, and that needs no report.
        if (status == MatchStatuses::GameEnded) break;
        const std::string text =
            vx::Format("Physics stopped but current status is {0}, so is not possible to proceed to next turn", status);
        // Logged and not thrown, so an unexpected rest leaves the status as it is and the match
        // can go on.
        Engine::Debug::LogException(vx::InvalidOperationException(text), this);
        MatchLogger::Log(text);
        break;
    }
    }
    MatchLogger::Log(vx::Format("Next status: {0}", Status()->Next()));
    // This method can re-enter itself through the effects steps, so this call may run several
    // times for one rest.
    RunPendingResimulation();
}

// The Error status comes first: from then on PhysicsStops no longer advances the match, whatever
// still moves in the world.
void Match::NotifyBlockingError(std::exception_ptr e) {
    Status()->SetCurrent(MatchStatuses::Error);
    const vx::ObjectRef<Match> self(this);
    // The prompt may be answered after the match is destroyed, so the action keeps a handle and
    // tests it.
    const auto shown = MatchPrompts::ShowSevereError(e, kSevereErrorText, [self] {
        if (self.alive()) self->OpenQuitPrompt();
    });
    // Sound only: a missing clip plays nothing.
    if (const auto fail = AssetsDatabase::ResourceManager::GetOnDemandResource<Engine::AudioClip>("FailSound", this); fail.alive())
        Utils::AudioPlayer::Play(fail, std::nullopt, 1.0f, 10, 1.0f);
    MatchLogger::Log("SEVERE ERROR: " + shown.value_or(""));
    // Sent after the error line was written, so that line is part of what the server receives.
    if (auto logger = MatchLogger::Singleton()) logger->FlushMatchLogsToServer();
}

// --- After-turn effects -------------------------------------------------------------------------

Utils::AfterTurnsEffectsEvent* Match::EffectsOf(AfterTurnEffectsFocus focus) {
    const auto index = static_cast<std::size_t>(focus);
    // Null covers both a focus outside the range and one that nobody has registered for yet;
    // callers treat it as having no effects.
    return index < _effects.size() ? _effects[index].get() : nullptr;
}

// The event for a focus is created with its first handler. An invalid focus throws here, while
// EffectsOf answers it with null.
void Match::RegisterAfterTurnEffect(AfterTurnEffectsFocus focus, const Utils::AfterTurnsEffectsEvent::Handler& action,
                                    Utils::AfterTurnEffectTypes type) {
    const auto index = static_cast<std::size_t>(focus);
    if (index >= _effects.size()) throw vx::ArgumentOutOfRangeException("focus");
    if (!_effects[index]) _effects[index] = std::make_unique<Utils::AfterTurnsEffectsEvent>();
    _effects[index]->RegisterEvent(action, type);
}

void Match::DeregisterAfterTurnEffect(AfterTurnEffectsFocus focus, const Utils::AfterTurnsEffectsEvent::Handler& action,
                                      Utils::AfterTurnEffectTypes type) {
    // Removing a handler from a focus that never had one does nothing, so callers need not check
    // first.
    if (auto* effects = EffectsOf(focus)) effects->UnregisterEvent(action, type);
}

Match::Sequence Match::ApplyEffects(vx::ObjectRef<Match> self, Callbacks /*callbacks*/) {
    if (ExecutionFlow::IsChangingScene() || !self.alive()) co_return;
    Match& match = *self;
    ExecutionFlow::EnsureItIsPerformedIn(ExecutionCycle::FixedUpdate, match.gameObjectPtr());
    if (match.Status()->Current() != MatchStatuses::Effects)
        throw vx::InvalidOperationException(
            vx::Format("Cannot apply end-turn effects when current status is {0}", match.Status()->Current()));
    Engine::Debug::Log("Invoking before end-turn effects..", &match);
    // Guarantees a later rest even if nothing moves; that rest brings PhysicsStops to the first
    // focus.
    PhysicWorld::EnsureAwake(12, "EFFECTS");
    // Projectiles that only live for their flight (fragments, sparks) leave before the effects; the
    // scenes are searched for them only while one is active.
    Projectile::DestroyFlightOnly();
    match._effectsExecutionStatus = AfterTurnEffectsCameraFocusStatus::NotSet;
    // The attacked side's fortress comes first.
    match._currentEffectsFocus = match._playerInTurn.alive() && match._playerInTurn->Side == Models::ScreenSide::LeftSide
                                     ? AfterTurnEffectsFocus::RightFortress
                                     : AfterTurnEffectsFocus::LeftFortress;
    co_yield Utils::Coroutines::NextStep{};
}

void Match::SpecificEffectsCameraInitialization() {
    Utils::AfterTurnsEffectsEvent* effects = EffectsOf(_currentEffectsFocus);
    // A focus without listeners is marked as executing and passed on at once, with no camera
    // travel and no waiting. With no effects registered at all, the three focuses run through in
    // nested calls and the turn ends within the same rest.
    if (effects == nullptr || !effects->HasListeners()) {
        _effectsExecutionStatus = AfterTurnEffectsCameraFocusStatus::Executing;
        PhysicsStops();
        return;
    }
    // Set before the take is requested, so a rest that comes while the camera travels finds
    // Reaching and waits.
    _effectsExecutionStatus = AfterTurnEffectsCameraFocusStatus::Reaching;
    Engine::Debug::Log(vx::Format("Setting up camera for {0} end-turn effects..", _currentEffectsFocus), this);
    const bool rightInTurn = _playerInTurn.alive() && _playerInTurn->Side == Models::ScreenSide::RightSide;
    CameraTake take = CameraTake::BothFortresses;
    switch (_currentEffectsFocus) {
    // With the right side in turn, the left fortress is the attacked one; with the left side in
    // turn, it is the attacker's own.
    case AfterTurnEffectsFocus::LeftFortress: take = rightInTurn ? CameraTake::AttackedFortressOnly : CameraTake::AttackingFortressOnly; break;
    case AfterTurnEffectsFocus::RightFortress: take = rightInTurn ? CameraTake::AttackingFortressOnly : CameraTake::AttackedFortressOnly; break;
    case AfterTurnEffectsFocus::Global: take = CameraTake::BothFortresses; break;
    default: throw vx::NotSupportedException(vx::Format("{0} is not supported", _currentEffectsFocus));
    }
    // The camera stays on the focus while its effects run; the reached step runs in the next
    // fixed-step phase, whether the camera had to move or not.
    const vx::ObjectRef<Match> self(this);
    FrameCameraTake(take, 2.5f, EnqueueingMode::ClearAndReplace, {},
                    CameraStopAction::FromCallable("Effects focus framed", [self](bool& shouldBeRemoved) {
                        shouldBeRemoved = false;
                        ExecutionFlow::CallDuring(ExecutionCycle::FixedUpdate, ExecutionFlow::Action([self] {
                            if (!self.alive()) return;
                            const bool awake = PhysicWorld::Singleton()->IsWorldAwake();
                            MatchLogger::Log(std::string("Effects camera reached destination: ") +
                                             (awake ? "NOT calling PhysicsStops (world is awake)" : "calling PhysicsStops (world is asleep)"));
                            // Set in both cases. If the world is awake, its next rest will find
                            // Reached and apply the effects. If it is asleep no rest is coming, so
                            // PhysicsStops is called by hand.
                            self->_effectsExecutionStatus = AfterTurnEffectsCameraFocusStatus::Reached;
                            if (!awake) self->PhysicsStops();
                        }));
                    }));
    if (vx::HasFlag(effects->RegisteredEffectTypes(), Utils::AfterTurnEffectTypes::FireSpreading)) BattleDisplays::ShowFireSpreading();
}

void Match::SpecificEffectsReadyToProcess() {
    // The status stays Reached when this refuses, so the next rest tries the same focus again.
    if (PhysicWorld::Singleton()->IsWorldAwake()) {
        Engine::Debug::LogException(Exceptions::UnallowedOperationException(
                                        vx::Format("Cannot process end {0} turn effects while PhysicWorld is AWAKE", _currentEffectsFocus)),
                                    this);
        return;
    }
    Engine::Debug::Log(vx::Format("Applying {0} end-turn effects..", _currentEffectsFocus), this);
    // Set before the handlers run, so the rest that follows them closes this focus and does not
    // apply its effects twice.
    _effectsExecutionStatus = AfterTurnEffectsCameraFocusStatus::Executing;
    if (auto* effects = EffectsOf(_currentEffectsFocus)) RaiseIsolated(*effects, this);
    // Effects that move nothing would bring no rest, and the focus would never end; the wake makes
    // sure one follows.
    PhysicWorld::EnsureAwake(12, vx::Format("{0} effects execution", _currentEffectsFocus));
}

void Match::SpecificEffectsEnd() {
    try {
        const std::string text = vx::Format("Moving forward after {0} end-turn effects finished..", _currentEffectsFocus);
        Engine::Debug::Log(text, this);
        MatchLogger::Log(text);
        // Reset before the focus moves on, so the next one begins with its own camera take.
        _effectsExecutionStatus = AfterTurnEffectsCameraFocusStatus::NotSet;
        const bool leftInTurn = _playerInTurn.alive() && _playerInTurn->Side == Models::ScreenSide::LeftSide;
        // The attacked fortress goes first, then the attacker's, then Global. With the left side
        // in turn the order is RightFortress, LeftFortress, Global; with the right side it is
        // LeftFortress, RightFortress, Global.
        switch (_currentEffectsFocus) {
        case AfterTurnEffectsFocus::LeftFortress:
            _currentEffectsFocus = leftInTurn ? AfterTurnEffectsFocus::Global : AfterTurnEffectsFocus::RightFortress;
            break;
        case AfterTurnEffectsFocus::RightFortress:
            _currentEffectsFocus = leftInTurn ? AfterTurnEffectsFocus::LeftFortress : AfterTurnEffectsFocus::Global;
            break;
        case AfterTurnEffectsFocus::Global:
            // TurnEnded is raised once all focuses are done and before the end test, so changes
            // made by its listeners can still decide the match.
            RaiseIsolated(TurnEnded, this);
            _endTurnInvoked = true;
            if (!CheckIfMatchEnded()) Status()->SetCurrent(MatchStatuses::Turn);
            return;
        }
        // The world is already at rest, so the next focus is started by a direct call. The end
        // test between focuses stops the remaining effects once the match is decided.
        if (!CheckIfMatchEnded()) PhysicsStops();
    } catch (...) {
        // An exception from the end test or from a nested step stops here and is logged, so it
        // does not reach the code that reported the rest.
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

} // namespace Vexlings::Game::Battlefield::Core
