#pragma once
// Parsing numbers with the invariant culture: white space around the text, a leading sign,
// exponents for floating-point kinds and decimals, no group separators.
// Parse throws FormatException for bad text and OverflowException for integers out of range.

#include <cstdint>
#include <string_view>

namespace vx {

class Decimal;

// Only the kinds specialised below have a parser.
template <class T> T Parse(std::string_view text) = delete;
template <class T> bool TryParse(std::string_view text, T& result) noexcept = delete;

template <> std::int32_t Parse<std::int32_t>(std::string_view text);
template <> std::int64_t Parse<std::int64_t>(std::string_view text);
template <> std::uint32_t Parse<std::uint32_t>(std::string_view text);
template <> std::uint64_t Parse<std::uint64_t>(std::string_view text);
template <> long long Parse<long long>(std::string_view text);
template <> unsigned long long Parse<unsigned long long>(std::string_view text);
template <> float Parse<float>(std::string_view text);
template <> double Parse<double>(std::string_view text);
template <> Decimal Parse<Decimal>(std::string_view text);

template <> bool TryParse<std::int32_t>(std::string_view text, std::int32_t& result) noexcept;
template <> bool TryParse<std::int64_t>(std::string_view text, std::int64_t& result) noexcept;
template <> bool TryParse<std::uint32_t>(std::string_view text, std::uint32_t& result) noexcept;
template <> bool TryParse<std::uint64_t>(std::string_view text, std::uint64_t& result) noexcept;
template <> bool TryParse<long long>(std::string_view text, long long& result) noexcept;
template <> bool TryParse<unsigned long long>(std::string_view text, unsigned long long& result) noexcept;
template <> bool TryParse<float>(std::string_view text, float& result) noexcept;
template <> bool TryParse<double>(std::string_view text, double& result) noexcept;
template <> bool TryParse<Decimal>(std::string_view text, Decimal& result) noexcept;

// How an integer's text reads, for callers that tell bad text from a value out of range without
// exceptions: white space around, a leading sign, decimal digits.
enum class IntegerTextStatus : std::uint8_t { Ok, Bad, Overflow };
IntegerTextStatus ReadInteger(std::string_view text, std::int64_t& result) noexcept;
IntegerTextStatus ReadInteger(std::string_view text, std::uint64_t& result) noexcept;

} // namespace vx
