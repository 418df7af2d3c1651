/*
 * Ties the text names of the boost tuning fields to the members that hold them, in one descriptor
 * built on the first call and reused afterwards.
 */
#include "utils/settings/GameplaySettings.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings {

const Models::TypeDescriptor& GameplaySettings::Describe() {
    using S = GameplaySettings;
    // Static, so the returned reference stays valid after the call.
    static const Models::TypeDescriptor descriptor = Models::TypeDescriptor::For<S>("GameplaySettings")
        .Field("ProjectileBoost_MinGap", &S::ProjectileBoost_MinGap)
        .Field("ProjectileBoost_MaxGap", &S::ProjectileBoost_MaxGap)
        .Field("ProjectileBoost_MaxMultiplier", &S::ProjectileBoost_MaxMultiplier)
        .Field("ProjectileBoost_IncrementSteps", &S::ProjectileBoost_IncrementSteps)
        .Build();
    return descriptor;
}

} // namespace Vexlings
