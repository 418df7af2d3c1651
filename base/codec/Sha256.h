#pragma once
// SHA-256 digests, raw and as Base64 text (the form content checksums are compared in).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vx {

std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> data);
// The Base64 text of the digest of the text's UTF-8 bytes.
std::string Sha256Base64(std::string_view text);

} // namespace vx
