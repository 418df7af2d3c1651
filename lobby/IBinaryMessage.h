#pragma once
// A message of the binary frames exchanged with the game server, known by its type byte.

#include "lobby/BinaryMessageType.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

class IBinaryMessage {
public:
    virtual ~IBinaryMessage() = default;
    virtual BinaryMessageType MessageType() const = 0;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
