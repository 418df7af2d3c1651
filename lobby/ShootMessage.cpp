/*
 * Supplies the part of a player input that is specific to a shot: its comparison, its text and its
 * serialized fields.
 */
#include "lobby/ShootMessage.h"

#include "lobby/BinaryWriter.h"

#include "base/text/Format.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

bool ShootMessage::AreSpecificFieldsEqual(const IPlayerInput& other) const {
    // The cast gives null for an input of another type, which then compares as unequal instead of
    // being read as a shot.
    const auto* shot = dynamic_cast<const ShootMessage*>(&other);
    return shot != nullptr && shot->ShootingAnimal == ShootingAnimal && shot->Angle == Angle && shot->Power == Power;
}

std::string ShootMessage::AdditionalToStringDetails() const {
    return vx::Format("Vexling: {0}, Angle: {1}, Power: {2}", ShootingAnimal, Angle, Power);
}

void ShootMessage::SerializeSpecificFields(BinaryWriter& writer) const {
    writer.Write(static_cast<std::uint8_t>(ShootingAnimal));
    writer.Write(Angle);
    writer.Write(Power);
}

} // namespace Vexlings::Models::Proxy::BinaryMessages
