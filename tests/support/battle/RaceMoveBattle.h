#pragma once
// A battle scene for the races' special moves: the left side (the move's owner) and the right side
// (the rival) with their fortresses, a flat static terrain whose top lies at the stage's terrain
// height (0) across 80 units, gravity on, the match log on and the match generator seeded with the
// match id 4242 and counted. Blocks of the rival's fortress are unit boxes of stone under the
// fortress's object.

#include "tests/support/battle/BattleBodies.h"
#include "tests/support/battle/MatchDraws.h"

#include "battle/core/Opponent.h"
#include "battle/entities/blocks/Fortress.h"
#include "models/staticdata/SpecialMove.h"

#include "engine/core/scene/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Vexlings::Game::Battlefield::Core {
class BaseSpecialMove;
} // namespace Vexlings::Game::Battlefield::Core
namespace Vexlings::Game::Utils {
class MatchLogger;
}

namespace Vexlings::Testing {

class RaceMoveBattleTest : public BattleBodiesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The left side's move of class T, bound to both sides and configured with `model`.
    template <class T>
    vx::ObjectRef<T> Move() {
        auto object = Engine::SceneObject::Create("SpecialMove");
        object->SetParent(side->gameObjectPtr(), false);
        auto move = object->template AddComponent<T>();
        Bind(*move);
        return move;
    }
    void Bind(Game::Battlefield::Core::BaseSpecialMove& move);
    // Charges the bar to `power` and activates the move; the world step of the activation.
    int Activate(Game::Battlefield::Core::BaseSpecialMove& move, float power);
    // A stone block of the rival's fortress standing on the terrain at x.
    vx::ObjectRef<Game::Battlefield::Core::DamageableEntity> RivalBlock(const std::string& name, float x, float y = 0.5f);
    // The match log's lines holding `text`.
    std::vector<std::string> LogLines(const std::string& text) const;

    Models::SpecialMove model;
    vx::ObjectRef<Game::Battlefield::Core::Opponent> rival;
    vx::ObjectRef<Game::Battlefield::Core::Fortress> rivalFortress;
    std::unique_ptr<MatchDraws> draws;
    std::shared_ptr<Game::Utils::MatchLogger> matchLog;
};

} // namespace Vexlings::Testing
