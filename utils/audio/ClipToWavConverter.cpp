/*
 * Packs a clip into compressed vocal message bytes and unpacks such bytes into a new clip.
 * ConvertToBytes cuts the clip to the wanted duration, lays header and samples in one buffer and
 * deflates it. ConvertToAudioClip inflates under a size cap and checks the header against the data
 * before it allocates samples. Both directions must keep the same byte order and scale.
 */
#include "utils/audio/ClipToWavConverter.h"

#include "models/extensions/BitHelpers.h"

#include "base/codec/Deflate.h"
#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Vexlings::Game::Utils {

namespace {

namespace Bits = Models::Extensions::ExtensionMethods;

constexpr float kSampleScale = 32767.0f;

} // namespace

std::vector<std::uint8_t> ClipToWavConverter::ConvertToBytes(const Engine::AudioClip& clip, std::optional<double> duration) {
    double share = 1.0;
    if (duration && clip.length() > 0.0f) share = std::min(1.0, *duration / static_cast<double>(clip.length()));
    // For 2.5 s of a 5 s clip with 40,000 samples, share is 0.5 and count is 20,000.
    const int count = static_cast<int>(share * clip.samples());
    // The header counts samples per channel but the data holds every channel, so
    // ConvertToAudioClip takes back only one-channel clips: two channels give 4 bytes per counted
    // sample where it expects 2.
    const int values = count * clip.channels();
    std::vector<float> samples(static_cast<std::size_t>(values));
    if (values > 0) clip.GetData(samples, 0);

    std::vector<std::uint8_t> raw(HEADER_SIZE + 2 * static_cast<std::size_t>(values));
    Bits::WriteInt(raw, count, 0);
    Bits::WriteInt(raw, clip.frequency(), 4);
    for (int i = 0; i < values; ++i) {
        // Truncated toward zero; only the low 16 bits are kept (microphone samples stay within -1..1).
        const auto value = static_cast<std::int32_t>(samples[static_cast<std::size_t>(i)] * kSampleScale);
        const auto stored = static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
        raw[HEADER_SIZE + 2 * static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(stored >> 8);
        raw[HEADER_SIZE + 2 * static_cast<std::size_t>(i) + 1] = static_cast<std::uint8_t>(stored & 0xFFu);
    }
    return vx::DeflateRaw(raw);
}

vx::ObjectRef<Engine::AudioClip> ClipToWavConverter::ConvertToAudioClip(const std::vector<std::uint8_t>& audioData) {
    const std::vector<std::uint8_t> raw = vx::InflateRaw(audioData, kMaxInflatedSize);
    // A buffer too short for a header field fails in ReadInt with its own message.
    const std::int32_t count = Bits::ReadInt(raw, 0);
    const std::int32_t rate = Bits::ReadInt(raw, 4);
    // Both header reads succeeded, so raw holds at least 8 bytes and this unsigned subtraction
    // cannot wrap.
    const std::size_t dataBytes = raw.size() - static_cast<std::size_t>(HEADER_SIZE);
    if (count <= 0 || dataBytes != 2 * static_cast<std::size_t>(count))
        throw vx::IOException(
            vx::Format("A vocal message announces {0} samples but carries {1} bytes of samples", count, dataBytes));
    // 30,000 samples at 5,000 Hz fit the size cap but would last 6 s, so they are refused here.
    if (rate <= 0 || rate > kMaxSampleRate || count > static_cast<std::int64_t>(rate) * kMaxSeconds)
        throw vx::IOException(vx::Format("A vocal message of {0} samples at {1} Hz is not a recording", count, rate));

    std::vector<float> samples(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The signed cast restores negatives: bytes FF FE give 65534, read as -2.
        const auto stored = static_cast<std::int16_t>(
            static_cast<std::uint16_t>((raw[HEADER_SIZE + 2 * i] << 8) | raw[HEADER_SIZE + 2 * i + 1]));
        samples[i] = static_cast<float>(stored) / kSampleScale;
    }
    auto clip = Engine::AudioClip::Create("Vocal message", count, 1, rate);
    clip->SetData(samples, 0);
    return clip;
}

} // namespace Vexlings::Game::Utils
