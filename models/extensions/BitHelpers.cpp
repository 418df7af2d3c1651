/*
 * Reverses and tests bits of a byte, and reads and writes 32-bit integers in big-endian order
 * whatever the byte order of the machine. ReadInt and WriteInt are inverses and share one range
 * check, made before any byte is touched.
 */
#include "models/extensions/BitHelpers.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"

namespace Vexlings::Models::Extensions::ExtensionMethods {

namespace {

// The sign test comes first because a negative index would turn into a huge unsigned one. In a
// buffer of 10 bytes, index 6 fits and 7 does not.
bool FitsInt(std::size_t length, int startingIndex) {
    return startingIndex >= 0 && static_cast<std::size_t>(startingIndex) + 4 <= length;
}

} // namespace

std::uint8_t ReverseBits(std::uint8_t b) {
    std::uint8_t reversed = 0;
    // Bit i moves to bit 7 - i: 0x16 (00010110) becomes 0x68 (01101000).
    for (int i = 0; i < 8; ++i)
        if (b & (1u << i)) reversed |= static_cast<std::uint8_t>(0x80u >> i);
    return reversed;
}

bool IsBitSet(std::uint8_t value, int bitNumber) {
    if (bitNumber < 0 || bitNumber > 7) throw vx::ArgumentOutOfRangeException("bitNumber", "bitNumber must be 0..7");
    return (value & (1u << bitNumber)) != 0;
}

std::int32_t ReadInt(std::span<const std::uint8_t> bytes, int startingIndex) {
    if (!FitsInt(bytes.size(), startingIndex))
        throw vx::IndexOutOfRangeException(vx::Format(
            "Unable to read an int at position {0} of this byte array, since its length is {1}", startingIndex, bytes.size()));
    const std::size_t i = static_cast<std::size_t>(startingIndex);
    // Each byte is widened to unsigned before the shift, so a first byte of 0x80 or more does not
    // run into the sign bit of an int. Bytes 00 00 01 02 give 258.
    const std::uint32_t bits = (std::uint32_t{bytes[i]} << 24) | (std::uint32_t{bytes[i + 1]} << 16) |
                               (std::uint32_t{bytes[i + 2]} << 8) | std::uint32_t{bytes[i + 3]};
    return static_cast<std::int32_t>(bits);
}

void WriteInt(std::span<std::uint8_t> bytes, std::int32_t value, int startingIndex) {
    if (!FitsInt(bytes.size(), startingIndex))
        throw vx::IndexOutOfRangeException(vx::Format(
            "Unable to write an int at position {0} of this byte array, since its length is {1}", startingIndex, bytes.size()));
    const std::size_t i = static_cast<std::size_t>(startingIndex);
    // Working on the unsigned bits makes negatives plain byte patterns: -2 is written as FF FF FF
    // FE.
    const auto bits = static_cast<std::uint32_t>(value);
    bytes[i] = static_cast<std::uint8_t>(bits >> 24);
    bytes[i + 1] = static_cast<std::uint8_t>(bits >> 16);
    bytes[i + 2] = static_cast<std::uint8_t>(bits >> 8);
    bytes[i + 3] = static_cast<std::uint8_t>(bits);
}

} // namespace Vexlings::Models::Extensions::ExtensionMethods
