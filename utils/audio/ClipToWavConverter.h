#pragma once
// The vocal message audio format: a clip's samples as big-endian 16-bit integers after an 8-byte
// header (sample count, sample rate, both big-endian 32-bit), the whole compressed as one raw
// DEFLATE stream. Written by the sender of a recording, read from the file the other player uploaded.

#include "base/types/ObjectRef.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {
class AudioClip;
}

namespace Vexlings::Game::Utils {

class ClipToWavConverter {
public:
    ClipToWavConverter() = delete;

    static constexpr int HEADER_SIZE = 8;
    // A file from the other player is at most a 5 s recording at 8000 Hz, one channel: 40,000
    // samples, 80,008 bytes before compression. Nothing larger is inflated, so a small file cannot
    // make the receiver allocate without bound.
    static constexpr int kMaxSampleRate = 48000;
    static constexpr int kMaxSeconds = 5;
    static constexpr std::size_t kMaxInflatedSize = HEADER_SIZE + 2 * std::size_t{8000} * kMaxSeconds;

    // The compressed bytes of the part of the clip that lasts `duration` seconds (the whole clip
    // without one, or when it is longer than the clip): N = that share of its samples, truncated.
    // Samples are stored as the low 16 bits of sample × 32767 truncated toward zero.
    static std::vector<std::uint8_t> ConvertToBytes(const Engine::AudioClip& clip,
                                                    std::optional<double> duration = std::nullopt);
    // A new one-channel clip named "Vocal message" from a file's bytes. Bytes that do not inflate
    // or inflate beyond kMaxInflatedSize, a header shorter than 8 bytes (the index error of the byte reader), a sample count that does not
    // match the data that follows it exactly, and a rate outside 1..48000 Hz or one that makes the
    // clip longer than 5 s are IOExceptions; nothing is allocated for them beyond the cap.
    static vx::ObjectRef<Engine::AudioClip> ConvertToAudioClip(const std::vector<std::uint8_t>& audioData);
};

} // namespace Vexlings::Game::Utils
