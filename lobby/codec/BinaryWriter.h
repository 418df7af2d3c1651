#pragma once
// Writes the fields of a binary message body into a byte buffer: integers and floats little-endian,
// booleans as one byte, texts as a 7-bit-encoded length and their UTF-8 bytes, dates as 64-bit
// ticks with the kind in the top two bits, optional integers as -1 when absent. Both peers read
// these frames, so the layout is fixed to the byte.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx {
class DateTime;
}

namespace Vexlings::Models::Proxy::BinaryMessages {

class BinaryWriter {
public:
    BinaryWriter() = default;
    // Writes at the end of the bytes already there.
    explicit BinaryWriter(std::vector<std::uint8_t> bytes) noexcept : _bytes(std::move(bytes)) {}

    void Write(std::uint8_t value) { _bytes.push_back(value); }
    void Write(bool value) { _bytes.push_back(value ? 1 : 0); }
    void Write(std::int16_t value) { WriteLittleEndian(static_cast<std::uint16_t>(value), 2); }
    void Write(std::int32_t value) { WriteLittleEndian(static_cast<std::uint32_t>(value), 4); }
    void Write(std::int64_t value) { WriteLittleEndian(static_cast<std::uint64_t>(value), 8); }
    void Write(float value);
    void Write(double value);
    void Write(std::string_view text);
    // An absent text cannot be written: ArgumentNullException "value".
    void Write(const std::optional<std::string>& text);
    void Write(const char* text) = delete;
    // UTC and unspecified dates keep their ticks; a local date is written as its UTC instant.
    void Write(const vx::DateTime& date);
    // The bytes as they are, without a length.
    void Write(std::span<const std::uint8_t> bytes) { _bytes.insert(_bytes.end(), bytes.begin(), bytes.end()); }
    // The value, or -1 when there is none.
    void WriteOptional(std::optional<std::int32_t> value) { Write(value.value_or(-1)); }

    const std::vector<std::uint8_t>& Bytes() const noexcept { return _bytes; }
    std::vector<std::uint8_t> TakeBytes() noexcept { return std::move(_bytes); }

private:
    void WriteLittleEndian(std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i) _bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    std::vector<std::uint8_t> _bytes;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
