/*
 * Decodes fields from either a byte span or a stream, with one position counter for both. Nearly
 * every read goes through ReadExactly, which compares the request with Remaining first and throws
 * EndOfStreamException when the source falls short. For a stream that cannot seek the remaining
 * length is unknown, and a shortfall shows only after the read.
 */
#include "lobby/codec/BinaryReader.h"

#include "base/text/Format.h"
#include "base/time/DateTime.h"

#include <bit>
#include <cstring>
#include <istream>

namespace Vexlings::Models::Proxy::BinaryMessages {

namespace {

constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
constexpr std::uint64_t kLocalMask = 0x8000'0000'0000'0000ULL;
constexpr std::uint64_t kUtcMask = 0x4000'0000'0000'0000ULL;

} // namespace

BinaryReader::BinaryReader(std::istream& stream) : _stream(&stream) {
    // Without a position the length stays unset, and Remaining answers with none.
    const std::istream::pos_type start = stream.tellg();
    if (start == std::istream::pos_type(-1)) return;
    stream.seekg(0, std::ios::end);
    const std::istream::pos_type end = stream.tellg();
    stream.seekg(start);
    // Counted from the starting position, as _position starts at 0 there: a start of 10 and an end
    // of 50 give 40.
    if (end != std::istream::pos_type(-1) && end >= start) _streamLength = static_cast<std::size_t>(end - start);
}

std::optional<std::size_t> BinaryReader::Remaining() const noexcept {
    if (_stream == nullptr) return _bytes.size() - _position;
    if (!_streamLength) return std::nullopt;
    return *_streamLength - _position;
}

bool BinaryReader::AtEnd() {
    if (const auto left = Remaining()) return *left == 0;
    // With no known length only a look at the next byte can tell; peek does not consume it.
    return _stream->peek() == std::istream::traits_type::eof();
}

void BinaryReader::ReadExactly(std::uint8_t* destination, std::size_t count) {
    if (count == 0) return;
    if (const auto left = Remaining(); left && *left < count) {
        // What is there is consumed, as a stream read that came up short would.
        _position += *left;
        if (_stream != nullptr) _stream->seekg(static_cast<std::streamoff>(*left), std::ios::cur);
        throw EndOfStreamException();
    }
    if (_stream == nullptr) {
        std::memcpy(destination, _bytes.data() + _position, count);
        _position += count;
        return;
    }
    _stream->read(reinterpret_cast<char*>(destination), static_cast<std::streamsize>(count));
    // Only the bytes that really arrived count towards the position.
    const auto got = static_cast<std::size_t>(_stream->gcount());
    _position += got;
    if (got != count) throw EndOfStreamException();
}

float BinaryReader::ReadSingle() { return std::bit_cast<float>(static_cast<std::uint32_t>(ReadLittleEndian(4))); }

double BinaryReader::ReadDouble() { return std::bit_cast<double>(ReadLittleEndian(8)); }

std::string BinaryReader::ReadString() {
    // The length: 7 bits a byte, least significant first, at most five bytes for 32 bits.
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t part = ReadByte();
        // The fifth byte has room for the top four bits only. The test also rejects a set
        // continuation bit, so the loop cannot go past five bytes.
        if (shift == 28 && part > 0x0F)
            throw vx::FormatException("Too many bytes in what should have been a 7 bit encoded Int32.");
        // The bytes AC 02 give 0x2C, then 2 shifted by 7: 44 + 256 = 300.
        length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
        if ((part & 0x80) == 0) break;
    }
    if (static_cast<std::int32_t>(length) < 0)
        throw vx::IOException(
            vx::Format("BinaryReader encountered an invalid string length of {0} characters.", static_cast<std::int32_t>(length)));
    if (length > kMaxTextBytes)
        throw vx::IOException(vx::Format("A text of {0} bytes is longer than a message may carry ({1} bytes).", length,
                                         kMaxTextBytes));
    // ReadExactly would notice the shortfall too, but only after the string had been allocated.
    if (const auto left = Remaining(); left && *left < length) {
        _position += *left;
        if (_stream != nullptr) _stream->seekg(static_cast<std::streamoff>(*left), std::ios::cur);
        throw EndOfStreamException();
    }
    std::string text(length, '\0');
    ReadExactly(reinterpret_cast<std::uint8_t*>(text.data()), length);
    return text;
}

vx::DateTime BinaryReader::ReadDateTime() {
    const auto raw = static_cast<std::uint64_t>(ReadInt64());
    const auto ticks = static_cast<std::int64_t>(raw & kTicksMask);
    // Either top bit set is a local date: its ticks hold the instant in UTC.
    if ((raw & kLocalMask) != 0) return vx::DateTime(ticks, vx::DateTimeKind::Utc).ToLocalTime();
    // Bit 63 is clear here, so bit 62 alone decides: 0x4000'0000'0000'0001 is tick 1 in UTC.
    return vx::DateTime(ticks, (raw & kUtcMask) != 0 ? vx::DateTimeKind::Utc : vx::DateTimeKind::Unspecified);
}

} // namespace Vexlings::Models::Proxy::BinaryMessages
