// The battle controller's synchronisation: the match's seeded random numbers, the running damage
// total that every sent input carries, the check of that total when the other device's input
// arrives, the re-simulation of a diverged match from its played attacks, and the fetching of
// inputs missed from a slow or silent opponent.

#include "battle/core/Match.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "battle/core/MatchEvents.h"
#include "battle/core/MatchRandom.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/entities/damage/CollisionDetector.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/messages/EmptyMessage.h"
#include "lobby/messages/IdMessage.h"
#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "models/match/Attack.h"
#include "models/match/Match.h"
#include "models/match/MissingActionRequest.h"
#include "models/player/Player.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/logging/MatchLogger.h"
#include "runtime/routines/Async.h"
#include "battle/core/MatchPrompts.h"
#include "utils/exceptions/PhysicsDiscrepanciesException.h"
#include "battle/core/TurnExtensions.h"
#include "utils/extensions/PlayerExtensions.h"
#include "utils/extensions/RestExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"

#include <cmath>

namespace Vexlings::Game::Battlefield::Core {

using Models::Proxy::BinaryMessages::BinaryMessagesExtensions;
using Models::Proxy::BinaryMessages::BinaryMessageType;
using Utils::ExecutionCycle;
using Utils::ExecutionFlow;
using Utils::MatchLogger;
using Utils::Coroutines::Async;

namespace {

// Below this the two devices' damage totals agree.
constexpr double kSyncTolerance = 0.001;

std::string PlayerText(const vx::ObjectRef<Opponent>& side) {
    if (!side.alive() || !side->PlayerInfo) return "0 ()";
    return vx::Format("{0} ({1})", side->PlayerInfo->Id(), side->PlayerInfo->Name().value_or(std::string()));
}

bool CanRunResimulation(MatchStatuses status) {
    return status == MatchStatuses::Turn || status == MatchStatuses::Shoot || status == MatchStatuses::SpecialMove ||
           status == MatchStatuses::Effects || status == MatchStatuses::Error;
}

} // namespace

// The controller's generator is the current one while it lives (see MatchRandom).
float Match::GetRandomNumber(float max, vx::SourceLocation caller) { return MatchRandom::GetRandomNumber(max, caller); }

void Match::AssignDamage(Engine::Transform* transform, Opponent* damagedPlayer, Models::DamageTarget target, Core::Damage damage) {
    // A non-finite amount would turn the total into a value no later check can agree with; it is a
    // fault of whoever computed it, and every device ignores it alike.
    if (!std::isfinite(damage.Amount)) {
        Engine::Debug::LogError(vx::Format("Ignoring non-finite damage assignment: {0}", damage.ToString()), this);
        MatchLogger::Log(vx::Format("IGNORED NON-FINITE DAMAGE: {0}", damage.ToString()));
        return;
    }
    const double before = _totalDamage;
    _totalDamage = _totalDamage + static_cast<double>(damage.Amount);
    // Written at every damage: formatted straight into the log, without a text of its own first.
    MatchLogger::LogFormat("TOTAL DAMAGE ASSIGNED: {0:G9} + {1:G9} = {2:G9}", before, damage.Amount, _totalDamage);
    if (Status()->Current() < MatchStatuses::WaitingForOtherPlayer) return;
    if (damagedPlayer == nullptr) throw vx::ArgumentNullException("damagedPlayer");
    if (!_currentTurn) return;
    const vx::ObjectRef<Opponent> damaged(damagedPlayer);
    const vx::ObjectRef<Opponent> recorded = damage.Type == Models::DamageType::Heal ? GetOtherOpponent(damagedPlayer) : damaged;
    _currentTurn->AddDamage(recorded, damage, target);
    if (damage.Amount > 0.0f) {
        if (damaged->SpecialMove.alive()) damaged->SpecialMove->ConsiderDamage(target, DamageDestination::Received, damage);
        const auto other = GetOtherOpponent(damagedPlayer);
        if (other.alive() && other->SpecialMove.alive()) other->SpecialMove->ConsiderDamage(target, DamageDestination::Inflicted, damage);
    }
    RaiseIsolated(DamageDone, this, transform, damage, target);
}

void Match::BasicSyncCheck(double physicsSyncCheck, int turnNumber) {
    if (IgnoreSyncIssues || !_currentTurn || turnNumber != _currentTurn->TurnNumber) return;
    MatchLogger::LogFormat("BASIC SYNC CHECK: remote {0:G9} | local {1:G9} | current: {2:G9} (turn: {3})", physicsSyncCheck,
                           _currentTurn->TotalDamageInflicted, _totalDamage, turnNumber);
    // An input that was never stamped carries 0.
    if (physicsSyncCheck == 0.0) return;
    const double difference = std::abs(physicsSyncCheck - _totalDamage);
    if (difference < kSyncTolerance) {
        ApiProxy::MatchSetup::ResetReSyncCount();
        CollisionDetector::ResetWrongImpulseHistory();
        return;
    }
    const std::string text =
        vx::Format("POSSIBLE OUT-OF-SYNC DETECTED: remote damage is {0}, local is {1}.\n", physicsSyncCheck, _totalDamage) +
        vx::Format("Match {0}, turn {1}, left {2}, right {3}.\n", MatchId(), turnNumber, PlayerText(GetOpponent(Models::ScreenSide::LeftSide)),
                   PlayerText(GetOpponent(Models::ScreenSide::RightSide))) +
        vx::Format("Action: {0}. Cpu Hash: {1}, client {2}",
                   _currentTurn->ActionPerformed ? _currentTurn->ActionPerformed->ToString() : std::string("none"),
                   ApiProxy::AuthenticationManager::CpuHash(), ApiProxy::AuthenticationManager::ClientType());
    Engine::Debug::LogException(Exceptions::PhysicsDiscrepanciesException(MatchId(), text), this);
    MatchLogger::Log(text);
    ShowOutOfSyncPopup(false);
}

void Match::ShowOutOfSyncPopup(bool detectedRemotely) {
    if (auto logger = MatchLogger::Singleton()) logger->UploadThisMatch(false);
    if (ApiProxy::MatchSetup::ReSyncCount() == 0) {
        ResimulateAfterOutOfSync(!detectedRemotely);
        return;
    }
    const vx::ObjectRef<Match> self(this);
    MatchPromptRequest prompt;
    prompt.Prompt = MatchPrompt::OutOfSync;
    prompt.OnAnswer = [self](PromptAnswer action) {
            if (!self.alive()) return;
            if (action == PromptAnswer::Proceed) {
                self->ResimulateAfterOutOfSync(false);
                return;
            }
            self->Status()->SetCurrent(MatchStatuses::Error);
            // The battle is over on this device: it is left as every battle is, with its exit
            // announced and faded.
            self->GoBackToMainMenu();
    };
    MatchPrompts::Raise(std::move(prompt));
}

void Match::ResimulateAfterOutOfSync(bool notifyOtherPlayer) {
    if (_isResimulatingAfterOutOfSync) return;
    // A replay shows a finished match as recorded: there is nothing to catch up with.
    if (ReplayManager::IsActive()) {
        Engine::Debug::LogWarning("Ignoring a re-simulation request while a replay is watched", this);
        return;
    }
    if (!CanRunResimulation(Status()->Current())) {
        // The divergence is real: the request waits for a status that can run it, instead of
        // leaving the two devices apart for the rest of the match.
        _pendingResimulationNotify = _pendingResimulationNotify.value_or(false) || notifyOtherPlayer;
        Engine::Debug::LogWarning(vx::Format("Re-simulation postponed: the match is in {0}", Status()->Current()), this);
        return;
    }
    _pendingResimulationNotify.reset();
    const auto record = MatchRecord();
    if (!record) return;
    record->AttacksPerformed = GetAllPerformedAttacks(_playedTurns);
    ApiProxy::MatchSetup::ReplayMatch(record, true);
    _isResimulatingAfterOutOfSync = true;
    if (notifyOtherPlayer)
        ApiProxy::LobbyClient::Singleton()->SendMessage(
            std::make_shared<Models::Proxy::BinaryMessages::IdMessage>(BinaryMessageType::NeedToResync, record->Id()));
}

void Match::RunPendingResimulation() {
    if (!_pendingResimulationNotify || _isResimulatingAfterOutOfSync) return;
    if (!CanRunResimulation(Status()->Current())) return;
    ResimulateAfterOutOfSync(*_pendingResimulationNotify);
}

std::vector<Models::Attack> Match::GetAllPerformedAttacks(const std::vector<std::shared_ptr<TurnDetails>>& turns) {
    std::vector<Models::Attack> attacks;
    for (const auto& turn : turns) {
        if (!turn || !turn->ActionPerformed) continue;
        const auto& input = *turn->ActionPerformed;
        // An automatic skip is made again by the re-simulation itself.
        if (input.MessageType() == BinaryMessageType::SkipTurn && input.AvoidNotifyingServer() && input.ActionId() == 0) continue;
        Models::Attack attack = Utils::ExtensionMethods::GetAttack(*turn);
        // The server's number of the action stays with it: an input replayed from it is then known
        // as already sent, and the online bot's inputs are not sent a second time.
        attack.SetId(input.ActionId());
        attacks.push_back(std::move(attack));
    }
    return attacks;
}

void Match::HandleLobbyReconnection(bool /*firstTimeConnection*/) {
    auto stillWaiting = [](const Match& match) {
        return ExecutionFlow::IsActive(Utils::Scene::Battlefield) && match.Status()->Current() == MatchStatuses::Turn &&
               match._fullyInitialized && match._currentTurn && !ReplayManager::IsActive();
    };
    if (!stillWaiting(*this) || _hotseat) return;
    if (Utils::ExtensionMethods::IsLoggedInUser(_currentTurn->AttackingPlayer.alive() ? _currentTurn->AttackingPlayer->PlayerInfo.get()
                                                                                        : nullptr))
        return;
    const vx::ObjectRef<Match> self(this);
    auto parameters = std::make_shared<ApiProxy::RequestParametersWithData>(
        ApiProxy::ApiConfig::Urls::MatchLastOpponentAction(), Models::MissingActionRequest(MatchId(), CurrentTurnNumber()));
    auto callbacks = std::make_shared<GUI::Callbacks<std::shared_ptr<Models::Attack>>>(
        GUI::Callbacks<std::shared_ptr<Models::Attack>>::ResultAction([self, stillWaiting](std::shared_ptr<Models::Attack> attack) {
            if (!self.alive() || !stillWaiting(*self)) return;
            Engine::Debug::Log(vx::Format("Received last action: {0}", attack ? vx::Format("{0} (Turn: {1})", attack->Type, attack->Turn)
                                                                               : std::string("null")));
            if (!attack) return;
            const auto remote = self->GetRemoteOpponent();
            if (!remote.alive() || !remote->PlayerInfo || attack->AttackingPlayerId != remote->PlayerInfo->Id()) return;
            if (attack->Turn < static_cast<std::uint16_t>(CurrentTurnNumber())) return;
            const auto input = BinaryMessagesExtensions::ToPlayerInput(*attack, self->MatchId());
            MatchLogger::Log("MESSAGE RECEIVED - calling for missing actions: " + input->ToString());
            Engine::Debug::Log(vx::Format("Enqueuing last missed action: {0}", input->ToString()));
            self->HandleInputMessage(input);
        }),
        GUI::Callbacks<void>::FailureAction([](std::string, std::exception_ptr error) { Engine::Debug::LogException(error); }));
    Utils::ExtensionMethods::CallAsync<std::shared_ptr<Models::Attack>>(std::move(parameters), std::move(callbacks));
}

void Match::OnApplicationPause(bool paused) {
    // Inputs pushed while the app was in the background may never have reached it.
    if (!paused) HandleLobbyReconnection(false);
}

void Match::PingSlowOpponent(std::int32_t turnNumber, bool askForLastAttack) {
    if (Status()->Current() != MatchStatuses::Turn || !_currentTurn || turnNumber != _currentTurn->TurnNumber) return;
    if (ApiProxy::LobbyClient::IsCurrentlyInstanced() && ApiProxy::LobbyClient::Singleton()->IsConnected())
        ApiProxy::LobbyClient::Singleton()->SendMessage(
            std::make_shared<Models::Proxy::BinaryMessages::EmptyMessage>(BinaryMessageType::PingOpponent));
    if (askForLastAttack) HandleLobbyReconnection(false);
    const vx::ObjectRef<Match> self(this);
    Async::Call(15.0f, Async::Action([self, turnNumber, askForLastAttack] {
                    if (self.alive()) self->PingSlowOpponent(turnNumber, !askForLastAttack);
                }),
                Async::AsyncTimeMode::UnscaledTime, ExecutionCycle::Update);
}

} // namespace Vexlings::Game::Battlefield::Core
