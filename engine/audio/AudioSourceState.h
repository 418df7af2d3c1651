#pragma once
// What an AudioSource shares with the mixing thread; every field is guarded by the audio lock.
// Internal to engine/audio.

#include "base/types/ObjectRef.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace Engine {

class AudioClip;
class AudioMixerGroup;

namespace detail {

struct AudioSourceState {
    vx::ObjectRef<AudioClip> clip;
    vx::ObjectRef<AudioMixerGroup> group;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool paused = false;
    int priority = 128;
    std::uint64_t mainVoice = 0; // the voice started by Play; 0 when stopped
    double startFrame = 0.0;     // where the next Play starts (set through time while stopped)
};

struct ListenerSettings {
    float volume = 1.0f;
    bool pause = false;
};

std::mutex& AudioMutex();
ListenerSettings& ListenerLocked();
// With the lock held: starts a voice of `clip` for `source` from frame `position`; 0 when the voice
// limit refuses it.
std::uint64_t StartVoiceLocked(const std::shared_ptr<AudioSourceState>& source, vx::ObjectRef<AudioClip> clip,
                               float volumeScale, bool oneShot, double position);
// With the lock held: stops the source's voices (the one-shots too when `all`).
void StopVoicesLocked(const AudioSourceState* source, bool all);
// With the lock held: the playback frame of a voice, or -1 when it is gone.
double VoicePositionLocked(std::uint64_t voice);
bool SetVoicePositionLocked(std::uint64_t voice, double position);

} // namespace detail
} // namespace Engine
