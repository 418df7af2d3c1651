// Raw DEFLATE decompression of any bytes, at the limit of blobs from the server: corrupt data and
// data beyond the limit fail with an IOException, and what inflates compresses and inflates back.

#include "FuzzCheck.h"

#include "base/codec/Deflate.h"
#include "base/errors/Exception.h"
#include "runtime/InflateLimits.h"

#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kLimit = Assets::Vexlings::Scripts::Utils::InflateLimits::ServerBlob;
    std::vector<std::uint8_t> inflated;
    try {
        inflated = vx::InflateRaw(std::span<const std::uint8_t>(data, size), kLimit);
    } catch (const vx::IOException&) {
        return 0;
    }
    VX_FUZZ_CHECK(inflated.size() <= kLimit);
    VX_FUZZ_CHECK(vx::InflateRaw(vx::DeflateRaw(inflated), inflated.size()) == inflated);
    return 0;
}
