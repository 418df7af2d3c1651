#pragma once
// The number formatting behind vx::Format and FormatValue: the standard numeric formats ("G9",
// "F2", "N0", "X8", "P", ...) and the custom ones ("0.00", "#,##0", "0%", sections with ";") of
// integers, floating-point numbers and decimals, with the invariant culture.

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

class Decimal;

namespace format_detail {

// `size` is the width of the integer type in bytes (hexadecimal prints negative values as its
// two's complement). Each throws FormatException for a format the kind does not accept.
void AppendInteger(std::string& out, bool negative, std::uint64_t magnitude, int size, std::string_view format);
void AppendFloating(std::string& out, double value, bool isFloat, std::string_view format);
void AppendDecimal(std::string& out, const Decimal& value, std::string_view format);

} // namespace format_detail
} // namespace vx
