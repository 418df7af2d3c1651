/*
 * Carries one computer attack from the order to shoot through to the input. PerformAttack fixes
 * when the attack is due, makes a ShootMessage for the current turn and starts AttackRoutine. That
 * waits, lets the subclass's CalculateNextAttack fill the same shared message, and hands it to the
 * side only when the calculation yields true. The waits span frames, so the match or the side may
 * be gone by the time the routine goes on, and it checks for them again.
 */
#include "battle/core/ai/AiPlayer.h"

#include "battle/core/IMatch.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/fighters/Animal.h"
#include "lobby/MatchSetup.h"
#include "lobby/messages/ShootMessage.h"
#include "models/player/Player.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/routines/Async.h"
#include "runtime/routines/Coroutine.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::Core::AI {

using Models::Proxy::BinaryMessages::ShootMessage;
using Utils::Coroutines::NextStep;
using Utils::Coroutines::StepSequence;

AiPlayer::AiPlayer(vx::ObjectRef<Opponent> relatedOpponent) : AssociatedPlayer(std::move(relatedOpponent)) {
    if (!AssociatedPlayer) throw vx::ArgumentNullException("relatedOpponent");
}

std::vector<vx::ObjectRef<Animal>> AiPlayer::AvailableAnimals() const {
    std::vector<vx::ObjectRef<Animal>> animals;
    if (!AssociatedPlayer.alive()) return animals;
    for (const auto& [type, animal] : AssociatedPlayer->Animals)
        if (animal.alive() && !animal->IsDead()) animals.push_back(animal);
    return animals;
}

// The list is empty when the side, its match or the other side is missing, as well as when no
// enemy is left. AiRandom::Element throws on an empty list, so a subclass that draws from this one
// depends on a living enemy.
std::vector<vx::ObjectRef<Animal>> AiPlayer::AnimalsToKill() const {
    std::vector<vx::ObjectRef<Animal>> animals;
    const IMatch* match = AssociatedPlayer.alive() ? AssociatedPlayer->Match() : nullptr;
    if (match == nullptr) return animals;
    const auto other = match->GetOtherOpponent(AssociatedPlayer.get());
    if (!other.alive()) return animals;
    for (const auto& [type, animal] : other->Animals)
        if (animal.alive() && !animal->IsDead()) animals.push_back(animal);
    return animals;
}

void AiPlayer::PerformAttack(float secondsToWait, std::shared_ptr<GUI::Callbacks<bool>> callbacks) {
    // The floor of 0.01 turns a zero or negative wait into a moment just ahead of now.
    _timeForNextAttack = Engine::Time::time() + std::max(secondsToWait, 0.01f);
    const IMatch* match = AssociatedPlayer.alive() ? AssociatedPlayer->Match() : nullptr;
    const auto turn = match && match->CurrentTurn() ? match->CurrentTurn()->TurnNumber : std::int16_t{0};
    // The match id and the turn number fall back to 0 when there is none.
    auto message = std::make_shared<ShootMessage>(ApiProxy::MatchSetup::Id().value_or(0), turn);
    const std::string player = AssociatedPlayer->PlayerInfo ? AssociatedPlayer->PlayerInfo->Name().value_or(std::string()) : "";
    Engine::Debug::Log(vx::Format("[TURN FLOW - {0:00}] Shot calculated by AI. Player: {1}, notify server: {2}, next player: "
                                  "{3}, ID: {4}",
                                  turn, player, !message->AvoidNotifyingServer(), std::string(), message->ActionId()));
    // Capturing self keeps this object alive while the routine waits; shared_from_this needs the
    // object to be owned by a shared_ptr already.
    Utils::Coroutines::Async::Start(
        [self = shared_from_this(), message](std::shared_ptr<ShootMessage>, std::shared_ptr<GUI::Callbacks<bool>> handler) {
            return AttackRoutine(self, message, std::move(handler));
        },
        message, std::move(callbacks), Utils::Coroutines::SchedulerSegment::FrameUpdate);
}

// Static, with self as a parameter, because a coroutine keeps copies of its parameters in its own
// frame, while a lambda's captures go with the lambda.
StepSequence<bool> AiPlayer::AttackRoutine(std::shared_ptr<AiPlayer> self, std::shared_ptr<ShootMessage> message,
                                           std::shared_ptr<GUI::Callbacks<bool>> callbacks) {
    // Enabled is looked at once per real second, so switching it on can take up to a second to
    // show.
    while (!self->Enabled) {
        const float until = Engine::Time::realtimeSinceStartup() + 1.0f;
        while (Engine::Time::realtimeSinceStartup() < until) co_yield NextStep{};
    }
    if (self->_timeForNextAttack > 0.0f) {
        // What is left of the wait on the game clock becomes a deadline in real time: due at 12.5
        // with the clock at 11.0 gives 1.5 seconds. If the time already passed while the AI was
        // disabled, the loop ends at once.
        const float until = Engine::Time::realtimeSinceStartup() + (self->_timeForNextAttack - Engine::Time::time());
        while (Engine::Time::realtimeSinceStartup() < until) co_yield NextStep{};
    }
    if (!Match::IsCurrentlyInstanced() || !self->AssociatedPlayer.alive()) co_return;
    auto calculation = std::make_shared<Utils::Coroutines::Coroutine<std::shared_ptr<ShootMessage>, bool>>(
        Utils::Coroutines::CoroutineMethod<std::shared_ptr<ShootMessage>, bool>(
            [self](std::shared_ptr<ShootMessage> result, std::shared_ptr<GUI::Callbacks<bool>> handler) {
                return self->CalculateNextAttack(std::move(result), std::move(handler));
            }),
        std::make_shared<GUI::Callbacks<bool>>(), Utils::Coroutines::SchedulerSegment::FrameUpdate);
    calculation->Start(message);
    // The result may be read only after this yield, once the calculation has run and filled the
    // message.
    co_yield calculation;
    const bool shoot = calculation->Result();
    Engine::Debug::Log(vx::Format("AiPlayer just calculate his next move: {0}", shoot ? message->ToString() : std::string("skip")));
    if (shoot && self->AssociatedPlayer.alive()) self->AssociatedPlayer->NotifyInput(message);
    // True after a skip as well, so this result does not tell whether a shot was made.
    co_yield true;
}

} // namespace Vexlings::Game::Battlefield::Core::AI
