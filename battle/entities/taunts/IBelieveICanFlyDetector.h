#pragma once
// A trigger area high over the stage: an animal sent flying into it during a shot or its after-turn
// effects earns the other side a taunt, each animal once a turn, living or dead. Presentation only:
// it reads the match and changes nothing of it.

#include "engine/core/Component.h"
#include "engine/physics/IPhysicsMessageReceiver.h"

#include <cstdint>
#include <vector>

namespace Vexlings::Game::Battlefield::Core {

class IBelieveICanFlyDetector final : public Engine::ComponentBase<IBelieveICanFlyDetector>, public Engine::IPhysicsMessageReceiver {
public:
    void OnTriggerEnter2D(Engine::Collider2DComponent* other) override;

private:
    // The layers of the animals already credited in the turn.
    std::vector<int> _alreadyTouchedThisTurn;
    std::int16_t _lastTurnWithAnImpact = -1;
};

} // namespace Vexlings::Game::Battlefield::Core
