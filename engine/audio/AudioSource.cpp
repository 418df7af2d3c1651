/*
 * Controls playback for one component through a state object shared with the mixing thread.
 * Setters write to that state under the audio lock, and the mixer reads it afresh for each block,
 * so volume, pitch, loop and mute also affect voices already playing. Play and PlayOneShot add
 * voices to the engine, and mainVoice records which one belongs to the main clip; the engine sets
 * it back to 0 when that voice goes.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSourceState.h"
#include "engine/core/FieldListCopy.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// The fields are shared with the mixing thread.
std::lock_guard<std::mutex> Lock() { return std::lock_guard<std::mutex>(detail::AudioMutex()); }

} // namespace

AudioSource::AudioSource() : _state(std::make_shared<detail::AudioSourceState>()) {}

// Leaves out paused, mainVoice and startFrame, so the copy starts out stopped and does not lay
// claim to the original's voice.
void AudioSource::CopySettings(std::shared_ptr<detail::AudioSourceState>& copy,
                               const std::shared_ptr<detail::AudioSourceState>& original) {
    auto lock = Lock();
    const detail::AudioSourceState& o = *original;
    copy->clip = o.clip;
    copy->group = o.group;
    copy->volume = o.volume;
    copy->pitch = o.pitch;
    copy->loop = o.loop;
    copy->mute = o.mute;
    copy->priority = o.priority;
}

AudioSource::~AudioSource() {
    auto lock = Lock();
    // Voices hold their own reference to the state, so without this they would play on after the
    // component is gone.
    detail::StopVoicesLocked(_state.get(), true);
}


vx::ObjectRef<AudioClip> AudioSource::clip() const { auto lock = Lock(); return _state->clip; }
// A voice already playing keeps the clip it started with; the new one is used from the next Play.
void AudioSource::SetClip(vx::ObjectRef<AudioClip> clip) { auto lock = Lock(); _state->clip = std::move(clip); }
float AudioSource::volume() const { auto lock = Lock(); return _state->volume; }
void AudioSource::SetVolume(float value) { auto lock = Lock(); _state->volume = std::clamp(value, 0.0f, 1.0f); }
float AudioSource::pitch() const { auto lock = Lock(); return _state->pitch; }
void AudioSource::SetPitch(float value) { auto lock = Lock(); _state->pitch = std::clamp(value, -3.0f, 3.0f); }
bool AudioSource::loop() const { auto lock = Lock(); return _state->loop; }
void AudioSource::SetLoop(bool value) { auto lock = Lock(); _state->loop = value; }
bool AudioSource::mute() const { auto lock = Lock(); return _state->mute; }
void AudioSource::SetMute(bool value) { auto lock = Lock(); _state->mute = value; }
int AudioSource::priority() const { auto lock = Lock(); return _state->priority; }
void AudioSource::SetPriority(int value) { auto lock = Lock(); _state->priority = std::clamp(value, 0, 256); }
vx::ObjectRef<AudioMixerGroup> AudioSource::outputAudioMixerGroup() const { auto lock = Lock(); return _state->group; }
void AudioSource::SetOutputAudioMixerGroup(vx::ObjectRef<AudioMixerGroup> group) {
    auto lock = Lock();
    _state->group = std::move(group);
}

void AudioSource::Play() {
    auto lock = Lock();
    // Ends only the main voice, so one-shots of this source ring on through a restart.
    detail::StopVoicesLocked(_state.get(), false);
    _state->paused = false;
    double start = _state->startFrame;
    // Used up by this Play, so the next one starts at the beginning unless SetTime is called
    // again.
    _state->startFrame = 0.0;
    // Stays 0 when there is no clip, the clip is empty or the voice limit refuses it; isPlaying
    // then reports false.
    _state->mainVoice = detail::StartVoiceLocked(_state, _state->clip, 1.0f, false, start);
}

void AudioSource::Stop() {
    auto lock = Lock();
    // Removing the main voice also resets mainVoice, so only the pause flag and a pending start
    // position are left to clear.
    detail::StopVoicesLocked(_state.get(), true);
    _state->paused = false;
    _state->startFrame = 0.0;
}

// The flag belongs to the source, so one-shots are held too, including those started while it is
// set.
void AudioSource::Pause() { auto lock = Lock(); _state->paused = true; }
void AudioSource::UnPause() { auto lock = Lock(); _state->paused = false; }

bool AudioSource::isPlaying() const {
    auto lock = Lock();
    return _state->mainVoice != 0 && !_state->paused;
}

int AudioSource::timeSamples() const {
    auto lock = Lock();
    double frame = _state->mainVoice != 0 ? detail::VoicePositionLocked(_state->mainVoice) : _state->startFrame;
    // The lower bound covers the -1 that marks a voice no longer in the list.
    return static_cast<int>(std::max(0.0, frame));
}

float AudioSource::time() const {
    auto lock = Lock();
    double frame = _state->mainVoice != 0 ? detail::VoicePositionLocked(_state->mainVoice) : _state->startFrame;
    if (!_state->clip.has_value() || frame < 0.0) return 0.0f;
    return static_cast<float>(frame / _state->clip->frequency());
}

void AudioSource::SetTime(float seconds) {
    auto lock = Lock();
    // Without a clip there is no rate to turn seconds into frames, so the call has no effect.
    if (!_state->clip.has_value()) return;
    double frame = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(_state->clip->length())) *
                   _state->clip->frequency();
    // Moves the playing voice if there is one, otherwise saves the frame for the next Play. For a
    // 48000 Hz clip lasting 2 seconds, 0.5 gives frame 24000 and 5 is cut to frame 96000.
    if (_state->mainVoice == 0 || !detail::SetVoicePositionLocked(_state->mainVoice, frame)) _state->startFrame = frame;
}

void AudioSource::PlayOneShot(vx::ObjectRef<AudioClip> clip, float volumeScale) {
    auto lock = Lock();
    // The returned id is dropped, so one-shots affect neither isPlaying nor time and cannot be
    // stopped singly.
    detail::StartVoiceLocked(_state, std::move(clip), std::max(0.0f, volumeScale), true, 0.0);
}

void AudioSource::OnEnable() {
    // clip() has released the lock before Play takes it; holding it across both would deadlock.
    if (_playOnAwake && clip().has_value()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

} // namespace Engine

VX_COMPONENT_FIELDS(Engine::AudioSource);
