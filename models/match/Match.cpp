#include "models/match/Match.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& Match::Describe() {
    static const TypeDescriptor descriptor =
        TypeDescriptor::For<Match>("Match").Base<VexlingsEntity>().Field("RuleModifiers", &Match::RuleModifiers).Build();
    return descriptor;
}

} // namespace Vexlings::Models
