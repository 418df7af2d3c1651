/*
 * Writes, reads and prints a message whose whole body is one text; the type comes from the
 * constructor and is not part of what Serialize writes.
 */
#include "lobby/messages/StringMessage.h"

#include "lobby/codec/BinaryReader.h"
#include "lobby/codec/BinaryWriter.h"

#include "base/text/Format.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

void StringMessage::Serialize(BinaryWriter& writer) const { writer.Write(Content); }

void StringMessage::Deserialize(BinaryReader& reader) { Content = reader.ReadString(); }

std::string StringMessage::ToString() const { return vx::Format("{0} (\"{1}\")", _type, Content.value_or("")); }

} // namespace Vexlings::Models::Proxy::BinaryMessages
