/*
 * Uses one 32-bit id as the whole body; a derived message with more fields has to override both
 * codec methods and handle the id itself.
 */
#include "lobby/messages/IdMessage.h"

#include "lobby/codec/BinaryReader.h"
#include "lobby/codec/BinaryWriter.h"

#include "base/text/Format.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

void IdMessage::Serialize(BinaryWriter& writer) const { writer.Write(Id); }

void IdMessage::Deserialize(BinaryReader& reader) { Id = reader.ReadInt32(); }

std::string IdMessage::ToString() const { return vx::Format("{0} (Id: {1})", _type, Id); }

} // namespace Vexlings::Models::Proxy::BinaryMessages
