/*
 * Describes the question for a turn's last attack in its JSON form, with a descriptor built once
 * on the first call.
 */
#include "models/match/MissingActionRequest.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& MissingActionRequest::Describe() {
    using R = MissingActionRequest;
    static const TypeDescriptor descriptor =
        TypeDescriptor::For<R>("MissingActionRequest").Field("MatchId", &R::MatchId).Field("Turn", &R::Turn).Build();
    return descriptor;
}

} // namespace Vexlings::Models
