#include "battle/core/ai/LocalSideAutopilot.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/ai/EasyAiPlayer.h"
#include "battle/core/operators/LocalOperator.h"
#include "runtime/callbacks/Callbacks.h"

#include "base/text/Format.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"

#include <map>
#include <memory>

namespace Vexlings::Game::Battlefield::Core::AI {

namespace {

// A person's pause before a shot: long enough for the turn's start to be seen on the other device.
constexpr float kThinkingTime = 1.0f;

class Autopilot final : public Engine::ComponentBase<Autopilot> {
public:
    vx::ObjectRef<Match> Battle;
    // One calculator a side, made at its first turn.
    std::map<const Opponent*, std::shared_ptr<EasyAiPlayer>> Players;

    void TurnFramed() {
        if (!Battle.alive() || Battle->IsGameEnded()) return;
        const vx::ObjectRef<Opponent> side = Battle->PlayerInTurn();
        // Only a side whose inputs a person on this device would give: not the other device's, not
        // one the computer plays already, not a replay's.
        if (!side.alive() || !std::dynamic_pointer_cast<Operators::LocalOperator>(side->Operator) || !side->CanMoveNow()) return;
        // A turn whose input is already there (a resumed match playing its recorded attacks again)
        // is not played a second time.
        if (side->QueuedInputCount() > 0 || Battle->IsResimulatingAfterOutOfSync()) return;
        auto& player = Players[side.get()];
        if (!player) player = std::make_shared<EasyAiPlayer>(side);
        auto callbacks = std::make_shared<GUI::Callbacks<bool>>(
            GUI::Callbacks<bool>::ResultAction(), GUI::Callbacks<void>::FailureAction([](std::string message, std::exception_ptr error) {
                Engine::Debug::LogError(vx::Format("The computer could not play the local side: {0}\n{1}", message,
                                                   vx::DescribeException(error)));
            }));
        player->PerformAttack(kThinkingTime, std::move(callbacks));
    }
};

vx::ObjectRef<Autopilot>& Current() {
    static vx::ObjectRef<Autopilot> current;
    return current;
}

} // namespace

void LocalSideAutopilot::TakeControls(Match& match) {
    auto& current = Current();
    if (current.alive() && current->Battle.get() == &match) return;
    current = match.gameObjectPtr()->AddComponent<Autopilot>();
    current->Battle = vx::ObjectRef<Match>(&match);
    match.StartingTurnCameraFocused.Subscribe(VX_BIND(current.get(), &Autopilot::TurnFramed));
}

} // namespace Vexlings::Game::Battlefield::Core::AI
