#pragma once
// Raw DEFLATE streams (no zlib or gzip wrapper), the compression of the packed data formats.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vx {

std::vector<std::uint8_t> DeflateRaw(std::span<const std::uint8_t> data);

// IOException when the data is corrupt or truncated, or would inflate beyond maxOutputSize bytes
// (a guard against inflation bombs).
std::vector<std::uint8_t> InflateRaw(std::span<const std::uint8_t> data,
                                     std::size_t maxOutputSize = std::size_t{1} << 30);

} // namespace vx
