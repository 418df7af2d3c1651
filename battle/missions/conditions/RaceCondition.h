#pragma once
// The mission progresses only in a match the owner plays with one race.

#include "battle/missions/MissionConditionInterfaces.h"
#include "battle/missions/MissionTrackingCondition.h"

namespace Vexlings::Game::Battlefield::Missions {

class RaceCondition final : public MissionTrackingCondition, public IMatchPrecondition {
public:
    bool SatisfiesMatchPreconditions() const override;
};

} // namespace Vexlings::Game::Battlefield::Missions
