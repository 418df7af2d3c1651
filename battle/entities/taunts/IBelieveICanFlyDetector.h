#pragma once
// An area high over the stage: an animal sent flying into it during a shot or its after-turn
// effects earns the other side a taunt, each animal once a turn, living or dead. Presentation only:
// it looks for the animals overlapping its box after each fixed step (a query, which leaves the
// physics world as it is; a trigger body of its own would change the order of the world's
// contacts) and changes nothing of the match.

#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Collider2DComponent;
}

namespace Vexlings::Game::Battlefield::Core {

class IBelieveICanFlyDetector final : public Engine::ComponentBase<IBelieveICanFlyDetector> {
public:
    // The box, centred on the object.
    Engine::Vector2 Size{60.0f, 4.0f};

    template <class V>
    static void Fields(V& v) {
        v.Value("Size", &IBelieveICanFlyDetector::Size);
        // A copy of a detector in play keeps what it has seen this turn.
        v.Kept("AlreadyTouchedThisTurn", &IBelieveICanFlyDetector::_alreadyTouchedThisTurn);
        v.Kept("LastTurnWithAnImpact", &IBelieveICanFlyDetector::_lastTurnWithAnImpact);
        v.KeptLink("Inside", &IBelieveICanFlyDetector::_inside);
    }

    void FixedUpdate() override;
    // A collider has come into the area.
    void OnAreaEntered(Engine::Collider2DComponent* other);

private:
    // The layers of the animals already credited in the turn.
    std::vector<int> _alreadyTouchedThisTurn;
    std::int16_t _lastTurnWithAnImpact = -1;
    // The colliders in the area at the last look (a handful at most).
    std::vector<const Engine::Collider2DComponent*> _inside;
};

} // namespace Vexlings::Game::Battlefield::Core
