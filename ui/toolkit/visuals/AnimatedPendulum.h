#pragma once
// Swings its object about the depth axis between two angles, like a pendulum, each fixed step
// unless the game is paused: on the battle's clock while a battle runs, else on the real clock.

#include "engine/core/Component.h"

namespace Vexlings::Game::Battlefield {

class AnimatedPendulum : public Engine::ComponentBase<AnimatedPendulum> {
public:
    float MinAngle = -45.0f;
    float MaxAngle = 45.0f;
    // Seconds: the swing follows sin(time / Period), a full swing taking 2π × Period.
    float Period = 2.0f;
    float TimeOffset = 0.0f;

    void FixedUpdate() override;

private:
    float _clock = 0.0f;
};

} // namespace Vexlings::Game::Battlefield
