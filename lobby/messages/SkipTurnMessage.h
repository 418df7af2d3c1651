#pragma once
// The player input of a turn given up without acting.

#include "lobby/messages/PlayerInputMessage.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

class SkipTurnMessage : public PlayerInputMessage {
public:
    SkipTurnMessage() : SkipTurnMessage(0, 0) {}
    SkipTurnMessage(std::int32_t matchId, std::int16_t turn)
        : PlayerInputMessage(BinaryMessageType::SkipTurn, matchId, turn) {}

protected:
    bool AreSpecificFieldsEqual(const IPlayerInput& /*other*/) const override { return true; }
    std::string AdditionalToStringDetails() const override { return "turn skipped"; }
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
