#pragma once
// What plays one side of a match: it decides what happens when the side's turn starts and whether
// the inputs the side performs are sent to the server. The side's input queue moves only while its
// operator is operating, from the start of the side's turn until the side has performed one input.

#include "base/types/ObjectRef.h"

#include <cstdint>
#include <memory>

namespace Vexlings::Game::Battlefield::Core {
class Opponent;
}

namespace Vexlings::Game::Battlefield::Core::Operators {

class BaseOperator {
public:
    virtual ~BaseOperator() = default;
    BaseOperator(const BaseOperator&) = delete;
    BaseOperator& operator=(const BaseOperator&) = delete;

    // The operator a side gets once the match is live: a recorded one in a replay, the AI for a
    // computer player, a local one for a side decided on this device, a remote one otherwise.
    // ArgumentNullException "opponent" for none.
    static std::shared_ptr<BaseOperator> CreateNew(vx::ObjectRef<Opponent> opponent, std::int32_t matchId);

    vx::ObjectRef<Opponent> ControlledOpponent;
    bool IsOperating = false;
    std::int32_t MatchId = 0;

    virtual bool PropagateActionsToServer() const { return false; }
    // The operator's own start, then IsOperating: an input it queues now waits for the flag.
    void StartTurn();

protected:
    // ArgumentNullException "controlledOpponent" for a missing side.
    BaseOperator(vx::ObjectRef<Opponent> controlledOpponent, std::int32_t matchId);
    virtual void InternalStartTurn() = 0;
};

} // namespace Vexlings::Game::Battlefield::Core::Operators
