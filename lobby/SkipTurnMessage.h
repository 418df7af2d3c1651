#pragma once
// The player input of a turn given up without acting.

#include "lobby/IBinaryMessage.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

class SkipTurnMessage : public IBinaryMessage {
public:
    BinaryMessageType MessageType() const override { return BinaryMessageType::SkipTurn; }
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
