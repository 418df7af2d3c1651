/*
 * Checks that raw deflate and inflate undo each other, that damaged input raises an IOException
 * mentioning corruption, and that inflating past a given output limit fails.
 */
#include "base/Deflate.h"

#include "base/Exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Sample(std::size_t size) {
    Bytes data(size);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        // Every seventh byte is the generator's high byte and the rest cycle through 0 to 12, so
        // the data mixes noise with patterns and is identical on each run.
        data[i] = static_cast<std::uint8_t>(i % 7 == 0 ? state >> 24 : i % 13);
    }
    return data;
}

TEST(DeflateTest, RoundTrips) {
    for (std::size_t size : {0u, 1u, 1000u, 300000u}) {
        Bytes data = Sample(size);
        Bytes packed = vx::DeflateRaw(data);
        EXPECT_EQ(vx::InflateRaw(packed), data) << size;
    }
    // Raw streams: no zlib header (78 xx). A stored empty final block is 03 00.
    EXPECT_EQ(vx::DeflateRaw({}), (Bytes{0x03, 0x00}));
}

TEST(DeflateTest, CorruptOrTruncatedInputIsAnError) {
    Bytes packed = vx::DeflateRaw(Sample(5000));
    Bytes truncated(packed.begin(), packed.begin() + packed.size() / 2);
    Bytes garbage = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // Read as a raw stream, 0x78 opens a stored block whose length bytes 9C 03 are not matched by
    // their complement in 00 00, so the wrapper is refused.
    Bytes zlibWrapped = {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};
    for (const Bytes& bad : {truncated, garbage, zlibWrapped, Bytes{}}) {
        try {
            vx::InflateRaw(bad);
            ADD_FAILURE() << "accepted " << bad.size() << " bytes";
        } catch (const vx::IOException& e) {
            EXPECT_NE(e.Message().find("corrupt"), std::string::npos);
        }
    }
}

TEST(DeflateTest, OutputIsCapped) {
    Bytes zeros(1 << 20, 0);
    Bytes packed = vx::DeflateRaw(zeros);
    EXPECT_THROW(vx::InflateRaw(packed, 1000), vx::IOException);
    EXPECT_EQ(vx::InflateRaw(packed, zeros.size()).size(), zeros.size());
}

} // namespace
