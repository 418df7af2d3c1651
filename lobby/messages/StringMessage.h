#pragma once
// A text from the server: the error it reports to this device.

#include "lobby/codec/IBinaryMessage.h"

#include <optional>
#include <string>

namespace Vexlings::Models::Proxy::BinaryMessages {

class StringMessage final : public virtual IBinaryMessage {
public:
    explicit StringMessage(BinaryMessageType type) : _type(type) {}
    StringMessage(BinaryMessageType type, std::string content) : _type(type), Content(std::move(content)) {}

    BinaryMessageType MessageType() const override { return _type; }
    void Serialize(BinaryWriter& writer) const override;
    void Deserialize(BinaryReader& reader) override;
    // "{type} ("{content}")".
    std::string ToString() const override;

private:
    BinaryMessageType _type;

public:
    // Absent until set; a message without it cannot be written.
    std::optional<std::string> Content;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
