/*
 * Carries the JSON as plain text, neither parsed nor checked here, followed by the id.
 */
#include "lobby/messages/JsonDataMessage.h"

#include "lobby/codec/BinaryReader.h"
#include "lobby/codec/BinaryWriter.h"

#include "base/text/Format.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

void JsonDataMessage::Serialize(BinaryWriter& writer) const {
    writer.Write(JsonData);
    writer.Write(Id);
}

void JsonDataMessage::Deserialize(BinaryReader& reader) {
    JsonData = reader.ReadString();
    Id = reader.ReadInt32();
}

// The text leaves out both the JSON and the id.
std::string JsonDataMessage::ToString() const { return vx::Format("{0}", _type); }

} // namespace Vexlings::Models::Proxy::BinaryMessages
