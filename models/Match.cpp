/*
 * Builds the member table of a match on first use: the entity's members, then the rule modifiers.
 */
#include "models/Match.h"

#include "models/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& Match::Describe() {
    static const TypeDescriptor descriptor =
        TypeDescriptor::For<Match>("Match").Base<VexlingsEntity>().Field("RuleModifiers", &Match::RuleModifiers).Build();
    return descriptor;
}

} // namespace Vexlings::Models
