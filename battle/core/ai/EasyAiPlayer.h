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
    // Added against a side whose chameleons are invisible.
    static constexpr float INVISIBLE_TARGET_HANDICAP = 0.1f;

    explicit EasyAiPlayer(vx::ObjectRef<Opponent> relatedOpponent);

    float Handicap = HIGHEST_HANDICAP;

    // HIGHEST_HANDICAP at level 0, LOWEST_HANDICAP from level 25 on, linear between.
    static float HandicapForLevel(float level);
    // The aimed shot with one random error of each range: the angle error first, then the power's.
    static void ApplyShot(Models::Proxy::BinaryMessages::ShootMessage& message, const AiCalculatedShot& shot,
                          const AiCalculatedHandicap& handicap);

protected:
    Utils::Coroutines::StepSequence<bool> CalculateNextAttack(std::shared_ptr<Models::Proxy::BinaryMessages::ShootMessage> result,
                                                              std::shared_ptr<GUI::Callbacks<bool>> callbacks) override;
};

} // namespace Vexlings::Game::Battlefield::Core::AI
