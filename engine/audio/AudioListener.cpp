/*
 * Reads and writes the volume and pause settings that the mixer applies to its whole output,
 * holding the audio lock for each access; being static, they are shared by all listener
 * components.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSourceState.h"

#include <algorithm>

namespace Engine {

float AudioListener::volume() {
    std::lock_guard lock(detail::AudioMutex());
    return detail::ListenerLocked().volume;
}

void AudioListener::SetVolume(float value) {
    std::lock_guard lock(detail::AudioMutex());
    detail::ListenerLocked().volume = std::clamp(value, 0.0f, 1.0f);
}

bool AudioListener::pause() {
    std::lock_guard lock(detail::AudioMutex());
    return detail::ListenerLocked().pause;
}

void AudioListener::SetPause(bool value) {
    std::lock_guard lock(detail::AudioMutex());
    detail::ListenerLocked().pause = value;
}

} // namespace Engine
