/*
 * Takes one damage type from the mission's parameter and clears the other listed types from the
 * damage tables it filters.
 */
#include "battle/missions/conditions/ElementCondition.h"

#include "battle/entities/damage/TotalDamage.h"

#include <array>

namespace Vexlings::Game::Battlefield::Missions {

namespace {

// Filter resets only types listed here, so one left out would stay in the table whatever element
// is chosen.
constexpr std::array kExistingDamageTypes{Models::DamageType::Fire, Models::DamageType::Electric, Models::DamageType::Explosion,
                                          Models::DamageType::Impact, Models::DamageType::Heal};

} // namespace

void ElementCondition::Initialize() { DamageType = static_cast<Models::DamageType>(Parameter()); }

void ElementCondition::Filter(Core::TotalDamage& damage) const {
    for (const Models::DamageType type : kExistingDamageTypes)
        if (type != DamageType) damage.Reset(type);
}

} // namespace Vexlings::Game::Battlefield::Missions
