/*
 * Wraps the Base64 codec so that empty input gives no value instead of an empty text, and finds
 * the start of a week by stepping back whole days.
 */
#include "models/extensions/UtilityExtensions.h"

#include <cstdint>
#include <span>

#include "base/codec/Base64.h"

namespace Vexlings::Models::Extensions::UtilityExtensions {

std::optional<std::string> Base64Encode(std::string_view plainText) {
    if (plainText.empty()) return std::nullopt;
    return vx::Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(plainText.data()), plainText.size()));
}

std::optional<std::string> Base64Decode(std::string_view base64EncodedData) {
    if (base64EncodedData.empty()) return std::nullopt;
    const std::vector<std::uint8_t> bytes = vx::Base64Decode(base64EncodedData);
    return std::string(bytes.begin(), bytes.end());
}

vx::DateTime StartOfWeek(vx::DateTime date, vx::DayOfWeek startOfWeek) {
    // Adding 7 keeps the remainder from going negative: a day numbered one below the start gives
    // (7 - 1) % 7 = 6 days back, and the start day itself gives 0.
    const int difference = (7 + static_cast<int>(date.DayOfWeek()) - static_cast<int>(startOfWeek)) % 7;
    return date.AddDays(-difference).Date();
}

} // namespace Vexlings::Models::Extensions::UtilityExtensions
