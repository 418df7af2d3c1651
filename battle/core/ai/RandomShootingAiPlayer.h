#pragma once
// An AI that shoots anywhere: a random angle and a strong random power from a random fighter. No
// operator makes it; it stirs a battlefield up when a match needs shots rather than aim.

#include "battle/core/ai/AiPlayer.h"

namespace Vexlings::Game::Battlefield::Core::AI {

class RandomShootingAiPlayer final : public AiPlayer {
public:
    explicit RandomShootingAiPlayer(vx::ObjectRef<Opponent> relatedOpponent);

protected:
    Utils::Coroutines::StepSequence<bool> CalculateNextAttack(std::shared_ptr<Models::Proxy::BinaryMessages::ShootMessage> result,
                                                              std::shared_ptr<GUI::Callbacks<bool>> callbacks) override;
};

} // namespace Vexlings::Game::Battlefield::Core::AI
