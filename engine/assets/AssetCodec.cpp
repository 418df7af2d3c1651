/*
 * Writes integers as groups of seven bits, lowest group first, and strings as a length followed by
 * their bytes. The cursor's reads here go through Byte or Count, which test the bytes left before
 * the position moves on.
 */
#include "engine/assets/AssetCodec.h"

#include "base/errors/Exception.h"

namespace Engine::AssetCodec {

// The top bit of a byte says that another follows: 300 is written as 0xAC, 0x02, and 0 still takes
// one byte.
void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

void PutString(std::vector<std::uint8_t>& out, const std::string& text) {
    PutVarint(out, text.size());
    out.insert(out.end(), text.begin(), text.end());
}

std::uint8_t Cursor::Byte() {
    if (_pos >= _data.size()) Fail("truncated");
    return _data[_pos++];
}

// Stops at the first byte below 0x80; ten bytes with the top bit set fail.
std::uint64_t Cursor::Varint() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const std::uint8_t b = Byte();
        value |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) return value;
    }
    Fail("integer too long");
}

std::size_t Cursor::Count() {
    const std::uint64_t count = Varint();
    // Subtracting on this side cannot wrap, since the position never passes the end.
    if (count > _data.size() - _pos) Fail("count beyond the data");
    return static_cast<std::size_t>(count);
}

std::string Cursor::String() { return std::string(StringView()); }

std::string_view Cursor::StringView() {
    const std::size_t size = Count();
    const std::string_view text(reinterpret_cast<const char*>(_data.data() + _pos), size);
    _pos += size;
    return text;
}

void Cursor::Fail(const std::string& what) const { throw vx::FormatException(_errorPrefix + what); }

} // namespace Engine::AssetCodec
