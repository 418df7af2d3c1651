#pragma once
// A list of ids (the races that are free this week). Its body has no count: the ids run to the end
// of the frame, so it is always the last frame of a stream.

#include "lobby/codec/IBinaryMessage.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Vexlings::Models::Proxy::BinaryMessages {

class IdListMessage final : public virtual IBinaryMessage {
public:
    explicit IdListMessage(BinaryMessageType type) : _type(type) {}
    IdListMessage(BinaryMessageType type, std::vector<std::int32_t> ids) : _type(type), Ids(std::move(ids)) {}

    BinaryMessageType MessageType() const override { return _type; }
    // ArgumentNullException "Ids" without a list.
    void Serialize(BinaryWriter& writer) const override;
    // Ids until the end; a trailing part shorter than an id is the end-of-stream error.
    void Deserialize(BinaryReader& reader) override;
    // "{type} (Ids: 1|2|3)".
    std::string ToString() const override;

private:
    BinaryMessageType _type;

public:
    std::optional<std::vector<std::int32_t>> Ids;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
