/*
 * Starts an AI attack when the side's turn begins. The inherited StartTurn calls
 * InternalStartTurn, which works out a thinking delay and hands it to the AI together with a
 * callback object that logs failures and has no result action. The AI is checked once, at
 * construction, so the turn code uses it without a null test.
 */
#include "battle/core/operators/AiOperator.h"

#include "battle/core/Opponent.h"
#include "battle/core/ai/AiPlayer.h"
#include "models/player/Player.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/Callbacks.h"
#include "utils/extensions/RandomExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"

#include <array>

namespace Vexlings::Game::Battlefield::Core::Operators {

AiOperator::AiOperator(vx::ObjectRef<Opponent> controlledOpponent, std::shared_ptr<AI::AiPlayer> ai, std::int32_t matchId)
    : BaseOperator(std::move(controlledOpponent), matchId), _ai(std::move(ai)) {
    if (!_ai) throw vx::ArgumentNullException("ai");
}

bool AiOperator::PropagateActionsToServer() const { return ControlledOpponent.alive() && ControlledOpponent->IsLocallyOperated; }

void AiOperator::InternalStartTurn() {
    // A side that is gone or cannot move gets no attack at all.
    if (!ControlledOpponent.alive() || !ControlledOpponent->CanMoveNow()) return;
    float delay = TIME_TO_WAIT_THINKING;
    // The thinking delay is only looks: it comes from the local generator, never the match's.
    if (ControlledOpponent->PlayerInfo && ControlledOpponent->PlayerInfo->IsOnlineBot())
        delay = TIME_TO_WAIT_THINKING * static_cast<float>(Utils::ExtensionMethods::GetRandomElement(std::array<int, 3>{1, 2, 3}));
    // Scaled last, so both kinds of delay get it: a bot that draws 2 at time scale 2 passes 1.5 x
    // 2 x 2 = 6.
    delay *= Utils::ExecutionFlow::CurrentTimeScale();
    auto callbacks = std::make_shared<GUI::Callbacks<bool>>(
        GUI::Callbacks<bool>::ResultAction(), GUI::Callbacks<void>::FailureAction([](std::string message, std::exception_ptr error) {
            Engine::Debug::LogError(vx::Format("Error during Ai calculations: {0}\n{1}", message, vx::DescribeException(error)));
        }));
    _ai->PerformAttack(delay, std::move(callbacks));
}

} // namespace Vexlings::Game::Battlefield::Core::Operators
