/*
 * Exercises raw deflate and inflate with an output limit stated by the caller. Sample builds
 * repeatable data that is packed, then inflated and compared, or damaged first. Failures arrive as
 * IOException, and the message text separates damaged streams ("corrupt") from sound ones that
 * exceed the limit ("too large").
 */
#include "base/codec/Deflate.h"

#include "base/errors/Exception.h"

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
        data[i] = static_cast<std::uint8_t>(i % 7 == 0 ? state >> 24 : i % 13);
    }
    return data;
}

TEST(DeflateTest, RoundTrips) {
    for (std::size_t size : {0u, 1u, 1000u, 300000u}) {
        Bytes data = Sample(size);
        Bytes packed = vx::DeflateRaw(data);
        // The limit equals the exact size, so size 0 also checks that a limit of zero admits an
        // empty result.
        EXPECT_EQ(vx::InflateRaw(packed, data.size()), data) << size;
    }
    // Raw streams: no zlib header (78 xx). A stored empty final block is 03 00.
    EXPECT_EQ(vx::DeflateRaw({}), (Bytes{0x03, 0x00}));
}

TEST(DeflateTest, CorruptOrTruncatedInputIsAnError) {
    Bytes packed = vx::DeflateRaw(Sample(5000));
    Bytes truncated(packed.begin(), packed.begin() + packed.size() / 2);
    Bytes garbage = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    Bytes zlibWrapped = {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};
    for (const Bytes& bad : {truncated, garbage, zlibWrapped, Bytes{}}) {
        try {
            vx::InflateRaw(bad, 1 << 20);
            // ADD_FAILURE records the failure without leaving the test, so the remaining inputs
            // are still tried.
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

// Streams from outside: damaged ones are corrupt, sound ones beyond the caller's limit are too
// large (not corrupt), and sound ones within it inflate whole.
TEST(DeflateTest, HostileStreamsAreRefusedForWhatTheyAre) {
    const Bytes bomb = vx::DeflateRaw(Bytes(16u << 20, 0)); // 16 MiB of zeros in about 16 KiB
    const Bytes sample = vx::DeflateRaw(Sample(5000));
    Bytes flipped = sample;
    // XOR with 0x5A inverts four bits of the middle byte. Raw deflate carries no checksum, so
    // damage shows only through invalid structure; another sample or position could decode to
    // wrong bytes unnoticed.
    flipped[flipped.size() / 2] ^= 0x5A;
    // The limit is inclusive: 16777216 zeros pass at 16777216 and fail at 16777215. In the last
    // two rows the low three bits are the block header: 0x04 announces dynamic Huffman tables that
    // never follow, and 0x07 selects the reserved type 3.
    const struct {
        const char* name;
        Bytes data;
        std::size_t limit;
        const char* error; // null: inflates to `size` bytes
        std::size_t size;
    } cases[] = {
        {"bomb past a small limit", bomb, 4u << 20, "too large", 0},
        {"bomb one byte past the limit", bomb, (16u << 20) - 1, "too large", 0},
        {"bomb exactly at the limit", bomb, 16u << 20, nullptr, 16u << 20},
        {"sound data at a limit of zero", vx::DeflateRaw({}), 0, nullptr, 0},
        {"sound data over a limit of zero", sample, 0, "too large", 0},
        {"truncated bomb", Bytes(bomb.begin(), bomb.begin() + 100), 1u << 30, "corrupt", 0},
        {"flipped bits", flipped, 1u << 20, "corrupt", 0},
        {"only a block header", Bytes{0x04}, 1u << 20, "corrupt", 0},
        {"reserved block type", Bytes{0x07, 0x00}, 1u << 20, "corrupt", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const Bytes out = vx::InflateRaw(c.data, c.limit);
            EXPECT_EQ(c.error, nullptr) << "accepted";
            EXPECT_EQ(out.size(), c.size);
        } catch (const vx::IOException& e) {
            // This must come before the search: for a row with a null error it leaves the test
            // before find receives a null pointer.
            ASSERT_NE(c.error, nullptr) << e.Message();
            EXPECT_NE(e.Message().find(c.error), std::string::npos) << e.Message();
        }
    }
}

} // namespace
