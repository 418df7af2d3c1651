#pragma once
// The player input of a turn spent on the side's special move.

#include "lobby/messages/PlayerInputMessage.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

class SpecialMoveMessage : public PlayerInputMessage {
public:
    SpecialMoveMessage() : SpecialMoveMessage(0, 0) {}
    SpecialMoveMessage(std::int32_t matchId, std::int16_t turn)
        : PlayerInputMessage(BinaryMessageType::SpecialMove, matchId, turn) {}

protected:
    bool AreSpecificFieldsEqual(const IPlayerInput& /*other*/) const override { return true; }
    std::string AdditionalToStringDetails() const override { return "special move used"; }
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
