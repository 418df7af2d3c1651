/*
 * Converts text between UTF-8, UTF-16 and UTF-32, checks UTF-8 and shortens it without splitting a
 * character. Reading UTF-8 goes through one decoder that moves the caller's index forward, and
 * writing it goes through AppendUtf8. Malformed input does not stop a conversion: both directions
 * put U+FFFD in its place and carry on.
 */
#include "base/text/Utf.h"

namespace vx {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c) noexcept { return c >= 0xD800 && c <= 0xDFFF; }

// Decodes one code point at text[i], advancing i; an ill-formed sequence yields U+FFFD and advances
// over its maximal valid prefix (at least one byte), so a following valid character survives.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) noexcept {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // The caller must ensure i < text.size(); the loops below test this before each call.
    unsigned char b0 = byte(i++);
    if (b0 < 0x80) return b0;
    int length;
    char32_t cp;
    // Allowed range of the next byte. Some lead bytes narrow it for the second byte only, which is
    // why the loop resets it after each accepted byte.
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // encode a surrogate.
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        // The same idea for four bytes: F0 needs at least 90 to reach U+10000, and F4 may not pass
        // 8F, which ends at U+10FFFF.
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        if (i >= text.size()) return kReplacement;
        unsigned char b = byte(i);
        // Returns before consuming the offending byte, so E2 82 41 yields U+FFFD and then "A".
        if (b < low || b > high) return kReplacement;
        low = 0x80;
        high = 0xBF;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

} // namespace

void AppendUtf8(std::string& out, char32_t c) {
    // Keeps the output well-formed whatever the caller passes, which Utf16ToUtf8 relies on for
    // unpaired surrogates.
    if (IsSurrogate(c) || c > 0x10FFFF) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u32string Utf8ToUtf32(std::string_view text) {
    std::u32string out;
    // An upper bound, since each decoded character uses up at least one byte.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out += DecodeUtf8(text, i);
    return out;
}

bool IsValidUtf8(std::string_view text) noexcept {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        // U+FFFD stands for an ill-formed sequence unless it is the character itself, EF BF BD.
        if (DecodeUtf8(text, i) == kReplacement && text.substr(start, i - start) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) noexcept {
    if (text.size() <= maxBytes) return text;
    std::size_t end = maxBytes;
    // A character has at most three continuation bytes; a longer run is ill-formed and cut anywhere.
    const auto isContinuation = [&](std::size_t i) { return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; };
    // Here end indexes the first byte to be dropped, so a continuation byte there means the cut
    // falls inside a character. With 61 E2 82 AC and a limit of 3, end moves from 3 to 1 and only
    // "a" remains.
    for (int back = 0; back < 3 && end > 0 && isContinuation(end); ++back) --end;
    if (end > 0 && isContinuation(end)) end = maxBytes;
    return text.substr(0, end);
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = DecodeUtf8(text, i);
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // U+1F600 leaves 0xF600, whose upper and lower ten bits give D83D and DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Joins a high surrogate only with a low one right after it; any other surrogate passes on
        // alone and is written as U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string Utf32ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

} // namespace vx
