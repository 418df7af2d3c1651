#include "lobby/BinaryWriter.h"

#include <bit>

namespace Vexlings::Models::Proxy::BinaryMessages {

void BinaryWriter::Write(float value) { WriteLittleEndian(std::bit_cast<std::uint32_t>(value), 4); }

void BinaryWriter::Write(double value) { WriteLittleEndian(std::bit_cast<std::uint64_t>(value), 8); }

void BinaryWriter::Write(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        _bytes.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    _bytes.push_back(static_cast<std::uint8_t>(length));
    _bytes.insert(_bytes.end(), text.begin(), text.end());
}

} // namespace Vexlings::Models::Proxy::BinaryMessages
