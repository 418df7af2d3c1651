#pragma once
// What the server says about the build this client runs: its release kind and whether it must be
// updated. Delivered with the logged-in player's profile.

#include "models/AppUpdateType.h"
#include "models/ReleaseType.h"

namespace Vexlings::Models {

class TypeDescriptor;

struct RunningVersionInfo {
    ReleaseType Type = ReleaseType::Unknown;
    AppUpdateType UpdateMode = AppUpdateType::NoNeedToUpdate;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
