/*
 * Encodes the fields that need more than a plain integer write, appending each to the same buffer,
 * so the order of calls is the layout of the body.
 */
#include "lobby/codec/BinaryWriter.h"

#include "base/errors/Exception.h"
#include "base/time/DateTime.h"

#include <bit>

namespace Vexlings::Models::Proxy::BinaryMessages {

void BinaryWriter::Write(float value) { WriteLittleEndian(std::bit_cast<std::uint32_t>(value), 4); }

void BinaryWriter::Write(double value) { WriteLittleEndian(std::bit_cast<std::uint64_t>(value), 8); }

void BinaryWriter::Write(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // Low seven bits first, with the top bit set while more follow: 200 becomes C8 01.
    while (length >= 0x80) {
        _bytes.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    _bytes.push_back(static_cast<std::uint8_t>(length));
    _bytes.insert(_bytes.end(), text.begin(), text.end());
}

void BinaryWriter::Write(const std::optional<std::string>& text) {
    if (!text) throw vx::ArgumentNullException("value");
    // The explicit view is needed: a plain string would fit this overload and the view overload
    // equally well.
    Write(std::string_view(*text));
}

void BinaryWriter::Write(const vx::DateTime& date) {
    std::uint64_t raw = 0;
    // Ticks stay below bit 62, so the kind can be added with a plain OR.
    switch (date.Kind()) {
    case vx::DateTimeKind::Utc: raw = static_cast<std::uint64_t>(date.Ticks()) | 0x4000'0000'0000'0000ULL; break;
    case vx::DateTimeKind::Local:
        raw = static_cast<std::uint64_t>(date.ToUniversalTime().Ticks()) | 0x8000'0000'0000'0000ULL;
        break;
    case vx::DateTimeKind::Unspecified: raw = static_cast<std::uint64_t>(date.Ticks()); break;
    }
    WriteLittleEndian(raw, 8);
}

} // namespace Vexlings::Models::Proxy::BinaryMessages
