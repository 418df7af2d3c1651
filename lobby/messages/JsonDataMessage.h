#pragma once
// Data the server forwards as JSON, with an id that says what it is about.

#include "lobby/codec/IBinaryMessage.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Vexlings::Models::Proxy::BinaryMessages {

class JsonDataMessage final : public virtual IBinaryMessage {
public:
    explicit JsonDataMessage(BinaryMessageType type) : _type(type) {}

    BinaryMessageType MessageType() const override { return _type; }
    // The JSON text, then the id.
    void Serialize(BinaryWriter& writer) const override;
    void Deserialize(BinaryReader& reader) override;
    // "{type}".
    std::string ToString() const override;

private:
    BinaryMessageType _type;

public:
    // Absent until set; a message without it cannot be written.
    std::optional<std::string> JsonData;
    std::int32_t Id = 0;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
