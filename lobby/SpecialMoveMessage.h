#pragma once
// The player input of a turn spent on the side's special move.

#include "lobby/PlayerInputMessage.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

class SpecialMoveMessage : public PlayerInputMessage {
public:
    SpecialMoveMessage() = default;
    SpecialMoveMessage(std::int32_t matchId, std::int16_t turn) : PlayerInputMessage(matchId, turn) {}

    BinaryMessageType MessageType() const override { return BinaryMessageType::SpecialMove; }

protected:
    bool AreSpecificFieldsEqual(const IPlayerInput& /*other*/) const override { return true; }
    std::string AdditionalToStringDetails() const override { return "special move used"; }
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
