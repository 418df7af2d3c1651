#pragma once
// A race's special move as the static data describes it: its texts, its power bar and what it may
// damage. The battle's special-move classes read it.

#include <string>

#include "models/staticdata/DamageTarget.h"

namespace Vexlings::Models {

class TypeDescriptor;

class SpecialMove {
public:
    std::string Name;
    std::string Description;
    // Capacity of the special-move bar.
    float MaxPower = 0;
    // Charge needed before the move can be used.
    float PowerRequiredToActivate = 0;
    bool AccumulatePowerDuringSpecialMove = false;
    // Whether using the move ends the turn.
    bool ConsumeTurn = false;
    // Charge spent per action of a stepped or gradual move.
    float PowerPerAction = 0;
    DamageTarget CanDamage = DamageTarget::None;
    float GradualConsumption_ActivationCost = 0;
    bool GradualConsumption_AllowPowerChargeDuringConsumption = false;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
