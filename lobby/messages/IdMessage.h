#pragma once
// A message that carries one id (a friend request's player, the match of a re-sync request), and
// the base of the messages about a running match, whose id is the match's.

#include "lobby/codec/IBinaryMessage.h"

#include <cstdint>

namespace Vexlings::Models::Proxy::BinaryMessages {

class IdMessage : public virtual IBinaryMessage {
public:
    explicit IdMessage(BinaryMessageType type, std::int32_t id = 0) : _type(type), Id(id) {}

    BinaryMessageType MessageType() const override { return _type; }
    // The body is the id.
    void Serialize(BinaryWriter& writer) const override;
    void Deserialize(BinaryReader& reader) override;
    // "{type} (Id: {id})".
    std::string ToString() const override;

protected:
    BinaryMessageType _type;

public:
    std::int32_t Id;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
