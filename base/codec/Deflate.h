#pragma once
// Raw DEFLATE streams (no zlib or gzip wrapper), the compression of the packed data formats.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vx {

std::vector<std::uint8_t> DeflateRaw(std::span<const std::uint8_t> data);

// IOException when the data is corrupt or truncated ("corrupt"), or would inflate beyond
// maxOutputSize bytes ("too large"), a guard against inflation bombs that each use sizes to what it
// can hold.
std::vector<std::uint8_t> InflateRaw(std::span<const std::uint8_t> data, std::size_t maxOutputSize);

} // namespace vx
