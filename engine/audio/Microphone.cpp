/*
 * Recording here is lazy: the clip is filled only when somebody asks about it. Start puts one
 * Recording into a shared slot, and CatchUp compares the unscaled time elapsed with the frames
 * already written and generates the difference. End, IsRecording and GetPosition each call CatchUp
 * first, so the clip's samples are as fresh as the last of those calls.
 */
#include "engine/audio/Microphone.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"

#include "base/errors/Exception.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace Engine {

namespace {

struct Recording {
    vx::ObjectRef<AudioClip> clip;
    double startedAt = 0.0;
    bool loop = false;
    // Frames of the clip written so far (they keep counting past the end of a looping clip).
    long long written = 0;
};

// The slot for the single recording. The hook that empties it is handed to Loop once, on the first
// call, because the second static is initialised only then.
std::optional<Recording>& Current() {
    static std::optional<Recording> current;
    static const bool resetHooked = (Loop::AddResetHook([] { current.reset(); }), true);
    (void)resetHooked;
    return current;
}

// An empty name and the synthetic device's name pass; any other name throws before the caller
// touches the slot.
void RequireDevice(const std::string& deviceName) {
    if (!deviceName.empty() && deviceName != Microphone::kSyntheticDevice)
        throw vx::InvalidOperationException("There is no microphone named '" + deviceName + "'");
}

// Writes the input up to now into the clip; a recording that does not loop ends with its clip.
void CatchUp(Recording& recording) {
    if (!recording.clip.alive()) return;
    AudioClip& clip = *recording.clip;
    const long long length = clip.samples();
    // Total frames due by now: 1.5 s at 16000 Hz gives 24000, so with 16000 written 8000 remain. A
    // fraction of a frame is cut off and picked up by a later call.
    long long target = static_cast<long long>((Time::unscaledTimeAsDouble() - recording.startedAt) * clip.frequency());
    if (!recording.loop) target = std::min(target, length);
    if (target <= recording.written) return;
    std::vector<float> chunk;
    while (recording.written < target) {
        // A chunk never crosses the end of the clip. With length 48000, written 40000 and target
        // 60000, the first pass puts 8000 frames at offset 40000 and the second puts 12000 at
        // offset 0.
        const long long offset = recording.written % length;
        const long long count = std::min(target - recording.written, length - offset);
        chunk.resize(static_cast<std::size_t>(count));
        // The sample's time comes from the running total, not the offset, so the signal goes on
        // without a jump when a loop wraps.
        for (long long i = 0; i < count; ++i)
            chunk[static_cast<std::size_t>(i)] =
                Microphone::SyntheticSample(static_cast<double>(recording.written + i) / clip.frequency());
        clip.SetData(chunk, static_cast<int>(offset));
        recording.written += count;
    }
}

} // namespace

std::vector<std::string> Microphone::devices() { return {kSyntheticDevice}; }

vx::ObjectRef<AudioClip> Microphone::Start(const std::string& deviceName, bool loop, int lengthSec, int frequency) {
    RequireDevice(deviceName);
    if (lengthSec <= 0) throw vx::ArgumentOutOfRangeException("lengthSec", "A recording lasts at least a second.");
    if (frequency <= 0) throw vx::ArgumentOutOfRangeException("frequency", "A recording needs a positive rate.");
    auto& current = Current();
    // IsRecording catches up and clears a recording that is full or whose clip is gone, so only
    // one still running blocks a new start.
    if (current && IsRecording(deviceName)) throw vx::InvalidOperationException("The microphone is already recording.");
    Recording recording;
    recording.clip = AudioClip::Create("Microphone", lengthSec * frequency, 1, frequency);
    recording.startedAt = Time::unscaledTimeAsDouble();
    recording.loop = loop;
    current = recording;
    return current->clip;
}

void Microphone::End(const std::string& deviceName) {
    RequireDevice(deviceName);
    auto& current = Current();
    if (!current) return;
    // Without this last catch-up the sound since the previous query would be missing from the
    // clip.
    CatchUp(*current);
    current.reset();
}

bool Microphone::IsRecording(const std::string& deviceName) {
    RequireDevice(deviceName);
    auto& current = Current();
    if (!current) return false;
    CatchUp(*current);
    // The clip is tested for life before its length is read, since it can be destroyed while the
    // slot still refers to it.
    if (!current->clip.alive() || (!current->loop && current->written >= current->clip->samples())) {
        current.reset();
        return false;
    }
    return true;
}

int Microphone::GetPosition(const std::string& deviceName) {
    RequireDevice(deviceName);
    auto& current = Current();
    if (!current || !current->clip.alive()) return 0;
    CatchUp(*current);
    const long long length = std::max(1, current->clip->samples());
    // A loop with 60000 frames written into 48000 reports 12000. Without a loop a full clip
    // reports its length until the slot is emptied, then 0.
    return static_cast<int>(current->loop ? current->written % length : std::min(current->written, length));
}

float Microphone::SyntheticSample(double seconds) {
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    // A 180 Hz voice with an overtone, swelling four times a second like syllables.
    const double syllables = 0.5 + 0.5 * std::sin(kTwoPi * 4.0 * seconds);
    const double voice = 0.6 * std::sin(kTwoPi * 180.0 * seconds) + 0.2 * std::sin(kTwoPi * 540.0 * seconds);
    return static_cast<float>(voice * syllables);
}

} // namespace Engine
