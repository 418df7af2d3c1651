/*
 * Fills the shoot message with a random angle, power and fighter, without looking at any target,
 * and yields true once all three fields are set.
 */
#include "battle/core/ai/RandomShootingAiPlayer.h"

#include "battle/core/Opponent.h"
#include "battle/entities/fighters/Animal.h"
#include "lobby/messages/ShootMessage.h"
#include "runtime/callbacks/Callbacks.h"

#include "battle/core/ai/AiRandom.h"

#include <cmath>

namespace Vexlings::Game::Battlefield::Core::AI {

RandomShootingAiPlayer::RandomShootingAiPlayer(vx::ObjectRef<Opponent> relatedOpponent) : AiPlayer(std::move(relatedOpponent)) {}

Utils::Coroutines::StepSequence<bool> RandomShootingAiPlayer::CalculateNextAttack(
    std::shared_ptr<Models::Proxy::BinaryMessages::ShootMessage> result, std::shared_ptr<GUI::Callbacks<bool>> /*callbacks*/) {
    // Truncated to whole degrees, so a draw of 359.7 is stored as 359.
    result->Angle = static_cast<std::int16_t>(std::trunc(AiRandom::Range(0.0f, 360.0f)));
    // Drawn from the upper half of the byte's range, so no shot is weak.
    result->Power = static_cast<std::uint8_t>(AiRandom::Range(128, 255));
    result->ShootingAnimal = AiRandom::Element(AvailableAnimals())->Type;
    co_yield true;
}

} // namespace Vexlings::Game::Battlefield::Core::AI
