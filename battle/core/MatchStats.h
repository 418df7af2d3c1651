#pragma once
// Statistics of a match: the damage each special move did and the variable power it used.

#include <memory>
#include <vector>

namespace Vexlings::Models {
class SpecialMove;
}

namespace Vexlings::Game::Battlefield::Core {

class MatchStats {
public:
    struct SpecialMoveStats {
        std::shared_ptr<const Models::SpecialMove> SpecialMove;
        float DamageDone = 0.0f;
        float VariablePowerUsed = 0.0f;
    };

    std::vector<SpecialMoveStats> SpecialMoves;
};

} // namespace Vexlings::Game::Battlefield::Core
