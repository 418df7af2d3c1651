#pragma once
// Plays audio clips on its object: one main clip (Play, Stop, Pause, looping, seeking) plus any number
// of one-shots, at a volume and pitch, with a priority against the voice limit, sent to a mixer group.

#include "engine/core/Component.h"

#include <memory>

namespace Engine {

class AudioClip;
class AudioMixerGroup;
namespace detail { struct AudioSourceState; }

class AudioSource final : public ComponentBase<AudioSource> {
public:
    AudioSource();
    ~AudioSource() override;

    // A copy takes the settings and is not playing.
    template <class V>
    static void Fields(V& v) {
        v.Kept("settings", &AudioSource::_state, &CopySettings);
        v.Value("playOnAwake", &AudioSource::_playOnAwake);
    }

    vx::ObjectRef<AudioClip> clip() const;
    void SetClip(vx::ObjectRef<AudioClip> clip);
    float volume() const;
    // Clamped to 0..1.
    void SetVolume(float value);
    float pitch() const;
    // Clamped to -3..3; below 0 plays as 0 (held).
    void SetPitch(float value);
    bool loop() const;
    void SetLoop(bool value);
    bool mute() const;
    void SetMute(bool value);
    // 0 is the most important, 256 the least (clamped); 128 by default.
    int priority() const;
    void SetPriority(int value);
    vx::ObjectRef<AudioMixerGroup> outputAudioMixerGroup() const;
    void SetOutputAudioMixerGroup(vx::ObjectRef<AudioMixerGroup> group);
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool value) { _playOnAwake = value; }

    // Plays the clip from the start (or from the time set while stopped); a playing source restarts.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // The main clip is playing (not paused, not finished, not stolen).
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    // Plays `clip` once on top of whatever plays, scaled by `volumeScale`; Stop ends it too.
    void PlayOneShot(vx::ObjectRef<AudioClip> clip, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The copy's own state takes the settings of the original's, which the mixing thread shares.
    static void CopySettings(std::shared_ptr<detail::AudioSourceState>& copy,
                             const std::shared_ptr<detail::AudioSourceState>& original);

    std::shared_ptr<detail::AudioSourceState> _state;
    bool _playOnAwake = true;
};

} // namespace Engine
