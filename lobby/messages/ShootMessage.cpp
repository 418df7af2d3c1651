/*
 * Adds the shot's animal, angle and power to what a player input compares, prints and sends.
 */
#include "lobby/messages/ShootMessage.h"

#include "lobby/codec/BinaryReader.h"
#include "lobby/codec/BinaryWriter.h"

#include "base/text/Format.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

// The cast gives null for an input of another kind, which therefore counts as different.
bool ShootMessage::AreSpecificFieldsEqual(const IPlayerInput& other) const {
    const auto* shot = dynamic_cast<const ShootMessage*>(&other);
    return shot != nullptr && shot->ShootingAnimal == ShootingAnimal && shot->Angle == Angle && shot->Power == Power;
}

std::string ShootMessage::AdditionalToStringDetails() const {
    return vx::Format("Vexling: {0}, Angle: {1}, Power: {2}", ShootingAnimal, Angle, Power);
}

// The animal goes out as one byte, so its enum value must fit in 0 to 255.
// DeserializeSpecificFields has to read the same fields in the same order and widths.
void ShootMessage::SerializeSpecificFields(BinaryWriter& writer) const {
    writer.Write(static_cast<std::uint8_t>(ShootingAnimal));
    writer.Write(Angle);
    writer.Write(Power);
}

void ShootMessage::DeserializeSpecificFields(BinaryReader& reader) {
    ShootingAnimal = static_cast<Models::AnimalType>(reader.ReadByte());
    Angle = reader.ReadInt16();
    Power = reader.ReadByte();
}

} // namespace Vexlings::Models::Proxy::BinaryMessages
