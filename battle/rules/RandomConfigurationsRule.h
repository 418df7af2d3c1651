#pragma once
// The rule of random picks: described by the name of the random mode the match uses.

#include "battle/rules/EnumModifierRule.h"

#include "models/match/RandomMode.h"

namespace Vexlings::Scripts::Battlefield::Rules {

// The inherited description names the mode the amount holds, "Normal" for 0 and "Mirrored" for 1.
class RandomConfigurationsRule final : public EnumModifierRule<Models::RandomMode> {};

} // namespace Vexlings::Scripts::Battlefield::Rules
