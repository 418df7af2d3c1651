#pragma once
// Writes an MP4 file from RGBA frames and interleaved float sound, each handed over with a time stamp
// in nanoseconds: H.264 when the encoder is there, else MPEG-4 Part 2, and AAC sound. The caller's
// thread only copies what it hands over; converting, encoding and writing run on a worker thread of
// the encoder's own, in the order things were handed over. The codec library stays inside the source.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class Mp4Encoder {
public:
    struct Settings {
        int Width = 0;                // even, positive
        int Height = 0;               // even, positive
        int FrameRate = 30;
        int SampleRate = 48000;
        int Channels = 2;
        std::int64_t VideoBitRate = 5909760;
        int KeyFrameIntervalSeconds = 3;
    };

    // Creates the file (replacing one of the same path) and opens both streams. Throws
    // ArgumentException for odd or non-positive sides and InvalidOperationException when the file or
    // an encoder cannot be opened.
    Mp4Encoder(std::filesystem::path path, const Settings& settings);
    // Finishes the file when Finish has not run; never throws.
    ~Mp4Encoder();
    Mp4Encoder(const Mp4Encoder&) = delete;
    Mp4Encoder& operator=(const Mp4Encoder&) = delete;

    // One picture of Width × Height × 4 bytes, top row first unless `bottomRowFirst`.
    void AddFrame(const std::uint8_t* rgba, std::int64_t timestampNs, bool bottomRowFirst = false);
    // `frames` interleaved frames of Channels floats. Sound stamped later than the sound written so
    // far is placed at its stamp (the gap stays silent).
    void AddSamples(const float* interleaved, int frames, std::int64_t timestampNs);
    // Waits for everything handed over, flushes both encoders and writes the file's index; the path
    // written. Throws InvalidOperationException when encoding or writing failed on the worker.
    std::filesystem::path Finish();

    const Settings& settings() const { return _settings; }
    // "libx264" or "mpeg4".
    const std::string& VideoCodecName() const;

private:
    struct State;
    Settings _settings;
    std::unique_ptr<State> _state;
};

} // namespace Engine
