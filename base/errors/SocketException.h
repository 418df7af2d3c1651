#pragma once
// A connection-level failure of the network (refused, reset, host unreachable), raised by the
// network clients that talk to sockets directly; the error display never shows it as such.

#include "base/errors/Exception.h"

namespace vx {

VX_DECLARE_EXCEPTION(SocketException, Exception, "System.Net.Sockets.SocketException", "A socket operation failed.");

} // namespace vx
