#pragma once
// A sound in memory: interleaved float PCM samples with a channel count and a sample rate. Loaded
// from WAV files, made silent to be filled, or generated as a tone.

#include "base/types/ObjectRef.h"
#include "engine/core/IDestroyable.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class AudioClip final : public vx::Object, public IDestroyable {
public:
    // A silent clip of `lengthSamples` frames; channels 1 or 2, frequency above 0 (else
    // ArgumentOutOfRangeException).
    static vx::ObjectRef<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
    // Any WAV format SDL reads, converted to float; FileNotFoundException for a missing file,
    // IOException for one that cannot be read. More than two channels keep the first two.
    static vx::ObjectRef<AudioClip> LoadWav(const std::string& path);
    // The same from a WAV file's bytes (IOException when they cannot be read), named `name`.
    static vx::ObjectRef<AudioClip> LoadWav(std::span<const std::uint8_t> bytes, std::string name);
    // A mono sine wave.
    static vx::ObjectRef<AudioClip> CreateTone(std::string name, float frequencyHz, float seconds,
                                               int sampleRate = 48000, float amplitude = 0.5f);

    const std::string& name() const { return _name; }
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    // Frames (one sample per channel).
    int samples() const { return static_cast<int>(_data.size()) / _channels; }
    float length() const { return static_cast<float>(samples()) / static_cast<float>(_frequency); }

    // Interleaved samples from frame `offsetSamples`; false when they do not fit. Safe while playing.
    bool SetData(const std::vector<float>& data, int offsetSamples = 0);
    bool GetData(std::vector<float>& data, int offsetSamples = 0) const;

    // The mixer reads these under the audio lock.
    const std::vector<float>& rawData() const { return _data; }

    // Releasing the bundle a clip came from destroys it; its samples stay readable for a source
    // still playing it.
    void DestroyNow() override { MarkDestroyed(); }

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<float> data);

    std::string _name;
    int _channels = 1;
    int _frequency = 48000;
    std::vector<float> _data;
};

} // namespace Engine
