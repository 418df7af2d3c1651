#pragma once
// Mixes the playing audio sources into stereo float output: pulled by the SDL audio device's thread
// once opened, or directly through Mix (tests, capture). Keeps the voices, the voice limit (the least
// important voices give way) and the audio clock. Shared state is guarded by one audio lock.

#include <cstdint>
#include <functional>

namespace Engine {

class AudioEngine {
public:
    static constexpr int kChannels = 2;
    static constexpr int kDefaultSampleRate = 48000;
    static constexpr int kDefaultMaxVoices = 32;

    // Opens the default output device (SDL); false, with a warning logged, when there is none.
    static bool Open(int sampleRate = kDefaultSampleRate, int bufferFrames = 1024);
    static void Close();
    static bool isOpen();

    // The output rate Mix produces (the device's once opened). Setting it while open throws
    // InvalidOperationException.
    static int sampleRate();
    static void SetSampleRate(int sampleRate);

    // Fills `out` with `frames` interleaved stereo frames of everything playing, and moves the voices on.
    static void Mix(float* out, int frames);
    // Receives every mixed buffer (interleaved frames, channel count) on the thread that mixed it,
    // after the mix; an empty tap removes it, waiting for a call under way to return.
    using OutputTap = std::function<void(const float* samples, int frames, int channels)>;
    static void SetOutputTap(OutputTap tap);
    // Seconds of output mixed so far (the audio clock).
    static double dspTime();

    // At most this many voices play; a new voice replaces the least important one (highest priority
    // number, then the oldest) when that one is not more important than the new one.
    static int maxVoices();
    static void SetMaxVoices(int count);
    static int voiceCount();
};

} // namespace Engine
