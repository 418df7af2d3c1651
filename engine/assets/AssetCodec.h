#pragma once
// The building blocks of the binary asset formats (the bundle index and the asset values):
// variable-length integers, length-prefixed strings and little-endian raw numbers, written to a byte
// vector and read back through a cursor that refuses truncated or oversized data with a
// FormatException opened by the format's own words.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::AssetCodec {

void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t value);
void PutString(std::vector<std::uint8_t>& out, const std::string& text);

template <class T>
void PutRaw(std::vector<std::uint8_t>& out, T value) {
    const auto bits = std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(value);
    if constexpr (std::endian::native == std::endian::little) out.insert(out.end(), bits.begin(), bits.end());
    else out.insert(out.end(), bits.rbegin(), bits.rend());
}

class Cursor {
public:
    // Every error reads `errorPrefix` + what is wrong ("Asset data is corrupt: truncated").
    Cursor(std::span<const std::uint8_t> data, const char* errorPrefix) : _data(data), _errorPrefix(errorPrefix) {}

    std::size_t position() const { return _pos; }
    bool AtEnd() const { return _pos == _data.size(); }

    std::uint8_t Byte();
    std::uint64_t Varint();
    // A count of items that each take at least one byte: never more than the bytes left.
    std::size_t Count();
    // A length-prefixed string.
    std::string String();
    // The same as a view of the data, valid while the data is.
    std::string_view StringView();

    template <class T>
    T Raw() {
        if (_data.size() - _pos < sizeof(T)) Fail("truncated");
        std::array<std::uint8_t, sizeof(T)> bits;
        std::memcpy(bits.data(), _data.data() + _pos, sizeof(T));
        if constexpr (std::endian::native != std::endian::little) std::reverse(bits.begin(), bits.end());
        _pos += sizeof(T);
        return std::bit_cast<T>(bits);
    }

    [[noreturn]] void Fail(const std::string& what) const;

private:
    std::span<const std::uint8_t> _data;
    const char* _errorPrefix;
    std::size_t _pos = 0;
};

} // namespace Engine::AssetCodec
