/*
 * Describes the JSON members of a rule record, its own between those of its two bases. RuleId is
 * computed from the id and is no field here.
 */
#include "models/staticdata/RuleModifier.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& RuleModifier::Describe() {
    static const TypeDescriptor descriptor =
        TypeDescriptor::For<RuleModifier>("RuleModifier")
            .Base<VexlingsEntity>()
            .Field("Description", &RuleModifier::Description)
            .Field("Value", &RuleModifier::Value)
            .Base<IVersioned>()
            .Build();
    return descriptor;
}

} // namespace Vexlings::Models
