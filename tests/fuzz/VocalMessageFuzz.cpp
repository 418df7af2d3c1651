// The vocal message decoder on any bytes, as the other player's uploaded file reaches it: what does
// not decode fails with the system's exceptions, nothing inflates beyond the cap, and a decoded
// message is a short one-channel clip whose samples encode and decode back unchanged.

#include "FuzzCheck.h"

#include "utils/audio/ClipToWavConverter.h"

#include "base/errors/Exception.h"
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Vexlings::Game::Utils::ClipToWavConverter;
    vx::ObjectRef<Engine::AudioClip> clip;
    try {
        clip = ClipToWavConverter::ConvertToAudioClip(std::vector<std::uint8_t>(data, data + size));
    } catch (const vx::Exception&) {
        return 0;
    }
    VX_FUZZ_CHECK(clip.alive());
    VX_FUZZ_CHECK(clip->channels() == 1);
    VX_FUZZ_CHECK(clip->frequency() > 0 && clip->frequency() <= ClipToWavConverter::kMaxSampleRate);
    VX_FUZZ_CHECK(static_cast<std::size_t>(clip->samples()) * 2 + ClipToWavConverter::HEADER_SIZE <=
                  ClipToWavConverter::kMaxInflatedSize);
    std::vector<float> first(static_cast<std::size_t>(clip->samples()));
    clip->GetData(first, 0);
    for (const float sample : first) VX_FUZZ_CHECK(sample >= -1.0001f && sample <= 1.0001f);
    const auto again = ClipToWavConverter::ConvertToAudioClip(ClipToWavConverter::ConvertToBytes(*clip));
    std::vector<float> second(static_cast<std::size_t>(again->samples()));
    again->GetData(second, 0);
    VX_FUZZ_CHECK(again->frequency() == clip->frequency());
    VX_FUZZ_CHECK(second == first);
    return 0;
}
