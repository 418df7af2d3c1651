/*
 * Converts 128-bit identifiers between text, the managed byte order and an array kept in text
 * order, and makes random ones. Parse and TryParse both go through ParseText, which picks the form
 * by length and leaves the digits to ReadDigits. The byte-array constructor and ToByteArray share
 * SwapGroups, which is its own inverse, so a round trip gives the same bytes back. Only NewGuid
 * has mutable shared state, a generator behind a mutex.
 */
#include "base/types/Guid.h"

#include <mutex>
#include <random>

#include "base/errors/Exception.h"
#include "base/text/InvariantText.h"

namespace vx {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads 32 hex digits, with dashes after digits 8, 12, 16 and 20 when `dashes`.
bool ReadDigits(std::string_view text, bool dashes, std::array<std::uint8_t, 16>& bytes) {
    // The exact length keeps every text[pos++] below in range: 32 digits, plus 4 dashes for 36.
    if (text.size() != (dashes ? 36u : 32u)) return false;
    std::size_t pos = 0;
    for (int i = 0; i < 32; ++i) {
        if (dashes && (i == 8 || i == 12 || i == 16 || i == 20)) {
            if (text[pos++] != '-') return false;
        }
        int v = HexValue(text[pos++]);
        if (v < 0) return false;
        // The first digit of a pair overwrites the byte and the second fills its low half: "a7"
        // gives 0xA0, then 0xA7. A bad character later on leaves the earlier bytes written.
        if (i % 2 == 0) bytes[i / 2] = static_cast<std::uint8_t>(v << 4);
        else bytes[i / 2] |= static_cast<std::uint8_t>(v);
    }
    return true;
}

bool ParseText(std::string_view text, std::array<std::uint8_t, 16>& bytes) {
    text = TrimWhiteSpace(text);
    if (text.size() == 32) return ReadDigits(text, false, bytes);
    if (text.size() == 36) return ReadDigits(text, true, bytes);
    if (text.size() == 38 && ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')')))
        return ReadDigits(text.substr(1, 36), true, bytes);
    return false;
}

// Swaps between the text order and the managed byte order (first three groups little-endian).
std::array<std::uint8_t, 16> SwapGroups(const std::array<std::uint8_t, 16>& b) {
    return {b[3], b[2], b[1], b[0], b[5], b[4], b[7], b[6], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]};
}

} // namespace

Guid::Guid(const std::array<std::uint8_t, 16>& managedBytes) noexcept : _bytes(SwapGroups(managedBytes)) {}

Guid Guid::NewGuid() {
    static std::mutex mutex;
    static std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    std::uint64_t a, b;
    {
        // Each draw changes the generator's state, so threads take turns; the rest works on
        // locals.
        std::lock_guard lock(mutex);
        a = generator();
        b = generator();
    }
    Guid g;
    for (int i = 0; i < 8; ++i) {
        g._bytes[i] = static_cast<std::uint8_t>(a >> (8 * i));
        g._bytes[8 + i] = static_cast<std::uint8_t>(b >> (8 * i));
    }
    // 0xAB becomes 0x4B, so the third group of the text starts with 4.
    g._bytes[6] = static_cast<std::uint8_t>((g._bytes[6] & 0x0F) | 0x40); // version 4
    // The top two bits become 10 (0xFF gives 0xBF), so the fourth group starts with 8, 9, a or b.
    g._bytes[8] = static_cast<std::uint8_t>((g._bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return g;
}

Guid Guid::Parse(std::string_view text) {
    Guid g;
    if (!ParseText(text, g._bytes))
        throw FormatException("Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx).");
    return g;
}

bool Guid::TryParse(std::string_view text, Guid& result) noexcept {
    // Parsed into a local, so `result` keeps its old value when the text is rejected halfway.
    std::array<std::uint8_t, 16> bytes{};
    if (!ParseText(text, bytes)) return false;
    result._bytes = bytes;
    return true;
}

std::string Guid::ToString(std::string_view format) const {
    // A format longer than one character becomes '\0', which no case matches, so it throws.
    char kind = format.empty() ? 'D' : format.size() == 1 ? format[0] : '\0';
    bool dashes = true;
    char open = 0, close = 0;
    switch (kind) {
    case 'D': case 'd': break;
    case 'N': case 'n': dashes = false; break;
    case 'B': case 'b': open = '{'; close = '}'; break;
    case 'P': case 'p': open = '('; close = ')'; break;
    default:
        throw FormatException("Format string can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\", \"b\", \"X\" or \"x\".");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(38);
    if (open) out += open;
    for (int i = 0; i < 16; ++i) {
        // Counted in bytes here, not digits: byte 4 starts at digit 8.
        if (dashes && (i == 4 || i == 6 || i == 8 || i == 10)) out += '-';
        out += kHex[_bytes[i] >> 4];
        out += kHex[_bytes[i] & 0xF];
    }
    if (close) out += close;
    return out;
}

std::array<std::uint8_t, 16> Guid::ToByteArray() const noexcept { return SwapGroups(_bytes); }

std::size_t Guid::Hash() const noexcept {
    std::uint64_t h = 1469598103934665603ULL;
    for (std::uint8_t b : _bytes) h = (h ^ b) * 1099511628211ULL;
    return static_cast<std::size_t>(h);
}

} // namespace vx
