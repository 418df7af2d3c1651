#pragma once
// The player on the other device: the side's inputs arrive through the lobby and are never sent back.

#include "battle/core/operators/BaseOperator.h"

namespace Vexlings::Game::Battlefield::Core::Operators {

class RemoteOperator final : public BaseOperator {
public:
    RemoteOperator(vx::ObjectRef<Opponent> controlledOpponent, std::int32_t matchId)
        : BaseOperator(std::move(controlledOpponent), matchId) {}

protected:
    void InternalStartTurn() override {}
};

} // namespace Vexlings::Game::Battlefield::Core::Operators
