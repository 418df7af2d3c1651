/*
 * Keeps a sound as interleaved float samples and offers several ways to fill it: silence, a sine
 * tone, or a WAV from disk or memory. Both WAV loaders end in DecodeWav, which has SDL parse and
 * convert the sound, reduces it to at most two channels and hands the samples to the `make`
 * callback to build the clip. SetData and GetData then copy samples in and out, with offsets
 * counted in frames, not in single floats.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSourceState.h"
#include "engine/core/math/Mathf.h"

#include "base/errors/Exception.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

namespace Engine {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> data)
    : _name(std::move(name)), _channels(channels), _frequency(frequency), _data(std::move(data)) {}

// The length counts frames, one sample per channel: 100 frames in stereo make 200 floats, all
// silent. A length of zero is accepted and gives an empty clip.
vx::ObjectRef<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    if (channels < 1 || channels > 2) throw vx::ArgumentOutOfRangeException("channels", "A clip has 1 or 2 channels.");
    if (frequency <= 0) throw vx::ArgumentOutOfRangeException("frequency", "The frequency must be positive.");
    if (lengthSamples < 0) throw vx::ArgumentOutOfRangeException("lengthSamples", "The length cannot be negative.");
    std::vector<float> data(static_cast<std::size_t>(lengthSamples) * channels, 0.0f);
    return vx::ObjectRef<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(data)));
}

vx::ObjectRef<AudioClip> AudioClip::CreateTone(std::string name, float frequencyHz, float seconds, int sampleRate,
                                               float amplitude) {
    // Rounded to the nearest frame: 0.5 seconds at 44100 Hz gives 22050. A negative length or a
    // rate of zero is turned away by Create before the loop divides by the rate.
    int frames = static_cast<int>(std::lround(static_cast<double>(seconds) * sampleRate));
    auto clip = Create(std::move(name), frames, 1, sampleRate);
    // The phase is computed afresh from the frame index in double precision, so no rounding error
    // builds up over a long tone. At 441 Hz and 44100 frames per second a period takes 100 frames,
    // with the first peak at frame 25.
    for (int i = 0; i < frames; ++i)
        clip->_data[static_cast<std::size_t>(i)] =
            amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * frequencyHz * i / sampleRate));
    return clip;
}

namespace {

// Decodes a WAV stream (SDL closes `stream`) into float frames, keeping at most two channels.
vx::ObjectRef<AudioClip> DecodeWav(SDL_RWops* stream, const std::string& what, std::string name,
                                   const std::function<vx::ObjectRef<AudioClip>(std::string, int, int, std::vector<float>)>& make) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // A null stream means that opening it failed; it is tested first, and SDL_GetError then still
    // holds the reason.
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &spec, &buffer, &length))
        throw vx::IOException("Could not read the sound '" + what + "': " + SDL_GetError());
    const int channels = spec.channels;
    SDL_AudioCVT cvt{};
    // Only the sample format changes. Channels and rate are the same on both sides, so the number
    // of frames stays as it was.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq) < 0) {
        SDL_FreeWAV(buffer);
        throw vx::IOException("Could not convert the sound '" + what + "': " + SDL_GetError());
    }
    // The conversion works in place in a buffer of floats with room for its growth; with one or two
    // channels that buffer becomes the clip's samples, so nothing is copied again.
    const std::size_t workBytes = static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult));
    // Rounded up to whole floats, so that a byte count not divisible by four still fits.
    std::vector<float> work((workBytes + sizeof(float) - 1) / sizeof(float));
    // An empty vector may return a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (length > 0) std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = reinterpret_cast<Uint8*>(work.data());
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        throw vx::IOException("Could not convert the sound '" + what + "': " + SDL_GetError());
    // Sound that is already in float needs no conversion and keeps its length. For 1000 bytes of
    // 16-bit stereo, conversion gives 2000 bytes, which is 500 floats or 250 frames.
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    const int frames = bytes / static_cast<int>(sizeof(float)) / channels;
    const int kept = std::min(channels, 2);
    std::vector<float> data;
    if (kept == channels) {
        // Cuts off the spare room and any incomplete last frame, which would otherwise count as
        // sound.
        work.resize(static_cast<std::size_t>(frames) * kept);
        data = std::move(work);
    } else {
        // With more than two channels the first two of each frame are kept and the rest dropped.
        // With six channels, frame 1 reads samples 6 and 7 and writes them to 2 and 3.
        data.resize(static_cast<std::size_t>(frames) * kept);
        for (int f = 0; f < frames; ++f)
            for (int c = 0; c < kept; ++c)
                data[static_cast<std::size_t>(f * kept + c)] = work[static_cast<std::size_t>(f * channels + c)];
    }
    return make(std::move(name), kept, spec.freq, std::move(data));
}

} // namespace

vx::ObjectRef<AudioClip> AudioClip::LoadWav(const std::string& path) {
    // Checked first so that a missing file raises its own exception type, apart from one that
    // cannot be decoded. The clip is named after the file without folder or extension:
    // "sounds/hit.wav" becomes "hit".
    if (!std::filesystem::exists(path)) throw vx::FileNotFoundException("Could not find file '" + path + "'.");
    return DecodeWav(SDL_RWFromFile(path.c_str(), "rb"), path, std::filesystem::path(path).stem().string(),
                     [](std::string name, int channels, int frequency, std::vector<float> data) {
                         return vx::ObjectRef<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(data)));
                     });
}

namespace {

// The caller must make sure that four bytes exist from `at` on. The bytes 10 02 00 00 (hex) read
// as 0x210, or 528. Each byte is widened to unsigned before its shift, so the top one cannot run
// into a sign bit.
std::uint32_t LittleEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// SDL sizes its buffers by the chunk sizes a RIFF file declares: a damaged or hostile sound could
// make it ask for gigabytes. Every chunk must fit in the bytes there are.
void CheckRiffChunks(std::span<const std::uint8_t> bytes, const std::string& what) {
    if (bytes.size() < 12) return; // too short to be a WAV: SDL names what is wrong
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = LittleEndian32(bytes, at + 4);
        // The loop condition guarantees eight header bytes, so this subtraction cannot wrap,
        // whereas adding the declared size to the position could on a narrow size type.
        if (size > bytes.size() - at - 8)
            throw vx::IOException("Could not read the sound '" + what + "': a chunk declares " + std::to_string(size) +
                                  " bytes where " + std::to_string(bytes.size() - at - 8) + " remain");
        // Chunks are padded to an even length: one of 5 bytes at position 12 puts the next at 26.
        at += 8 + static_cast<std::size_t>(size) + (size & 1u);
    }
}

} // namespace

vx::ObjectRef<AudioClip> AudioClip::LoadWav(std::span<const std::uint8_t> bytes, std::string name) {
    // Copied because `name` is moved into the clip while messages still need it.
    const std::string what = name;
    CheckRiffChunks(bytes, what);
    return DecodeWav(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), what, std::move(name),
                     [](std::string clipName, int channels, int frequency, std::vector<float> data) {
                         return vx::ObjectRef<AudioClip>(new AudioClip(std::move(clipName), channels, frequency, std::move(data)));
                     });
}

// All or nothing: data that would run past the end is refused, not cut short, and the clip keeps
// its length. In stereo an offset of 10 starts at element 20.
bool AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
    std::size_t offset = static_cast<std::size_t>(std::max(0, offsetSamples)) * _channels;
    if (offsetSamples < 0 || offset + data.size() > _data.size()) return false;
    // The copy holds the shared audio mutex, so other code that takes it never meets half-written
    // samples.
    std::lock_guard lock(detail::AudioMutex());
    std::copy(data.begin(), data.end(), _data.begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
}

// Copies as much as there is and leaves the rest of `data` untouched, still returning true. From a
// mono clip of 100 samples, a buffer of 64 at offset 80 receives 20; an offset exactly at the end
// copies none.
bool AudioClip::GetData(std::vector<float>& data, int offsetSamples) const {
    std::size_t offset = static_cast<std::size_t>(std::max(0, offsetSamples)) * _channels;
    if (offsetSamples < 0 || offset > _data.size()) return false;
    std::size_t count = std::min(data.size(), _data.size() - offset);
    std::copy_n(_data.begin() + static_cast<std::ptrdiff_t>(offset), count, data.begin());
    return true;
}

} // namespace Engine
