#pragma once
// A message that carries one id (a friend request's player, the match of a re-sync request).

#include "lobby/IBinaryMessage.h"

#include <cstdint>

namespace Vexlings::Models::Proxy::BinaryMessages {

class IdMessage final : public IBinaryMessage {
public:
    explicit IdMessage(BinaryMessageType type, std::int32_t id = 0) : _type(type), Id(id) {}

    BinaryMessageType MessageType() const override { return _type; }
    void Serialize(BinaryWriter& writer) const override;
    // "{type} (Id: {id})".
    std::string ToString() const override;

private:
    BinaryMessageType _type;

public:
    std::int32_t Id;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
