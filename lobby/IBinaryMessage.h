#pragma once
// A message of the binary frames exchanged with the game server: one type byte, then the body the
// message class writes field by field.

#include "lobby/BinaryMessageType.h"

#include <cstdint>
#include <string>

namespace Vexlings::Models::Proxy::BinaryMessages {

class BinaryWriter;

class IBinaryMessage {
public:
    virtual ~IBinaryMessage() = default;
    virtual BinaryMessageType MessageType() const = 0;
    // Writes the body (the type byte is not part of it).
    virtual void Serialize(BinaryWriter& writer) const = 0;
    // One line for the logs.
    virtual std::string ToString() const = 0;
};

// A message that belongs to one match.
class IMatchRelatedMessage {
public:
    virtual ~IMatchRelatedMessage() = default;
    virtual std::int32_t MatchId() const = 0;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
