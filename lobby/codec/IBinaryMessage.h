#pragma once
// A message of the binary frames exchanged with the game server: one type byte, then the body the
// message class writes field by field. The type byte chooses the class; the class reads its body.

#include "lobby/codec/BinaryMessageType.h"

#include <string>

namespace Vexlings::Models::Proxy::BinaryMessages {

class BinaryReader;
class BinaryWriter;

class IBinaryMessage {
public:
    virtual ~IBinaryMessage() = default;
    // The frame's first byte; never part of the body.
    virtual BinaryMessageType MessageType() const = 0;
    // Writes the body, field by field.
    virtual void Serialize(BinaryWriter& writer) const = 0;
    // Reads the body into a message whose class the type byte already chose.
    virtual void Deserialize(BinaryReader& reader) = 0;
    // One line for the logs.
    virtual std::string ToString() const = 0;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
