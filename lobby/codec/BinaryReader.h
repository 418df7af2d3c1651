#pragma once
// Reads the fields of a binary message body, the mirror of BinaryWriter: integers and floats
// little-endian, booleans as one byte (any non-zero byte is true), texts as a 7-bit-encoded length
// and their UTF-8 bytes, dates as 64-bit ticks with the kind in the top two bits, optional integers
// as -1 (any negative value) when absent. Frames come from the server and from a file, so every
// length is capped and checked against the bytes that are left before anything is allocated.

#include "base/errors/Exception.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>

namespace vx {
class DateTime;
}

namespace Vexlings::Models::Proxy::BinaryMessages {

// The frame ends before a field does.
VX_DECLARE_EXCEPTION(EndOfStreamException, vx::IOException, "System.IO.EndOfStreamException",
                     "Unable to read beyond the end of the stream.");

class BinaryReader {
public:
    // The longest text a frame may carry, in UTF-8 bytes. The longest text the server sends is a
    // forwarded JSON document; this leaves it ample room while keeping a forged length harmless.
    static constexpr std::size_t kMaxTextBytes = std::size_t{1} << 22;

    // Reads the bytes from the first on; they must outlive the reader.
    explicit BinaryReader(std::span<const std::uint8_t> bytes) noexcept : _bytes(bytes) {}
    // Reads the stream from its current position; a seekable stream tells how much is left, so a
    // length beyond its end fails before anything is read. The position moves as fields are read.
    explicit BinaryReader(std::istream& stream);

    std::uint8_t ReadByte() {
        if (_stream == nullptr && _position < _bytes.size()) return _bytes[_position++];
        std::uint8_t value = 0;
        ReadExactly(&value, 1);
        return value;
    }
    bool ReadBoolean() { return ReadByte() != 0; }
    std::int16_t ReadInt16() { return static_cast<std::int16_t>(ReadLittleEndian(2)); }
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadLittleEndian(4)); }
    std::int64_t ReadInt64() { return static_cast<std::int64_t>(ReadLittleEndian(8)); }
    float ReadSingle();
    double ReadDouble();
    // A text of at most kMaxTextBytes bytes; its bytes are taken as they are.
    std::string ReadString();
    // Ticks of 100 ns since 0001-01-01 in bits 0 to 61, the kind in bits 62 and 63 (1 UTC, 2 local
    // with the ticks holding the UTC instant, 0 unspecified); the date comes back in its kind.
    vx::DateTime ReadDateTime();
    // The value, or none for any negative value.
    std::optional<std::int32_t> ReadOptionalInt32() {
        const std::int32_t value = ReadInt32();
        return value < 0 ? std::nullopt : std::optional<std::int32_t>(value);
    }
    // Exactly destination.size() bytes.
    void ReadBytes(std::span<std::uint8_t> destination) { ReadExactly(destination.data(), destination.size()); }

    // Whether no byte is left: the end of the bytes, or of a seekable stream.
    bool AtEnd();
    // The bytes read so far.
    std::size_t Position() const noexcept { return _position; }

private:
    std::uint64_t ReadLittleEndian(int width) {
        std::uint8_t raw[8];
        ReadExactly(raw, static_cast<std::size_t>(width));
        std::uint64_t value = 0;
        for (int i = width - 1; i >= 0; --i) value = (value << 8) | raw[i];
        return value;
    }
    void ReadExactly(std::uint8_t* destination, std::size_t count);
    // The bytes that are left, when that is known (bytes, or a seekable stream).
    std::optional<std::size_t> Remaining() const noexcept;

    std::span<const std::uint8_t> _bytes;
    std::istream* _stream = nullptr;
    std::optional<std::size_t> _streamLength;
    std::size_t _position = 0;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
