#pragma once
// The player on this device: acts through the battle interface; the side's inputs go to the server.

#include "battle/core/operators/BaseOperator.h"

namespace Vexlings::Game::Battlefield::Core::Operators {

class LocalOperator final : public BaseOperator {
public:
    LocalOperator(vx::ObjectRef<Opponent> controlledOpponent, std::int32_t matchId)
        : BaseOperator(std::move(controlledOpponent), matchId) {}
    bool PropagateActionsToServer() const override { return true; }

protected:
    void InternalStartTurn() override {}
};

} // namespace Vexlings::Game::Battlefield::Core::Operators
