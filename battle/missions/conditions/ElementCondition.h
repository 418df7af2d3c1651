#pragma once
// Only damage of one element counts (fire, shocks, explosions, impacts or healing).

#include "battle/missions/MissionConditionInterfaces.h"
#include "battle/missions/MissionTrackingCondition.h"
#include "models/staticdata/DamageType.h"

namespace Vexlings::Game::Battlefield::Missions {

class ElementCondition final : public MissionTrackingCondition, public IDamageFilter {
public:
    Models::DamageType DamageType = Models::DamageType::Impact;

    void Initialize() override;
    void Filter(Core::TotalDamage& damage) const override;
};

} // namespace Vexlings::Game::Battlefield::Missions
