#pragma once
// The player input of a turn given up without acting.

#include "lobby/PlayerInputMessage.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

class SkipTurnMessage : public PlayerInputMessage {
public:
    SkipTurnMessage() = default;
    SkipTurnMessage(std::int32_t matchId, std::int16_t turn) : PlayerInputMessage(matchId, turn) {}

    BinaryMessageType MessageType() const override { return BinaryMessageType::SkipTurn; }

protected:
    bool AreSpecificFieldsEqual(const IPlayerInput& /*other*/) const override { return true; }
    std::string AdditionalToStringDetails() const override { return "turn skipped"; }
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
