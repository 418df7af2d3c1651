#pragma once
// The player input of a shot: which animal fired, at what angle (whole degrees) and power.

#include <cstdint>

#include "lobby/IBinaryMessage.h"
#include "models/staticdata/AnimalType.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

class ShootMessage : public IBinaryMessage {
public:
    Models::AnimalType ShootingAnimal{};
    std::int16_t Angle = 0;
    std::uint8_t Power = 0;

    BinaryMessageType MessageType() const override { return BinaryMessageType::Shoot; }
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
