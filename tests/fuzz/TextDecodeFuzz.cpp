// Text decoding of file contents (every byte order mark, or none) and the UTF conversions: the text
// is always well-formed UTF-8, and well-formed text survives every conversion unchanged.

#include "FuzzCheck.h"

#include "base/io/TextFile.h"
#include "base/text/Utf.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = vx::TextFile::DecodeText(std::span<const std::uint8_t>(data, size));
    VX_FUZZ_CHECK(vx::IsValidUtf8(text));
    // Written the way the game writes text files, it reads back unchanged; but for a text that starts
    // with U+0000, whose FF FE 00 00 reads as the mark of UTF-32LE, as the platform's readers take it.
    if (text.empty() || text.front() != '\0')
        VX_FUZZ_CHECK(vx::TextFile::DecodeText(vx::TextFile::EncodeUtf16Le(text, true)) == text);
    VX_FUZZ_CHECK(vx::Utf16ToUtf8(vx::Utf8ToUtf16(text)) == text);

    // The same bytes taken as UTF-8: the conversions repair what is ill-formed, once.
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    const std::string repaired = vx::Utf16ToUtf8(vx::Utf8ToUtf16(raw));
    VX_FUZZ_CHECK(vx::IsValidUtf8(repaired));
    VX_FUZZ_CHECK(vx::IsValidUtf8(raw) == (repaired == raw));
    for (std::size_t cut : {std::size_t{0}, size / 2, size}) {
        const std::string_view prefix = vx::Utf8Prefix(repaired, cut);
        VX_FUZZ_CHECK(prefix.size() <= cut && vx::IsValidUtf8(prefix));
    }
    return 0;
}
