// The battle controller's end of a match: the end test, the winner by defeat, surrender or
// disqualification, the end-of-match report to the server and the session counters.

#include "battle/core/Match.h"

#include "battle/core/BattleDisplays.h"
#include "utils/audio/AudioPlayer.h"
#include "battle/core/MatchPrompts.h"
#include "battle/missions/MissionTracker.h"
#include "models/missions/Mission.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParameters.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "battle/core/MatchEvents.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/IMatchLoader.h"
#include "battle/core/TurnDetails.h"
#include "battle/core/operators/RecordedOperator.h"
#include "models/match/Match.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "lobby/messages/IdMessage.h"
#include "lobby/messages/DisqualifiedMessage.h"
#include "lobby/MatchSetup.h"
#include "models/match/EndgameOutcome.h"
#include "models/match/EndgameStatus.h"
#include "models/extensions/EconomyExtensions.h"
#include "utils/analytics/AnalyticsExtensions.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/logging/MatchLogger.h"
#include "runtime/routines/Async.h"
#include "runtime/routines/RoutineScheduler.h"
#include "lobby/MatchSetupPlayers.h"
#include "utils/extensions/PlayerExtensions.h"
#include "utils/extensions/RestExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::Core {

using Models::Proxy::BinaryMessages::IBinaryMessage;
using Models::Proxy::BinaryMessages::IdMessage;
using Utils::ExecutionCycle;
using Utils::ExecutionFlow;
using Utils::MatchLogger;
using Utils::Coroutines::Async;

namespace {

// The id a lobby message carries; none for a message of another form.
std::optional<std::int32_t> IdOf(const std::shared_ptr<IBinaryMessage>& message) {
    // A dynamic_cast of a null pointer yields null, so an absent message gives no id, just as a
    // message of another type does.
    const auto* carrying = dynamic_cast<const IdMessage*>(message.get());
    if (carrying == nullptr) return std::nullopt;
    return carrying->Id;
}

} // namespace

// Returns true for the one call that moves the status to GameEnded. Without a winner it does
// nothing, and where HandleOpponentSurrender or HandleDisqualifiedMessage has already set
// GameEnded it returns false.
bool Match::CheckIfMatchEnded() {
    if (!_winner || Status()->Current() == MatchStatuses::GameEnded) return false;
    // A winner can be found while the last turn is still open. Its closing events are raised here
    // if they have not been yet, the attack before the turn, and both before the status changes,
    // so handlers still see a match in progress. With no turn played there is nothing to close.
    if (!_playedTurns.empty()) {
        if (!_attackEndedInvoked) RaiseIsolated(AttackEnded, this);
        if (!_endTurnInvoked) RaiseIsolated(TurnEnded, this);
    }
    Status()->SetCurrent(MatchStatuses::GameEnded);
    return true;
}

void Match::PlayerLose(Opponent* loser) {
    // The first side defeated loses, also when both lose their last animal in the same attack.
    if (_winner || loser == nullptr) return;
    // Only the winner is recorded here; the status waits for CheckIfMatchEnded. If the left side
    // is reported first and the right side follows from the same attack, the right side is stored
    // as winner and the second call returns above.
    _winner = GetOtherOpponent(loser);
}

// The message names a match, not a side. Whether it concerns the match on screen is decided in
// HandleOpponentSurrender.
void Match::HandleSurrenderMessage(std::shared_ptr<IBinaryMessage> message, std::shared_ptr<GUI::Callbacks<void>> /*callbacks*/) {
    const auto matchId = IdOf(message);
    if (!matchId) {
        Engine::Debug::LogWarning("A surrender message without its match id is ignored", this);
        return;
    }
    HandleOpponentSurrender(*matchId, Vexlings::Models::MatchStatus::Surrendered);
}

// Makes the logged-in player the winner because the other side is gone. It serves both a surrender
// message, with Surrendered, and a confirmed disqualification, with Expired; the reason is kept in
// _surrenderType.
void Match::HandleOpponentSurrender(std::int32_t matchId, Vexlings::Models::MatchStatus endType) {
    // With no current match, 0 stands in for the id, so a message about match 57 is refused as a
    // mismatch.
    const std::int32_t current = ApiProxy::MatchSetup::Id().value_or(0);
    if (matchId != current) {
        Engine::Debug::LogWarning(
            vx::Format("Cannot accept opponent surrender since MatchId is different (local: {0}, message: {1})", current, matchId),
            this);
        return;
    }
    // An ended match has its winner, and the report may be on its way: a late surrender must not
    // change who won.
    if (_isGameEnded || Status()->Current() == MatchStatuses::GameEnded) {
        Engine::Debug::LogWarning(vx::Format("Ignoring the opponent's surrender ({0}): the match has already ended", endType), this);
        return;
    }
    const vx::ObjectRef<Opponent> winner = GetLoggedInOpponent();
    if (!winner.alive()) {
        Engine::Debug::LogWarning(vx::Format("Ignoring the opponent's surrender ({0}): no side is the logged-in player's", endType), this);
        return;
    }
    _winner = winner;
    _surrenderType = endType;
    // Three cases follow. With the match past MatchStarting and the world at rest, no coming rest
    // would trigger the end test, so the status is set to GameEnded here. A match still waiting
    // for the other player moves on to the loading animation, as nobody will join any more. In the
    // remaining cases the status stays as it is.
    const MatchStatuses status = Status()->Current();
    if (!PhysicWorld::Singleton()->IsWorldAwake() && status > MatchStatuses::MatchStarting)
        Status()->SetCurrent(MatchStatuses::GameEnded);
    else if (status == MatchStatuses::WaitingForOtherPlayer)
        Status()->SetCurrent(MatchStatuses::WaitingForLoadingAnimation);
    // Otherwise the end test at the next rest of the world ends the match.
    if (_playerInTurn.alive() && _playerInTurn->Ui) _playerInTurn->Ui->DisableShooting();
}

void Match::HandleDisqualifyOpponentPromptMessage(std::shared_ptr<IBinaryMessage> /*message*/, std::shared_ptr<GUI::Callbacks<void>> /*callbacks*/) {
    // Real time is used so that slow motion or a changed time scale does not stretch or shorten
    // the gap between prompts.
    const double now = Engine::Time::realtimeSinceStartupAsDouble();
    // Spaced from when a prompt was shown: a prompt still waiting for its answer is no reason to
    // stack another one over it.
    if (_lastDisqualifyPrompt && now - *_lastDisqualifyPrompt < _secondsBetweenTwoDisqualifyPrompts) return;
    const vx::ObjectRef<Opponent> remote = GetRemoteOpponent();
    if (!remote.alive() || !remote->PlayerInfo) return;
    // Stamped after the checks above, so a message that finds no remote player to name does not
    // start the waiting time.
    _lastDisqualifyPrompt = now;
    const auto& player = *remote->PlayerInfo;
    const std::int32_t opponentId = player.Id();
    // Both ids are fixed when the prompt is shown and travel with its answer. If another match is
    // current by the time the request is done, HandleOpponentSurrender sees the different id and
    // ignores it.
    const std::int32_t matchId = MatchId();
    // The prompt and the request can outlive the match object, so the callbacks hold a reference
    // they test with alive() and not a bare this.
    const vx::ObjectRef<Match> self(this);
    MatchPromptRequest prompt;
    prompt.Prompt = MatchPrompt::DisqualifyOpponent;
    prompt.OpponentName = player.Name().value_or(std::string());
    prompt.OpponentHimHer = player.HimHer();
    prompt.OpponentHeShe = player.HeShe();
    prompt.OnAnswer = [self, matchId, opponentId](PromptAnswer answer) {
            if (!self.alive()) return;
            // The waiting time restarts at the answer, also for Cancel. For a prompt shown at
            // second 100 and answered at second 112, the next one is spaced from 112.
            self->_lastDisqualifyPrompt = Engine::Time::realtimeSinceStartupAsDouble();
            if (answer == PromptAnswer::Cancel) return;
            auto closing = MatchPrompts::KeepOpenUntilDone(answer, true, false);
            // The click itself does not end the match. The win is recorded from the callback of
            // the disqualify request, so the local result follows the server call.
            auto callbacks = std::make_shared<GUI::Callbacks<>>(GUI::Callbacks<>::Action([self, matchId] {
                if (self.alive()) self->HandleOpponentSurrender(matchId, Vexlings::Models::MatchStatus::Expired);
            }));
            // KeepOpenUntilDone may give no handler; when there is one, it is linked to the same
            // request so that the prompt hears of its outcome.
            if (closing) callbacks->LinkAdditionalHandler(closing);
            Utils::ExtensionMethods::CallAsync(
                std::make_shared<ApiProxy::RequestParameters>(ApiProxy::ApiConfig::Urls::Disqualify(), matchId, opponentId),
                callbacks);
    };
    MatchPrompts::Raise(std::move(prompt));
}

void Match::HandleDisqualifiedMessage(std::shared_ptr<IBinaryMessage> message, std::shared_ptr<GUI::Callbacks<void>> /*callbacks*/) {
    const auto loggedIn = ApiProxy::AuthenticationManager::LoggedInPlayer();
    // 0 stands for "nobody" on both sides of the comparison: no logged-in player here, and a
    // message of another type below. Two unknowns would compare equal as 0 and 0, which is why the
    // test also refuses a loggedInId of 0.
    const std::int32_t loggedInId = loggedIn ? loggedIn->Id() : 0;
    const auto* disqualifiedMessage = dynamic_cast<const Models::Proxy::BinaryMessages::DisqualifiedMessage*>(message.get());
    const std::int32_t disqualified = disqualifiedMessage != nullptr ? disqualifiedMessage->PlayerId : 0;
    if (disqualified != loggedInId || loggedInId == 0) {
        Engine::Debug::LogError(vx::Format("A disqualified message arrived, but it's meant for another player ({0}, local {1})",
                                           disqualified, loggedInId),
                                this);
        return;
    }
    // Set before the status, so whatever reacts to GameEnded already finds the flag.
    // HandleGameEnded returns early on it: no end report, no session counters and no GameEnded
    // event for a disqualified player.
    _disqualified = true;
    Status()->SetCurrent(MatchStatuses::GameEnded);
    const vx::ObjectRef<Match> self(this);
    MatchPromptRequest prompt;
    prompt.Prompt = MatchPrompt::Disqualified;
    // The answer is not looked at, since every way of closing this prompt leads to the main menu.
    prompt.OnAnswer = [self](PromptAnswer) {
        if (self.alive()) self->GoBackToMainMenu();
    };
    MatchPrompts::Raise(std::move(prompt));
}

// Shared by ReportTheEnd and ReportTutorialStep. While the match lives, success and failure both
// end in RewardsAvailable, so those waiting for it are not held up by a failed request.
std::shared_ptr<GUI::Callbacks<std::shared_ptr<Vexlings::Models::EndgameOutcome>>> Match::GetBackendReportingCallbacks() {
    using Outcome = std::shared_ptr<Vexlings::Models::EndgameOutcome>;
    const vx::ObjectRef<Match> self(this);
    return std::make_shared<GUI::Callbacks<Outcome>>(
        GUI::Callbacks<Outcome>::ResultAction([self](Outcome outcome) {
            // The reply may arrive after the match was left. In that case the whole outcome is
            // dropped, rewards included.
            if (!self.alive() || self->IsDestroyed()) return;
            if (outcome) {
                self->NeedsToAskForFortressRatings = outcome->AskForFortressRatings;
                if (outcome->NewRankedStatus)
                    if (auto player = ApiProxy::AuthenticationManager::LoggedInPlayer()) {
                        // The old rank must be saved before the next line overwrites it; in the
                        // reverse order RankedStatusBefore would equal the new rank.
                        self->RankedStatusBefore = player->CurrentRankedStatus;
                        player->CurrentRankedStatus = outcome->NewRankedStatus;
                    }
                // What the server granted for the match is the player's from now on.
                for (auto& reward : outcome->Rewards) {
                    // Each reward has its own try, so one that cannot be consumed is logged and
                    // those after it are still granted.
                    try {
                        ApiProxy::AuthenticationManager::ConsumeReward(&reward);
                    } catch (...) {
                        Engine::Debug::LogException(std::current_exception());
                    }
                }
                // Stored before RewardsAvailable is raised below, so its handlers can read them.
                // The list is the full one from the server, including a reward that failed to be
                // consumed above.
                self->MatchRewards = outcome->Rewards;
                self->RewardsPause = true;
            }
            RaiseIsolated(self->RewardsAvailable, self.get());
        }),
        GUI::Callbacks<Outcome>::FailureAction([self](std::string, std::exception_ptr error) {
            Engine::Debug::LogException(error);
            // The end-of-match banner waits for this event: it comes without rewards.
            if (self.alive()) RaiseIsolated(self->RewardsAvailable, self.get());
        }));
}

// Closes each tracked mission, collects its increase for the server report and adds the same
// increase to the logged-in player's local copy.
void Match::ReportMissionProgress(Opponent& local, Vexlings::Models::EndgameStatus& report) {
    if (!local.TrackedMissions) return;
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    std::vector<Vexlings::Models::MissionProgress> progress;
    // The index matters: slot i of the trackers is paired with slot i of the player's
    // ActiveMissions, so empty slots are skipped and not compacted.
    for (std::size_t i = 0; i < local.TrackedMissions->size(); ++i) {
        const vx::ObjectRef<Missions::MissionTracker>& tracker = (*local.TrackedMissions)[i];
        // A player with fewer missions than slots leaves slots empty: the others still count.
        if (!tracker.has_value() || !tracker->Mission) continue;
        try {
            // Comes before ProgressIncrease is read, so the tracker has dealt with the end of the
            // match first. If it throws, this mission gets no entry and the loop goes on.
            tracker->HandleEndgame();
            progress.emplace_back(tracker->Mission->Id(), tracker->ProgressIncrease());
            // The player may have fewer slots than there are trackers, hence the bounds test. With
            // a current amount of 4 and an increase of 3, the amount is set to 7 without waiting
            // for the server.
            if (player && i < player->ActiveMissions.size() && player->ActiveMissions[i])
                player->ActiveMissions[i]->SetCurrentAmount(player->ActiveMissions[i]->CurrentAmount() + tracker->ProgressIncrease());
        } catch (...) {
            Engine::Debug::LogException(std::current_exception(), this);
        }
    }
    report.MissionProgress = std::move(progress);
}

void Match::ReportTheEnd() {
    Vexlings::Models::EndgameStatus report;
    report.MatchId = MatchId();
    // 0 tells the server that there is no winning player to name.
    report.WinningPlayerId = _winner.alive() && _winner->PlayerInfo ? _winner->PlayerInfo->Id() : 0;
    report.TotalDamageInflicted = _totalDamage;
    // The report is made for the human side on this device. The left side is tried first; if it is
    // operated remotely or by the AI, the right one is taken.
    vx::ObjectRef<Opponent> local = LeftOpponent();
    if (!local->IsLocallyOperated || Utils::ExtensionMethods::IsAi(local->PlayerInfo.get())) local = RightOpponent();
    const int alive = local->AliveAnimalsCount();
    // The number of surviving animals is itself the enum value: 2 survivors give the CoinBoost of
    // value 2, while 0 or 4 survivors give NotAvailable.
    AvailableCoinBoost = alive >= 1 && alive <= 3 ? static_cast<Vexlings::Models::CoinBoost>(alive)
                                                  : Vexlings::Models::CoinBoost::NotAvailable;
    // Fills the report in place, so it has to run before the report is logged and then moved into
    // the request.
    ReportMissionProgress(*local, report);
    MatchLogger::Log("Reporting the end of the match: " + report.ToString());
    Utils::ExtensionMethods::CallAsync<std::shared_ptr<Vexlings::Models::EndgameOutcome>>(
        std::make_shared<ApiProxy::RequestParametersWithData>(ApiProxy::ApiConfig::Urls::MatchEnd(), std::move(report)),
        GetBackendReportingCallbacks());
}

void Match::ReportTutorialStep() {
    using Vexlings::Models::TutorialStep;
    const TutorialStep step = CurrentlyPlayedTutorialStep;
    MatchLogger::Log("Reporting the tutorial step " + ToString(step));
    Utils::ExtensionMethods::CallAsync<std::shared_ptr<Vexlings::Models::EndgameOutcome>>(
        std::make_shared<ApiProxy::RequestParameters>(ApiProxy::ApiConfig::Urls::TutorialStepCompleted(), step),
        GetBackendReportingCallbacks());
    // The step's hint is OR-ed in, so hints already recorded stay set.
    if (const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer())
        player->HintStatus = player->HintStatus | Vexlings::Models::Extensions::ExtensionMethods::ToHintCollection(step);
    Utils::AnalyticsExtensions::Log(Utils::VexlingsAnalyticsEvent::TutorialStepCompleted, static_cast<std::int32_t>(step));
    // SecondStep completes the tutorial, so finishing it logs two events: the step and the whole
    // tutorial.
    if (step == TutorialStep::SecondStep) Utils::AnalyticsExtensions::Log(Utils::VexlingsAnalyticsEvent::TutorialCompleted);
}

// The sole co_yield is the last statement, so the work runs through in one step. The reference is
// taken by value because the coroutine frame must own its copy.
Match::Sequence Match::HandleGameEnded(vx::ObjectRef<Match> self, Callbacks /*callbacks*/) {
    if (ExecutionFlow::IsChangingScene() || !self.alive()) co_return;
    Match& match = *self;
    if (match._disqualified) co_return;
    // An online match reports its end, a hotseat match reports only a tutorial step, and a plain
    // hotseat match reports neither. A failure is logged here so that the counters, the camera and
    // the GameEnded event still follow.
    try {
        if (!match._hotseat) match.ReportTheEnd();
        else if (match.CurrentlyPlayedTutorialStep != Vexlings::Models::TutorialStep::None) match.ReportTutorialStep();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), &match);
    }
    if (!ReplayManager::IsActive())
        Utils::Coroutines::RoutineScheduler::StartSequence(Utils::Coroutines::SchedulerSegment::FrameUpdate,
                                                           std::make_unique<Utils::Coroutines::StepSequence<bool>>(SendAnalytics(self)));
    // Replays and matches without a living winner leave the counters alone. After three wins in a
    // row a loss still adds to the matches played but puts the streak back to 0.
    if (!ReplayManager::IsActive() && match._winner.alive()) {
        SubsequentMatches().RegisterVictory(match._winner->PlayerInfo.get());
        ++MatchesPlayedInThisSession;
        if (Utils::ExtensionMethods::IsLoggedInUser(match._winner->PlayerInfo.get())) {
            ++MatchesWonInThisSession;
            ++CurrentWinningStreak;
        } else {
            CurrentWinningStreak = 0;
        }
    }
    // A match over before it was left goes on without its starring display.
    if (!ReplayManager::IsActive() && match._starringAnimation.alive()) {
        // The handler is removed before the display is closed, so closing it cannot lead back into
        // HandleLoadingEnded for a match that is over.
        if (IMatchLoader* loader = match.LoadingAnimation()) loader->LoadingEnded.Remove(VX_BIND(self.get(), &Match::HandleLoadingEnded));
        BattleDisplays::CloseStarringLoader(*match._starringAnimation);
        ExecutionFlow::SetTimeScale(INGAME_TIMESCALE);
    }
    match.FrameCameraTake(CameraTake::BothFortresses, 1.0f, EnqueueingMode::ClearAndReplace);
    Utils::AudioPlayer::FadeOutMusic(2.0f);
    match._isGameEnded = true;
    // GameEnded is raised 1.5 seconds later in unscaled time, so the delay is the same at any game
    // speed. The match may be gone by then, hence the test.
    Async::Call(1.5f, Async::Action([self] {
                    if (self.alive()) RaiseIsolated(self->GameEnded, self.get());
                }),
                Async::AsyncTimeMode::UnscaledTime, ExecutionCycle::Update);
    MatchLogger::Log(vx::Format("MATCH ENDED. Total damage: {0}", match._totalDamage));
    // Flushed after the closing line above, so that line is part of what is sent.
    if (auto logger = MatchLogger::Singleton()) logger->FlushMatchLogsToServer();
    co_yield true;
}

// Returns true when the replay restarts through ReplayMatch, and false when the scene stays. At
// turn 5, asking for turn 3 restarts, asking for 5 does nothing, and asking for 8 queues the
// attacks of turns 5, 6 and 7 and fast-forwards. With forceReload it restarts in all three cases.
bool Match::ShowReplay(std::int16_t turnNumber, const std::vector<std::shared_ptr<TurnDetails>>& turns, bool forceReload) {
    const auto record = MatchRecord();
    if (!record) throw vx::InvalidOperationException("There is no finished match to replay");
    // The turns name their sides, which live as long as the scene they were played in; once the
    // scene has been reloaded the record already holds their attacks.
    const bool sidesAlive = std::all_of(turns.begin(), turns.end(), [](const auto& turn) { return turn && turn->AttackingPlayer.alive(); });
    // Done before the turn is compared, so the record is refreshed even when no jump follows.
    if (sidesAlive) record->AttacksPerformed = GetAllPerformedAttacks(turns);
    const std::int16_t current = CurrentTurnNumber();
    if (turnNumber == current && !forceReload) return false;
    if (turnNumber < current || forceReload) {
        ApiProxy::MatchSetup::ReplayMatch(record, false);
        ExecutionFlow::ResumeTimeScale("REPLAY");
        return true;
    }
    std::vector<Operators::RecordedOperator*> recorded;
    for (const auto& side : Sides())
        if (auto* op = side.alive() ? dynamic_cast<Operators::RecordedOperator*>(side->Operator.get()) : nullptr) {
            // Emptied first, so attacks queued by an earlier jump are not played a second time.
            op->ClearAttacks();
            recorded.push_back(op);
        }
    for (const auto& attack : record->AttacksPerformed) {
        if (attack.Turn < current) continue;
        // Stopping at the first attack of the target turn relies on the record being in ascending
        // turn order.
        if (attack.Turn >= turnNumber) break;
        const vx::ObjectRef<Opponent> attacker = SideOfAttack(attack.AttackingPlayerId, attack.Turn);
        if (auto* op = dynamic_cast<Operators::RecordedOperator*>(attacker->Operator.get()))
            op->AddAttack(std::make_shared<Models::Attack>(attack));
    }
    // While this is false, Update does not let a press cancel the aiming, so taps during the
    // fast-forward have no effect there.
    _fullyInitialized = false;
    ExecutionFlow::SetTimeScale(MATCH_RESUMING_TIMESCALE);
    ExecutionFlow::ResumeTimeScale("REPLAY");
    if (IMatchLoader* loader = LoadingAnimation()) loader->SetLoadingPercent(current, turnNumber);
    // The side in turn is set going only now, because its queue had to be filled first.
    if (_playerInTurn.alive())
        if (auto* op = dynamic_cast<Operators::RecordedOperator*>(_playerInTurn->Operator.get())) op->PerformNextAction();
    return false;
}

} // namespace Vexlings::Game::Battlefield::Core
