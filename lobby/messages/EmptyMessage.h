#pragma once
// A message that is only its type byte (a ping of the opponent, a maintenance check).

#include "lobby/codec/IBinaryMessage.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

class EmptyMessage final : public virtual IBinaryMessage {
public:
    explicit EmptyMessage(BinaryMessageType type) : _type(type) {}

    BinaryMessageType MessageType() const override { return _type; }
    void Serialize(BinaryWriter& /*writer*/) const override {}
    void Deserialize(BinaryReader& /*reader*/) override {}
    // "{type}".
    std::string ToString() const override;

private:
    BinaryMessageType _type;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
