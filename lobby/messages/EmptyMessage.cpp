/*
 * Gives the bare type as text, since there is no body to show.
 */
#include "lobby/messages/EmptyMessage.h"

#include "base/text/Format.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

std::string EmptyMessage::ToString() const { return vx::Format("{0}", _type); }

} // namespace Vexlings::Models::Proxy::BinaryMessages
