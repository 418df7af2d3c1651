#include "battle/core/FakeDebugMatch.h"

#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "lobby/codec/IPlayerInput.h"

#include "base/errors/Exception.h"

namespace Vexlings::Game::Battlefield::Core {

FakeDebugMatch::FakeDebugMatch(vx::ObjectRef<Opponent> leftOpponent, vx::ObjectRef<Opponent> rightOpponent, bool hotseat,
                               vx::ObjectRef<Opponent> opponentInTurn, std::int32_t matchId)
    : HotseatFlag(hotseat), MatchId(matchId) {
    if (!leftOpponent) throw vx::ArgumentNullException("leftOpponent");
    if (!rightOpponent) throw vx::ArgumentNullException("rightOpponent");
    if (!opponentInTurn) throw vx::ArgumentNullException("opponentInTurn");
    _opponents = {std::move(leftOpponent), std::move(rightOpponent)};
    _playerInTurn = std::move(opponentInTurn);
}

vx::ObjectRef<Opponent> FakeDebugMatch::GetOtherOpponent(const Opponent* selected) const {
    return selected == _opponents[0].get() ? _opponents[1] : _opponents[0];
}

std::shared_ptr<TurnDetails> FakeDebugMatch::CurrentTurn() const {
    return _playedTurns.empty() ? nullptr : _playedTurns.back();
}

void FakeDebugMatch::StartTurn() {
    // A turn is handed on the way the battle controller hands it: the side that played a consumed
    // turn gives way, one whose special move left it the turn plays again.
    if (!_playedTurns.empty() && (!_playedTurns.back()->ActionPerformed || _playedTurns.back()->Consumed))
        _playerInTurn = GetOtherOpponent(_playerInTurn.get());
    _playedTurns.push_back(std::make_shared<TurnDetails>(static_cast<std::int16_t>(_playedTurns.size() + 1), _playerInTurn,
                                                         GetOtherOpponent(_playerInTurn.get())));
}

void FakeDebugMatch::RegisterPerformedAction(std::shared_ptr<Models::Proxy::BinaryMessages::IPlayerInput> input,
                                             bool turnConsumed) {
    // The turn passes by Consumed as in the real match.
    if (const auto current = CurrentTurn()) {
        current->ActionPerformed = std::move(input);
        current->Consumed = turnConsumed;
    }
}

} // namespace Vexlings::Game::Battlefield::Core
