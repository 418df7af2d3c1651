// Base64 decoding of any text; what decodes encodes back to the same bytes, and any bytes encode
// to a text that decodes to them.

#include "FuzzCheck.h"

#include "base/codec/Base64.h"
#include "base/errors/Exception.h"

#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const std::vector<std::uint8_t> decoded = vx::Base64Decode(text);
        VX_FUZZ_CHECK(decoded.size() <= size * 3 / 4);
        VX_FUZZ_CHECK(vx::Base64Decode(vx::Base64Encode(decoded)) == decoded);
    } catch (const vx::FormatException&) {
    }
    const std::vector<std::uint8_t> bytes(data, data + size);
    const std::string encoded = vx::Base64Encode(bytes);
    VX_FUZZ_CHECK(encoded.size() == (size + 2) / 3 * 4);
    VX_FUZZ_CHECK(vx::Base64Decode(encoded) == bytes);
    return 0;
}
