/*
 * Codes a list as bare consecutive ids; an empty list gives an empty body, while an absent one
 * cannot be written.
 */
#include "lobby/messages/IdListMessage.h"

#include "lobby/codec/BinaryReader.h"
#include "lobby/codec/BinaryWriter.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

void IdListMessage::Serialize(BinaryWriter& writer) const {
    if (!Ids) throw vx::ArgumentNullException("Ids");
    for (const std::int32_t id : *Ids) writer.Write(id);
}

void IdListMessage::Deserialize(BinaryReader& reader) {
    // Filled apart from the member, so a read that throws midway leaves the earlier Ids in place.
    std::vector<std::int32_t> ids;
    while (!reader.AtEnd()) ids.push_back(reader.ReadInt32());
    Ids = std::move(ids);
}

std::string IdListMessage::ToString() const {
    std::string joined;
    // An absent list prints like an empty one.
    if (Ids)
        for (std::size_t i = 0; i < Ids->size(); ++i) joined += (i == 0 ? "" : "|") + std::to_string((*Ids)[i]);
    return vx::Format("{0} (Ids: {1})", _type, joined);
}

} // namespace Vexlings::Models::Proxy::BinaryMessages
