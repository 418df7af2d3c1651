#pragma once
// Bit and byte helpers of the model: bit order, single bits, and big-endian 32-bit integers inside
// byte buffers (the vocal-message audio format).

#include <cstdint>
#include <span>

namespace Vexlings::Models::Extensions::ExtensionMethods {

std::uint8_t ReverseBits(std::uint8_t b);
// Bit 0 is the least significant; ArgumentOutOfRangeException outside 0..7.
bool IsBitSet(std::uint8_t value, int bitNumber);

// The big-endian signed integer whose most significant byte is at `startingIndex`;
// IndexOutOfRangeException when the four bytes are not all inside the buffer.
std::int32_t ReadInt(std::span<const std::uint8_t> bytes, int startingIndex);
void WriteInt(std::span<std::uint8_t> bytes, std::int32_t value, int startingIndex);

} // namespace Vexlings::Models::Extensions::ExtensionMethods
