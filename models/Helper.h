#pragma once
// Small static conversions shared by the records: the SHA-256 digest of a text as Base64, the
// server's 8-byte row timestamps to and from numbers and texts, and big-endian 32-bit integers
// written and read at a moving offset (the favourites blob). Failures are argument errors.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vexlings::Models {

class Helper {
public:
    Helper() = delete;

    using Bytes = std::vector<std::uint8_t>;

    // 44 characters of Base64; an empty or missing input is ArgumentNullException "input".
    static std::string GetHash(const std::optional<std::string>& input);

    // The 8 bytes as a big-endian signed number; none gives 0, any other length fails.
    static std::int64_t GetLongFromTimestamp(const std::optional<Bytes>& timestamp);
    static Bytes GetTimestampFromLong(std::int64_t timestampLong);
    // The decimal text of the big-endian number; none gives none, any other length fails.
    static std::optional<std::string> GetStringFromTimestamp(const std::optional<Bytes>& timestamp);
    // The big-endian bytes of the decimal number in the text; none gives none. A text that is no
    // 64-bit number is a FormatException or an OverflowException.
    static std::optional<Bytes> GetTimestampFromString(const std::optional<std::string>& timestampString);

    // Writes `source` big-endian at `offset` and moves the offset past it.
    static void CopyToByteArray(std::int32_t source, Bytes* destination, int& offset);
    // Reads a big-endian value at `offset` and moves the offset past it.
    static std::int32_t ReadInt32(const Bytes* array, int& offset);
};

} // namespace Vexlings::Models
