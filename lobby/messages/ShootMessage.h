#pragma once
// The player input of a shot: which animal fired, at what angle (whole degrees) and power.

#include "lobby/messages/PlayerInputMessage.h"
#include "models/staticdata/AnimalType.h"

#include <cstdint>

namespace Vexlings::Models::Proxy::BinaryMessages {

class ShootMessage : public PlayerInputMessage {
public:
    Models::AnimalType ShootingAnimal{};
    std::int16_t Angle = 0;
    std::uint8_t Power = 0;

    ShootMessage() : ShootMessage(0, 0) {}
    ShootMessage(std::int32_t matchId, std::int16_t turn) : PlayerInputMessage(BinaryMessageType::Shoot, matchId, turn) {}

protected:
    bool AreSpecificFieldsEqual(const IPlayerInput& other) const override;
    std::string AdditionalToStringDetails() const override;
    void SerializeSpecificFields(BinaryWriter& writer) const override;
    void DeserializeSpecificFields(BinaryReader& reader) override;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
