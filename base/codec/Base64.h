#pragma once
// Base64 with the standard alphabet and '=' padding, as the managed Convert class writes and reads it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

std::string Base64Encode(std::span<const std::uint8_t> data);
// White space (space, tab, CR, LF) is ignored; anything else that isn't well-formed Base64 throws
// FormatException.
std::vector<std::uint8_t> Base64Decode(std::string_view text);

} // namespace vx
