#pragma once
// Dates in the form HTTP headers write them (RFC 1123: "Sun, 06 Nov 1994 08:49:37 GMT"), read and
// written without the process's locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vexlings::DevServer {

// Seconds since the Unix epoch, UTC.
std::string FormatHttpDate(std::int64_t epochSeconds);
std::optional<std::int64_t> ParseHttpDate(std::string_view text);

} // namespace Vexlings::DevServer
