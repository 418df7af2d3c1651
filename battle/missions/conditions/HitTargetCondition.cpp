/*
 * Reads the mission's parameter as a set of target flags and wipes from a damage total each listed
 * kind outside that set.
 */
#include "battle/missions/conditions/HitTargetCondition.h"

#include "battle/entities/damage/TotalDamage.h"

#include "base/types/Enum.h"

#include <array>

namespace Vexlings::Game::Battlefield::Missions {

namespace {

constexpr std::array kExistingTargetTypes{Models::DamageTarget::Animal, Models::DamageTarget::Fortress};

} // namespace

void HitTargetCondition::Initialize() { Target = static_cast<Models::DamageTarget>(Parameter()); }

void HitTargetCondition::Filter(Core::TotalDamage& damage) const {
    // With Target set to Animal, only the Fortress part is reset.
    for (const Models::DamageTarget target : kExistingTargetTypes)
        if (!vx::HasFlag(Target, target)) damage.Reset(target);
}

} // namespace Vexlings::Game::Battlefield::Missions
