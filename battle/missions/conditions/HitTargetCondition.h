#pragma once
// Only damage to one kind of target counts: the animals, the fortress, or both.

#include "battle/missions/MissionConditionInterfaces.h"
#include "battle/missions/MissionTrackingCondition.h"
#include "models/staticdata/DamageTarget.h"

namespace Vexlings::Game::Battlefield::Missions {

class HitTargetCondition final : public MissionTrackingCondition, public IDamageFilter {
public:
    Models::DamageTarget Target = Models::DamageTarget::All;

    void Initialize() override;
    void Filter(Core::TotalDamage& damage) const override;
};

} // namespace Vexlings::Game::Battlefield::Missions
