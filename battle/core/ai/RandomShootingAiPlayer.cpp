#include "battle/core/ai/RandomShootingAiPlayer.h"

#include "battle/core/Opponent.h"
#include "battle/entities/fighters/Animal.h"
#include "lobby/messages/ShootMessage.h"
#include "runtime/callbacks/Callbacks.h"
#include "utils/extensions/RandomExtensions.h"

#include "engine/core/Random.h"

#include <cmath>

namespace Vexlings::Game::Battlefield::Core::AI {

RandomShootingAiPlayer::RandomShootingAiPlayer(vx::ObjectRef<Opponent> relatedOpponent) : AiPlayer(std::move(relatedOpponent)) {}

Utils::Coroutines::StepSequence<bool> RandomShootingAiPlayer::CalculateNextAttack(
    std::shared_ptr<Models::Proxy::BinaryMessages::ShootMessage> result, std::shared_ptr<GUI::Callbacks<bool>> /*callbacks*/) {
    result->Angle = static_cast<std::int16_t>(std::trunc(Engine::Random::Range(0.0f, 360.0f)));
    result->Power = static_cast<std::uint8_t>(Engine::Random::Range(128, 255));
    result->ShootingAnimal = Utils::ExtensionMethods::GetRandomElement(AvailableAnimals())->Type;
    co_yield true;
}

} // namespace Vexlings::Game::Battlefield::Core::AI
