/*
 * Turns bytes into Base64 text and back, six bits to a character. Encoding takes three bytes at a
 * time and pads the remainder. Decoding strips white space, checks length and padding, then
 * gathers digits in a bit accumulator that releases a byte whenever eight bits are there. Neither
 * direction keeps state between calls.
 */
#include "base/codec/Base64.h"

#include "base/errors/Exception.h"

namespace vx {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The ranges must mirror the order of kAlphabet; -1 marks any other character, '=' included.
int DigitValue(char c) noexcept {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

[[noreturn]] void ThrowInvalid() {
    throw FormatException("The input is not a valid Base-64 string as it contains a non-base 64 character, more "
                          "than two padding characters, or an illegal character among the padding characters.");
}

} // namespace

std::string Base64Encode(std::span<const std::uint8_t> data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Testing i + 2 rather than size() - 2 avoids unsigned wraparound for inputs under two bytes.
    for (; i + 2 < data.size(); i += 3) {
        std::uint32_t v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (std::size_t rest = data.size() - i; rest > 0) {
        // Missing bytes count as zero: 4D 61 gives 0x4D6100, digits 19, 22 and 4, hence "TWE=".
        std::uint32_t v = data[i] << 16;
        if (rest == 2) v |= data[i + 1] << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') digits += c;
    if (digits.size() % 4 != 0) ThrowInvalid();

    // Only trailing '=' count as padding; one further forward fails in DigitValue.
    std::size_t padding = 0;
    while (padding < digits.size() && digits[digits.size() - 1 - padding] == '=') ++padding;
    if (padding > 2) ThrowInvalid();

    std::vector<std::uint8_t> out;
    out.reserve(digits.size() / 4 * 3);
    const std::size_t count = digits.size() - padding;
    std::uint32_t accumulator = 0;
    int bits = 0;
    // For "QQ==" the digits 16 and 16 make 1040 in 12 bits; shifting by 4 yields 65, and the 4
    // bits left over are dropped.
    for (std::size_t i = 0; i < count; ++i) {
        int v = DigitValue(digits[i]);
        if (v < 0) ThrowInvalid();
        accumulator = (accumulator << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(accumulator >> bits));
            accumulator &= (1u << bits) - 1;
        }
    }
    return out;
}

} // namespace vx
