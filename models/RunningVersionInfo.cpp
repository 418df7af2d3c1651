/*
 * Builds the member table of the build information. The struct has no base, so the table holds
 * just the release type and the update mode.
 */
#include "models/RunningVersionInfo.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& RunningVersionInfo::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<RunningVersionInfo>("RunningVersionInfo")
                                                 .Field("Type", &RunningVersionInfo::Type)
                                                 .Field("UpdateMode", &RunningVersionInfo::UpdateMode)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
