// The vocal message format both ways: the header, the 16-bit truncation of the samples, the cut to
// the recorded length, and the files from the other player that must not decode.

#include "utils/audio/ClipToWavConverter.h"

#include "base/codec/Deflate.h"
#include "base/errors/Exception.h"
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Utils::ClipToWavConverter;

std::vector<std::uint8_t> Inflated(const std::vector<std::uint8_t>& bytes) { return vx::InflateRaw(bytes, 1u << 24); }

// Reads a big-endian 32-bit value, so 00 00 9C 40 gives 40000. Widening each byte before the shift
// keeps a high first byte out of an int's sign bit. The caller must supply at least at + 4 bytes.
std::uint32_t IntAt(const std::vector<std::uint8_t>& raw, std::size_t at) {
    return (std::uint32_t{raw[at]} << 24) | (std::uint32_t{raw[at + 1]} << 16) | (std::uint32_t{raw[at + 2]} << 8) | raw[at + 3];
}

// A file as a peer could upload it: a header, then raw sample bytes, compressed.
std::vector<std::uint8_t> File(std::int32_t count, std::int32_t rate, std::size_t sampleBytes) {
    // The sample bytes stay zero and their number is independent of count, which lets a caller
    // announce a length that the data does not match.
    std::vector<std::uint8_t> raw(8 + sampleBytes, 0);
    for (int i = 0; i < 4; ++i) {
        // Going through an unsigned type gives a negative count its two's complement bytes: -4 is
        // written as FF FF FF FC.
        raw[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(count) >> (24 - 8 * i));
        raw[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(rate) >> (24 - 8 * i));
    }
    return vx::DeflateRaw(raw);
}

TEST(ClipToWavConverterTest, TheRecordedShareOfTheClipIsWrittenAfterItsHeader) {
    const auto clip = Engine::AudioClip::Create("five seconds", 40000, 1, 8000);
    struct Row {
        const char* name;
        std::optional<double> duration;
        std::uint32_t count;
    };
    // At 8000 samples a second, 2.5 seconds keep 20000 samples, while 9 seconds would ask for
    // 72000 and are cut to the 40000 the clip holds.
    for (const Row& row : {Row{"half of it", 2.5, 20000}, Row{"longer than the clip", 9.0, 40000}, Row{"no duration", std::nullopt, 40000}}) {
        const auto raw = Inflated(ClipToWavConverter::ConvertToBytes(*clip, row.duration));
        EXPECT_EQ(IntAt(raw, 0), row.count) << row.name;
        EXPECT_EQ(IntAt(raw, 4), 8000u) << row.name;
        EXPECT_EQ(raw.size(), 8 + 2 * std::size_t{row.count}) << row.name;
    }
}

TEST(ClipToWavConverterTest, SamplesAreTruncatedTo16BitsAndReadBackOver32767) {
    const auto clip = Engine::AudioClip::Create("levels", 4, 1, 8000);
    clip->SetData({1.0f, -1.0f, 0.5f, 0.0f});
    const auto bytes = ClipToWavConverter::ConvertToBytes(*clip);
    const auto raw = Inflated(bytes);
    const std::vector<std::uint8_t> stored(raw.begin() + 8, raw.end());
    // Samples are scaled by 32767 and stored high byte first: 0.5 gives 16383.5, truncated to
    // 16383 or 3F FF, and -1.0 gives -32767 or 80 01, not 80 00.
    EXPECT_EQ(stored, (std::vector<std::uint8_t>{0x7F, 0xFF, 0x80, 0x01, 0x3F, 0xFF, 0x00, 0x00}));

    const auto decoded = ClipToWavConverter::ConvertToAudioClip(bytes);
    EXPECT_EQ(decoded->name(), "Vocal message");
    EXPECT_EQ(decoded->channels(), 1);
    EXPECT_EQ(decoded->frequency(), 8000);
    std::vector<float> samples(4);
    decoded->GetData(samples);
    // Truncation costs a little on the way back: 0.5 returns as 16383/32767, just below one half,
    // while full scale and silence come back exactly.
    EXPECT_EQ(samples, (std::vector<float>{1.0f, -1.0f, 16383.0f / 32767.0f, 0.0f}));
}

TEST(ClipToWavConverterTest, AFileThatIsNotARecordingIsRefusedBeforeAnyClipIsMade) {
    struct Row {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Each sample takes two bytes, so 1000 samples need 2000 bytes and not 500. The rows with a
    // bad rate or too long a duration carry matching byte counts, which leaves the rate or the
    // duration as the only reason to refuse them: 6000 samples at 1000 a second last six seconds.
    const std::vector<Row> rows = {
        {"not deflate data", {0xFF, 0x00, 0x12, 0x34}},
        {"shorter than its header", vx::DeflateRaw(std::vector<std::uint8_t>{0, 0, 0})},
        {"more samples announced than carried", File(1000, 8000, 500)},
        {"fewer samples announced than carried", File(10, 8000, 40)},
        {"a count far beyond the data", File(0x7FFFFFFF, 8000, 2)},
        {"a negative count", File(-4, 8000, 0)},
        {"no rate", File(10, 0, 20)},
        {"a rate beyond any microphone", File(10, 1 << 30, 20)},
        {"longer than five seconds at its rate", File(6000, 1000, 12000)},
        {"inflating beyond a recording's size", vx::DeflateRaw(std::vector<std::uint8_t>(200000, 0))},
    };
    for (const Row& row : rows) {
        EXPECT_THROW(ClipToWavConverter::ConvertToAudioClip(row.bytes), vx::Exception) << row.name;
    }
    // The largest recording goes through.
    EXPECT_EQ(ClipToWavConverter::ConvertToAudioClip(File(40000, 8000, 80000))->samples(), 40000);
}

} // namespace
