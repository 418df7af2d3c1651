#pragma once
// Counts the damage the owner's attacks deal to the other side, as the mission's other filters
// leave it, turn by turn.

#include "battle/missions/MissionConditionInterfaces.h"
#include "battle/missions/MissionTrackingCondition.h"

namespace Vexlings::Game::Battlefield::Missions {

class DamageCollectionCondition final : public MissionTrackingCondition,
                                        public ITurnCondition,
                                        public IDamageFilter,
                                        public IEndTurnHandler {
public:
    bool ExcludeEndTurnEffects() const override { return false; }
    // The owner attacks, in its shot or special move, or in the after-turn effects when the
    // mission counts them.
    bool SatisfiesCurrentTurnConditions(const Core::TurnDetails& turn, Core::MatchStatuses matchStatus) const override;
    // Damage the owner's side received does not count.
    void Filter(Core::TotalDamage& damage) const override;
    void HandleEndTurn() override;
};

} // namespace Vexlings::Game::Battlefield::Missions
