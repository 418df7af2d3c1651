/*
 * Chooses the kind of operator for a side and frames its turn start. StartTurn runs the derived
 * class's InternalStartTurn and then raises IsOperating.
 */
#include "battle/core/operators/BaseOperator.h"

#include "battle/core/Opponent.h"
#include "battle/core/ai/EasyAiPlayer.h"
#include "battle/core/operators/AiOperator.h"
#include "battle/core/operators/LocalOperator.h"
#include "battle/core/operators/RecordedOperator.h"
#include "battle/core/operators/RemoteOperator.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "lobby/MatchSetupPlayers.h"

#include "base/errors/Exception.h"

namespace Vexlings::Game::Battlefield::Core::Operators {

BaseOperator::BaseOperator(vx::ObjectRef<Opponent> controlledOpponent, std::int32_t matchId)
    : ControlledOpponent(std::move(controlledOpponent)), MatchId(matchId) {
    if (!ControlledOpponent) throw vx::ArgumentNullException("controlledOpponent");
}

// The order of the tests matters: a replay wins over everything, so even an AI side gets recorded
// attacks there, and the AI test comes before the local one because an AI side may be locally
// operated too.
std::shared_ptr<BaseOperator> BaseOperator::CreateNew(vx::ObjectRef<Opponent> opponent, std::int32_t matchId) {
    if (!opponent) throw vx::ArgumentNullException("opponent");
    if (ReplayManager::IsActive()) return std::make_shared<RecordedOperator>(opponent, matchId);
    if (opponent->PlayerInfo && Utils::ExtensionMethods::IsAi(opponent->PlayerInfo.get()))
        return std::make_shared<AiOperator>(opponent, std::make_shared<AI::EasyAiPlayer>(opponent), matchId);
    if (opponent->IsLocallyOperated) return std::make_shared<LocalOperator>(opponent, matchId);
    return std::make_shared<RemoteOperator>(opponent, matchId);
}

void BaseOperator::StartTurn() {
    InternalStartTurn();
    // Not reached when InternalStartTurn throws, as a recorded operator without attacks can, so
    // the flag then keeps its old value.
    IsOperating = true;
}

} // namespace Vexlings::Game::Battlefield::Core::Operators
