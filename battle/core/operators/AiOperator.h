#pragma once
// An AI plays the side: at each turn start it computes an attack after a thinking delay. Its inputs
// are sent to the server only when the side is decided on this device (the online bot).

#include "battle/core/operators/BaseOperator.h"

#include <memory>

namespace Vexlings::Game::Battlefield::Core::AI {
class AiPlayer;
}

namespace Vexlings::Game::Battlefield::Core::Operators {

class AiOperator final : public BaseOperator {
public:
    static constexpr float TIME_TO_WAIT_THINKING = 1.5f;

    // ArgumentNullException "controlledOpponent", then "ai".
    AiOperator(vx::ObjectRef<Opponent> controlledOpponent, std::shared_ptr<AI::AiPlayer> ai, std::int32_t matchId);

    const std::shared_ptr<AI::AiPlayer>& Ai() const noexcept { return _ai; }
    bool PropagateActionsToServer() const override;

protected:
    void InternalStartTurn() override;

private:
    std::shared_ptr<AI::AiPlayer> _ai;
};

} // namespace Vexlings::Game::Battlefield::Core::Operators
