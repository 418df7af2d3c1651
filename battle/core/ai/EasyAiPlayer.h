#pragma once
// The AI every computer side gets: the special move when it is ready (four times out of five),
// otherwise a parabolic shot at a random enemy animal, spoilt by random errors that shrink as the
// local player's level grows.

#include "battle/core/ai/AiPlayer.h"

namespace Vexlings::Game::Battlefield::Core::AI {

class EasyAiPlayer final : public AiPlayer {
public:
    static constexpr float HIGHEST_HANDICAP = 0.15f;
    static constexpr float LOWEST_HANDICAP = 0.01f;

    explicit EasyAiPlayer(vx::ObjectRef<Opponent> relatedOpponent);

    float Handicap = HIGHEST_HANDICAP;

protected:
    Utils::Coroutines::StepSequence<bool> CalculateNextAttack(std::shared_ptr<Models::Proxy::BinaryMessages::ShootMessage> result,
                                                              std::shared_ptr<GUI::Callbacks<bool>> callbacks) override;
};

} // namespace Vexlings::Game::Battlefield::Core::AI
