/*
 * Feeds stored attacks back to a side as if they were being played now. AddAttack files them by
 * turn number in an ordered map, so the first entry is the next one due. InternalStartTurn decides
 * whether that entry may play at once, and PerformNextAction drops elapsed entries, turns the due
 * one into a player input and hands it to the side. An entry leaves the map as it is played, so
 * the map's size is the number of attacks left.
 */
#include "battle/core/operators/RecordedOperator.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/MatchSetup.h"
#include "lobby/messages/SkipTurnMessage.h"
#include "models/match/Attack.h"
#include "models/player/Player.h"
#include "runtime/routines/Async.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "runtime/NumberExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"

namespace Vexlings::Game::Battlefield::Core::Operators {

namespace {

using Models::Proxy::BinaryMessages::BinaryMessagesExtensions;
using Models::Proxy::BinaryMessages::IPlayerInput;

std::string AttackText(const Models::Attack& attack) {
    return vx::Format("{0} (Turn: {1}, Player: {2}, Id: {3})", attack.Type, attack.Turn, attack.AttackingPlayerId, attack.Id());
}

// Gives an empty text for a side without player info or without a name, so the log and error
// messages can use it unchecked.
std::string PlayerName(const Opponent& side) {
    return side.PlayerInfo ? side.PlayerInfo->Name().value_or(std::string()) : std::string();
}

// The turn the side plays now: the battle's, or, for sides played by a debug match without a
// battle controller, that match's own.
int CurrentTurnOf(const Opponent& side) {
    // The side's own match is asked only while no battle match is instanced; if it has no current
    // turn either, the static turn number is the fallback.
    if (!Match::IsCurrentlyInstanced() && side.Match())
        if (const auto turn = side.Match()->CurrentTurn()) return turn->TurnNumber;
    return Match::CurrentTurnNumber();
}

} // namespace

void RecordedOperator::AddAttack(std::shared_ptr<Models::Attack> attack) {
    if (!attack) throw vx::ArgumentNullException("attack");
    // Read before the pointer is moved into the map below.
    const int turn = attack->Turn;
    if (const auto existing = _previousSessionAttacks.find(turn); existing != _previousSessionAttacks.end()) {
        Engine::Debug::LogWarning(vx::Format("Recorded attack cannot be added since there's another one already referring to "
                                             "the same turn number ({0}).\nExistent: {1}\nNew: {2}",
                                             turn, AttackText(*existing->second), AttackText(*attack)));
        return;
    }
    _previousSessionAttacks.emplace(turn, std::move(attack));
}

void RecordedOperator::InternalStartTurn() {
    if (!_previousSessionAttacks.empty()) {
        // Outside a replay nothing holds a resumed match back: it catches up turn after turn. The
        // replay viewer decides itself when the next stored action plays, except for skips.
        const bool mayProceed = !ReplayManager::IsActive();
        if (mayProceed || _previousSessionAttacks.begin()->second->Type == Models::AttackType::Skip) PerformNextAction();
        return;
    }
    // With nothing stored, this throws only if the side could still act: a side that is gone or
    // cannot move, or a game that has ended, passes quietly.
    if (ControlledOpponent.alive() && ControlledOpponent->CanMoveNow() &&
        !(Match::IsCurrentlyInstanced() && Match::Singleton()->IsGameEnded()))
        throw Exceptions::UnallowedOperationException(
            vx::Format("No attacks left for {0} ({1}) to resume for turn {2}", PlayerName(*ControlledOpponent),
                       ControlledOpponent->Side, Match::CurrentTurnNumber()),
            std::string("We're not able to fully restore previous attacks. Sorry :("));
}

void RecordedOperator::PerformNextAction() {
    if (!ControlledOpponent.alive() || vx::IsNullOrFakeNull(ControlledOpponent->gameObjectPtr())) return;
    const int current = CurrentTurnOf(*ControlledOpponent);
    // Entries for elapsed turns can no longer be played. With turns 3, 4 and 7 stored and turn 5
    // current, 3 and 4 are dropped and 7 becomes the first entry.
    while (!_previousSessionAttacks.empty() && _previousSessionAttacks.begin()->first < current) {
        const auto& attack = *_previousSessionAttacks.begin()->second;
        Engine::Debug::LogWarning(vx::Format("Skipping Recorded Operator's previous attack because its turn number is already "
                                             "elapsed (Current: {0} | Attack's: {1}).\nAttack: {2}",
                                             current, attack.Turn, AttackText(attack)));
        _previousSessionAttacks.erase(_previousSessionAttacks.begin());
    }
    // Also reached when the loop above has just dropped the last entry, so begin() is valid from
    // here on.
    if (_previousSessionAttacks.empty())
        throw vx::NullReferenceException(vx::Format("Recored operator ({0}) has already performed all its attacks (turn number: {1})",
                                                    PlayerName(*ControlledOpponent), current));
    std::shared_ptr<IPlayerInput> input;
    const auto first = _previousSessionAttacks.begin();
    // Copied now because the entry may be erased below, which ends the life of the iterator, while
    // the type is still needed for the delay test.
    const Models::AttackType type = first->second->Type;
    // The first entry lies ahead, so the current turn is filled with a skip and the entry stays
    // stored: with 7 stored at turn 5, a skip for turn 5 is issued and 7 waits for its own turn.
    if (first->first > current) {
        Engine::Debug::LogError(vx::Format("Assuming a missing 'Skip' action, since next recorded attack is for a subsequent "
                                           "turn (Current: {0} | Attack's: {1}).\nAttack: {2}",
                                           current, first->first, AttackText(*first->second)));
        input = std::make_shared<Models::Proxy::BinaryMessages::SkipTurnMessage>(ApiProxy::MatchSetup::Id().value_or(MatchId),
                                                                                 static_cast<std::int16_t>(current));
    } else {
        input = BinaryMessagesExtensions::ToPlayerInput(*first->second, MatchId);
        // Taken out before the side is notified, so whatever the input sets off already finds the
        // next entry in front.
        _previousSessionAttacks.erase(first);
    }
    Engine::Debug::Log(vx::Format("Reissuing {0} move: {1}", PlayerName(*ControlledOpponent), input->ToString()));
    // The delayed call captures this copy and the input, not the operator, so it does not depend
    // on the operator still existing when it runs; it checks again that the side is alive.
    const vx::ObjectRef<Opponent> side = ControlledOpponent;
    if (ReplayManager::IsActive() && type != Models::AttackType::Skip) {
        // One second of game time, counted in physics steps.
        Utils::Coroutines::Async::Call(
            1.0f, Utils::Coroutines::Async::Action([side, input] {
                if (side.alive()) side->NotifyInput(input);
            }),
            Utils::Coroutines::Async::AsyncTimeMode::ScaledFrames, Utils::ExecutionCycle::FixedUpdate);
        return;
    }
    side->NotifyInput(input);
}

} // namespace Vexlings::Game::Battlefield::Core::Operators
