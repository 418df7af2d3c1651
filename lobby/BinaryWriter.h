#pragma once
// Writes the fields of a binary message body into a byte buffer: integers and floats little-endian,
// booleans as one byte, texts as a 7-bit-encoded length and their UTF-8 bytes, optional integers as
// -1 when absent. Both peers read these frames, so the layout is fixed to the byte.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Vexlings::Models::Proxy::BinaryMessages {

class BinaryWriter {
public:
    void Write(std::uint8_t value) { _bytes.push_back(value); }
    void Write(bool value) { _bytes.push_back(value ? 1 : 0); }
    void Write(std::int16_t value) { WriteLittleEndian(static_cast<std::uint16_t>(value), 2); }
    void Write(std::int32_t value) { WriteLittleEndian(static_cast<std::uint32_t>(value), 4); }
    void Write(std::int64_t value) { WriteLittleEndian(static_cast<std::uint64_t>(value), 8); }
    void Write(float value);
    void Write(double value);
    void Write(std::string_view text);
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
