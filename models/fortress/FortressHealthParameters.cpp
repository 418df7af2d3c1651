/*
 * Packs a mission condition's threshold, objective and target into the decimal digits of one
 * number and unpacks them again.
 */
#include "models/fortress/FortressHealthParameters.h"

namespace Vexlings::Models {

FortressHealthParameters FortressHealthParameters::Deserialize(std::int32_t storedValue) {
    return FortressHealthParameters(storedValue % 100, static_cast<DamageObjective>((storedValue / 100) % 2),
                                    static_cast<TargetFortress>((storedValue / 1000) % 2));
}

std::int32_t FortressHealthParameters::Serialize() const noexcept {
    // Threshold must stay within 0 to 99 to survive the round trip: 100 would read back as 0 with
    // MoreThan.
    return Threshold + static_cast<std::int32_t>(Objective) * 100 + static_cast<std::int32_t>(Target) * 1000;
}

} // namespace Vexlings::Models
