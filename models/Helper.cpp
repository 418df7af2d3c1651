/*
 * Converts 8-byte row timestamps to numbers and decimal texts and back, hashes texts, and moves
 * 32-bit integers through a byte buffer. The timestamp conversions share one byte order, so a
 * number written by one is read back unchanged by the other. The buffer pair checks the bounds
 * before touching a byte and advances the caller's offset last, so calls can be chained and a
 * failed check leaves the offset where it was.
 */
#include "models/Helper.h"

#include "base/codec/Sha256.h"
#include "base/errors/Exception.h"
#include "base/text/Parse.h"
#include "models/extensions/BitHelpers.h"

namespace Vexlings::Models {

namespace {

constexpr std::size_t kTimestampLength = 8;

// Each step moves the earlier bytes up by eight bits and adds the next, so six zero bytes followed
// by 01 02 give 258. The length must be checked beforehand, because a ninth byte would push the
// first one out.
std::int64_t FromBigEndian(const Helper::Bytes& bytes) {
    std::uint64_t bits = 0;
    for (std::uint8_t b : bytes) bits = (bits << 8) | b;
    return static_cast<std::int64_t>(bits);
}

// The sign is tested before the cast, since a negative offset would turn into a huge unsigned
// number. With a length of 8, offset 4 still fits and 5 does not.
bool Fits(std::size_t length, int offset) {
    return offset >= 0 && static_cast<std::size_t>(offset) + 4 <= length;
}

} // namespace

std::string Helper::GetHash(const std::optional<std::string>& input) {
    if (!input || input->empty()) throw vx::ArgumentNullException("input");
    return vx::Sha256Base64(*input);
}

std::int64_t Helper::GetLongFromTimestamp(const std::optional<Bytes>& timestamp) {
    if (!timestamp) return 0;
    if (timestamp->size() != kTimestampLength)
        throw vx::ArgumentException(
            "In order to convert a timestamp - byte array to a long integer, it must be 8-bytes long.");
    return FromBigEndian(*timestamp);
}

Helper::Bytes Helper::GetTimestampFromLong(std::int64_t timestampLong) {
    Bytes bytes(kTimestampLength);
    auto bits = static_cast<std::uint64_t>(timestampLong);
    // Fills from the last byte to the first, taking the lowest eight bits each time. The decrement
    // inside the test lets index 0 be written and then ends the loop, which a test for i >= 0
    // could not do with an unsigned index.
    for (std::size_t i = kTimestampLength; i-- > 0; bits >>= 8) bytes[i] = static_cast<std::uint8_t>(bits);
    return bytes;
}

std::optional<std::string> Helper::GetStringFromTimestamp(const std::optional<Bytes>& timestamp) {
    if (!timestamp) return std::nullopt;
    if (timestamp->size() != kTimestampLength)
        throw vx::ArgumentException("In order to convert a timestamp - byte array to a string, it must be 8-bytes long.");
    return std::to_string(FromBigEndian(*timestamp));
}

std::optional<Helper::Bytes> Helper::GetTimestampFromString(const std::optional<std::string>& timestampString) {
    if (!timestampString) return std::nullopt;
    return GetTimestampFromLong(vx::Parse<std::int64_t>(*timestampString));
}

void Helper::CopyToByteArray(std::int32_t source, Bytes* destination, int& offset) {
    if (destination == nullptr) throw vx::ArgumentException("Destination array cannot be null");
    if (!Fits(destination->size(), offset)) throw vx::ArgumentException("Not enough room in the destination array");
    Extensions::ExtensionMethods::WriteInt(*destination, source, offset);
    offset += 4;
}

std::int32_t Helper::ReadInt32(const Bytes* array, int& offset) {
    if (array == nullptr) throw vx::ArgumentException("Array cannot be null");
    if (!Fits(array->size(), offset)) throw vx::ArgumentException("Out of array bounds");
    const std::int32_t value = Extensions::ExtensionMethods::ReadInt(*array, offset);
    offset += 4;
    return value;
}

} // namespace Vexlings::Models
