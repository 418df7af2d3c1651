/*
 * Describes the JSON members of a special move. The type has no base and no id of its own, as a
 * race's record holds it and lists it as one field.
 */
#include "models/staticdata/SpecialMove.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& SpecialMove::Describe() {
    // The strings are the member names in the data, underscores included, so renaming a C++ member
    // must leave its string alone to keep existing data readable.
    static const TypeDescriptor descriptor =
        TypeDescriptor::For<SpecialMove>("SpecialMove")
            .Field("Name", &SpecialMove::Name)
            .Field("Description", &SpecialMove::Description)
            .Field("MaxPower", &SpecialMove::MaxPower)
            .Field("PowerRequiredToActivate", &SpecialMove::PowerRequiredToActivate)
            .Field("AccumulatePowerDuringSpecialMove", &SpecialMove::AccumulatePowerDuringSpecialMove)
            .Field("ConsumeTurn", &SpecialMove::ConsumeTurn)
            .Field("PowerPerAction", &SpecialMove::PowerPerAction)
            .Field("CanDamage", &SpecialMove::CanDamage)
            .Field("GradualConsumption_ActivationCost", &SpecialMove::GradualConsumption_ActivationCost)
            .Field("GradualConsumption_AllowPowerChargeDuringConsumption",
                   &SpecialMove::GradualConsumption_AllowPowerChargeDuringConsumption)
            .Build();
    return descriptor;
}

} // namespace Vexlings::Models
