#pragma once
// The device's microphone as the game records from it: a recording fills a clip of a fixed length
// at the asked rate from the moment it starts, on the engine's unscaled clock, and stops by itself
// when the clip is full unless it loops. Capture hardware is not read on this platform yet: the one
// input is the synthetic microphone, a generated voice-like signal (a hum with a syllable rhythm),
// so that recording, encoding and sending a vocal message run on every machine, headless included.

#include "base/types/ObjectRef.h"

#include <string>
#include <vector>

namespace Engine {

class AudioClip;

class Microphone {
public:
    Microphone() = delete;

    static constexpr const char* kSyntheticDevice = "Synthetic microphone";

    // The names of the inputs; an empty name means the default (the first).
    static std::vector<std::string> devices();
    // Starts recording into a new silent clip of `lengthSec` seconds at `frequency` Hz, one channel.
    // An unknown device, a second recording, a length or rate of 0 or less are
    // InvalidOperationException / ArgumentOutOfRangeException.
    static vx::ObjectRef<AudioClip> Start(const std::string& deviceName, bool loop, int lengthSec, int frequency);
    // Stops the recording; the clip keeps what was recorded until now. Nothing when none runs.
    static void End(const std::string& deviceName);
    // A recording runs and (without loop) its clip is not full yet.
    static bool IsRecording(const std::string& deviceName);
    // The frame of the clip the recording writes next.
    static int GetPosition(const std::string& deviceName);
    // The value of the synthetic input at `seconds` after a recording began, within -1..1.
    static float SyntheticSample(double seconds);
};

} // namespace Engine
