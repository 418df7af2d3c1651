/*
 * Gives an attack its one-line text and the field table through which generic code reads and fills
 * it by name.
 */
#include "models/match/Attack.h"

#include "base/text/Format.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

// Time is not part of the text. Placeholders are numbered by argument position, so a value
// inserted in the middle shifts the numbers after it.
std::string Attack::ToString() const {
    return vx::Format("{0} (Vexling: {1}, Angle: {2}, Power: {3}, Turn: {4}, Player: {5})", Type, ShootingAnimal, Angle,
                      Power, Turn, AttackingPlayerId);
}

const TypeDescriptor& Attack::Describe() {
    // Built on the first call and kept, so the returned reference stays valid. A new member needs
    // its own Field line to be described.
    static const TypeDescriptor descriptor = TypeDescriptor::For<Attack>("Attack")
                                                 .Base<VexlingsEntity>()
                                                 .Field("ShootingAnimal", &Attack::ShootingAnimal)
                                                 .Field("Angle", &Attack::Angle)
                                                 .Field("Power", &Attack::Power)
                                                 .Field("Time", &Attack::Time)
                                                 .Field("AttackingPlayerId", &Attack::AttackingPlayerId)
                                                 .Field("Type", &Attack::Type)
                                                 .Field("Turn", &Attack::Turn)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
