#pragma once
// The mission counts only turns in which the owner used its special move, and only when that move
// can hurt what the mission asks to hit. The after-turn effects never count.

#include "battle/missions/MissionConditionInterfaces.h"
#include "battle/missions/MissionTrackingCondition.h"

namespace Vexlings::Game::Battlefield::Missions {

class SpecialMoveCondition final : public MissionTrackingCondition, public ITurnCondition, public IMatchPrecondition {
public:
    bool ExcludeEndTurnEffects() const override { return true; }
    bool SatisfiesCurrentTurnConditions(const Core::TurnDetails& turn, Core::MatchStatuses matchStatus) const override;
    // The move of the owner's race can damage a target of the mission's HitTarget condition (any
    // target when it has none).
    bool SatisfiesMatchPreconditions() const override;
};

} // namespace Vexlings::Game::Battlefield::Missions
