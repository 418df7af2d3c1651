/*
 * Describes the server's end-of-match answer field by field, for generic reading and writing.
 */
#include "models/match/EndgameOutcome.h"

#include "models/json/TypeDescriptor.h"
#include "models/ranking/RankedStatus.h"

namespace Vexlings::Models {

const TypeDescriptor& EndgameOutcome::Describe() {
    using E = EndgameOutcome;
    // NewRankedStatus is a shared_ptr and may be null. The header merely forward-declares its
    // target, so the full type is included in this source file.
    static const TypeDescriptor descriptor = TypeDescriptor::For<E>("EndgameOutcome")
                                                 .Field("Rewards", &E::Rewards)
                                                 .Field("AskForFortressRatings", &E::AskForFortressRatings)
                                                 .Field("NewRankedStatus", &E::NewRankedStatus)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
