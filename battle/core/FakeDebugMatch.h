#pragma once
// A match without a battle controller: two sides in a test scene play recorded actions turn after
// turn, the test calling StartTurn before each action it replays.

#include "battle/core/IMatch.h"
#include "models/match/MatchType.h"
#include "models/match/OpponentType.h"

#include "base/types/ObjectRef.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Vexlings::Game::Battlefield::Core {

class FakeDebugMatch final : public IMatch {
public:
    // ArgumentNullException for the first missing side: "leftOpponent", "rightOpponent", "opponentInTurn".
    FakeDebugMatch(vx::ObjectRef<Opponent> leftOpponent, vx::ObjectRef<Opponent> rightOpponent, bool hotseat,
                   vx::ObjectRef<Opponent> opponentInTurn, std::int32_t matchId);

    bool HotseatFlag = false;
    std::int32_t MatchId = 0;

    vx::ObjectRef<Opponent> GetOtherOpponent(const Opponent* selected) const override;
    bool Hotseat() const override { return HotseatFlag; }
    const std::vector<std::shared_ptr<TurnDetails>>& PlayedTurns() const override { return _playedTurns; }
    vx::ObjectRef<Opponent> PlayerInTurn() const override { return _playerInTurn; }
    void SetPlayerInTurn(vx::ObjectRef<Opponent> side) { _playerInTurn = std::move(side); }
    // The last played turn, or none.
    std::shared_ptr<TurnDetails> CurrentTurn() const override;
    Vexlings::Models::MatchType MatchType() const noexcept { return Vexlings::Models::MatchType::Debug; }
    Vexlings::Models::OpponentType OpponentType() const noexcept { return Vexlings::Models::OpponentType::DebuggingLocalAi; }

    // Passes the turn to the other side after the first turn and opens the next turn record.
    void StartTurn();
    void RegisterPerformedAction(std::shared_ptr<Models::Proxy::BinaryMessages::IPlayerInput> input,
                                 bool turnConsumed) override;
    void BasicSyncCheck(double /*physicsSyncCheck*/, int /*turnNumber*/) override {}
    // Nothing is simulated again and no damage total is compared here; the sides take turns as the
    // debug scene sets them.
    double TotalDamage() const override { return 0.0; }
    bool IsResimulatingAfterOutOfSync() const override { return false; }
    // A debug match never ends by itself, and an error of a side is the debugger's to see where it is thrown.
    bool IsGameEnded() const noexcept override { return false; }
    void NotifyBlockingError(std::exception_ptr /*e*/) override {}
    vx::ObjectRef<Opponent> CalculateNextPlayerAbleToOperate(
        const Opponent* /*lastPlayingOpponent*/, const Models::Proxy::BinaryMessages::IPlayerInput* /*lastInput*/) const override {
        return {};
    }

private:
    std::array<vx::ObjectRef<Opponent>, 2> _opponents;
    vx::ObjectRef<Opponent> _playerInTurn;
    std::vector<std::shared_ptr<TurnDetails>> _playedTurns;
};

} // namespace Vexlings::Game::Battlefield::Core
