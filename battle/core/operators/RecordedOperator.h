#pragma once
// Replays stored attacks: a resumed or re-simulated match catches up with the attacks already played,
// and a replay shows a finished match. Its inputs are never sent to the server.

#include "battle/core/operators/BaseOperator.h"

#include <map>
#include <memory>

namespace Vexlings::Models {
class Attack;
}

namespace Vexlings::Game::Battlefield::Core::Operators {

class RecordedOperator final : public BaseOperator {
public:
    RecordedOperator(vx::ObjectRef<Opponent> controlledOpponent, std::int32_t matchId)
        : BaseOperator(std::move(controlledOpponent), matchId) {}

    // ArgumentNullException "attack"; a second attack for one turn is refused with a warning.
    void AddAttack(std::shared_ptr<Models::Attack> attack);
    void ClearAttacks() { _previousSessionAttacks.clear(); }
    int AttacksLeft() const noexcept { return static_cast<int>(_previousSessionAttacks.size()); }
    // Hands the side the input of the next stored attack for the current turn.
    void PerformNextAction();

protected:
    void InternalStartTurn() override;

private:
    // By ascending turn number.
    std::map<int, std::shared_ptr<Models::Attack>> _previousSessionAttacks;
};

} // namespace Vexlings::Game::Battlefield::Core::Operators
