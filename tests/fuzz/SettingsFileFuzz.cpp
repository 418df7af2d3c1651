// The reader of "key = value" settings files over any bytes: every key it gives is a trimmed,
// non-empty line part without '=', and the values read are exactly those of the lines it reports
// no problem for.

#include "FuzzCheck.h"

#include "base/io/KeyValueFile.h"
#include "base/text/InvariantText.h"
#include "base/text/Utf.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vx::KeyValueFile file = vx::ParseKeyValueFile(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& [key, value] : file.Values) {
        VX_FUZZ_CHECK(!key.empty() && vx::TrimWhiteSpace(key) == key && vx::TrimWhiteSpace(value) == value);
        VX_FUZZ_CHECK(key.find('=') == std::string_view::npos && key.find('\n') == std::string_view::npos);
        VX_FUZZ_CHECK(value.find('\n') == std::string_view::npos);
        VX_FUZZ_CHECK(vx::IsValidUtf8(key) && vx::IsValidUtf8(value));
    }
    // Written back as plain lines, the values read again the same, without problems. The blank first
    // line keeps a key that starts with a byte order mark from standing at the start of the file.
    std::string text = "\n";
    for (const auto& [key, value] : file.Values) text += key + " = " + value + "\n";
    const vx::KeyValueFile again = vx::ParseKeyValueFile(text);
    VX_FUZZ_CHECK(again.Values == file.Values && again.Problems.empty());
    return 0;
}
