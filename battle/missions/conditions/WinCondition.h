#pragma once
// Counts a win: the mission holds at the end only when the logged-in player won, and then adds 1.

#include "battle/missions/MissionConditionInterfaces.h"
#include "battle/missions/MissionTrackingCondition.h"

namespace Vexlings::Game::Battlefield::Missions {

class WinCondition final : public MissionTrackingCondition, public IMatchPostcondition, public IEndgameHandler {
public:
    // False, without failing, while the match has no winner or no player is logged in.
    bool SatisfiesMatchPostconditions() const override;
    void HandleEndgame() override;
};

} // namespace Vexlings::Game::Battlefield::Missions
