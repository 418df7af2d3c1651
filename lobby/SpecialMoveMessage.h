#pragma once
// The player input of a turn spent on the side's special move.

#include "lobby/IBinaryMessage.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

class SpecialMoveMessage : public IBinaryMessage {
public:
    BinaryMessageType MessageType() const override { return BinaryMessageType::SpecialMove; }
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
