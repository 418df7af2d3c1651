#pragma once
// Conversions between the program's UTF-8 text and UTF-16 code units (and UTF-32 code points) for
// the file formats that ask for them. Invalid input never fails: each ill-formed sequence becomes
// U+FFFD, as the managed decoders do.

#include <string>
#include <string_view>

namespace vx {

std::u16string Utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// Surrogates and values above U+10FFFF become U+FFFD.
std::string Utf32ToUtf8(std::u32string_view text);
// Each ill-formed sequence becomes U+FFFD.
std::u32string Utf8ToUtf32(std::string_view text);
// Appends one code point as UTF-8 (U+FFFD for surrogates and values above U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);
// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool IsValidUtf8(std::string_view text) noexcept;
// The longest start of `text` of at most `maxBytes` bytes that never cuts a UTF-8 sequence in two,
// for excerpts of outside text in messages and logs.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) noexcept;

} // namespace vx
