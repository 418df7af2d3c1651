#pragma once
// The game's one audio service, kept across scene changes: sound effects played from a pool of
// sources by priority, music with song queues and fades, received vocal messages played one after
// another, and the looping sounds of filling progress bars, one per ProgressSoundType, each playing
// while at least one bar of its kind fills. Everything it plays goes through its own mixer, whose
// groups Sfx, Bgm and Vocal carry the user's three volumes (decibels kept in the user settings).
// It only presents: nothing it holds is read by the simulation.

#include "utils/audio/AudioCategory.h"
#include "utils/audio/ProgressSoundType.h"
#include "utils/audio/SongQueue.h"
#include "runtime/FixedStepPeriodicOperation.h"
#include "runtime/SingletonBehaviour.h"

#include "models/match/ScreenSide.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/math/Vector3.h"
#include "engine/ui/controls/Slider.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Utils {

class SoundLimiter;

class AudioPlayer : public SingletonBehaviour<AudioPlayer> {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;
    static constexpr int kSourcesCount = 8;
    // What mute and the music fades write: the mixer's silence.
    static constexpr float kMutedDecibels = -80.0f;
    // The exposed mixer parameters.
    static constexpr const char* kSfxVolume = "SfxVolume";
    static constexpr const char* kBgmVolume = "BgmVolume";
    static constexpr const char* kVocalVolume = "VocalVolume";
    static constexpr const char* kLeftMusicVolume = "LeftMusicVolume";
    static constexpr const char* kRightMusicVolume = "RightMusicVolume";
    static constexpr const char* kMasterPitch = "MasterPitch";

    // Linear volume to decibels: 20 log10(volume), -100 for 0 or less.
    static float VolumeToDecibel(float volume);
    // Decibels to linear volume: 10^(decibel / 20), 0 below 0.01.
    static float DecibelToVolume(float decibel);

    // What the player asks of the floors above it: the sample sound of the effects slider (the
    // resource manager's). Unanswered, there is no sample sound.
    static inline std::function<vx::ObjectRef<Engine::AudioClip>()> VolumeAdjustSound;

    // Sound effects may be played: no scene change runs, the player exists and effects are on.
    static bool CanPlaySfxNow();
    // Effects are switched on (a loading match and the designer's stability tests switch them off).
    static bool Enabled() noexcept { return _enabled; }
    static void SetEnabled(bool value) noexcept { _enabled = value; }

    // Plays a sound effect once from the pool: nothing for a missing clip, or while effects may not
    // play unless `playEvenIfDisabled`. A busy pool gives way to a sound of higher priority than the
    // lowest one playing (below 10); one of priority 10 or more plays on a source of its own. A
    // limiter that refuses the clip stops the play.
    static void Play(const vx::ObjectRef<Engine::AudioClip>& clip, std::optional<Engine::Vector3> position = std::nullopt,
                     float volume = 1.0f, int priority = 2, float pitchModifier = 1.0f, bool playEvenIfDisabled = false,
                     SoundLimiter* soundLimiter = nullptr);

    // A new source of its own, `objectName` under the player, at the position (or the player's), flat
    // (not positional), with the clip, volume, pitch (1 for a factor of 0 or less) and priority set
    // as Play sets them; it does not start playing. The caller owns its object.
    static vx::ObjectRef<Engine::AudioSource> CreateNewSource(const vx::ObjectRef<Engine::AudioClip>& clip,
                                                              const std::string& objectName,
                                                              std::optional<Engine::Vector3> position = std::nullopt,
                                                              float volume = 1.0f, float pitchModifier = 1.0f,
                                                              int priority = 2, AudioCategory audioCategory = AudioCategory::Sfx);

    // The mixer and its three groups; the music source feeds the stem group of ActiveSide under Bgm.
    Engine::AudioMixer& Mixer() const { return *_mixer; }
    const vx::ObjectRef<Engine::AudioMixerGroup>& Sfx() const { return _sfx; }
    const vx::ObjectRef<Engine::AudioMixerGroup>& Bgm() const { return _bgm; }
    const vx::ObjectRef<Engine::AudioMixerGroup>& Vocal() const { return _vocal; }
    // The mixer's value of an exposed parameter (0 for an unknown name).
    float MixerValue(std::string_view parameter) const;

    // Volumes. The sliders of the options panel run 0..10 (linear volume times 10); the user's
    // volumes are kept in decibels.
    // Binds the three sliders found under the container ("SfxVolumeSlider", "BgmVolumeSlider",
    // "VocalVolumeSlider"; missing ones fail) to the volumes; a logged-in player with vocal messages
    // off has the voice volume at -100.
    void InitializeVolumeBars(Engine::SceneObject* barsContainer);
    // Shows the volume on the slider (when given); writes it to the mixer until the volumes are
    // initialized.
    void SetInitialVolume(Engine::Slider* slider, std::string_view mixerVolumeName, float volume);
    // The three stored volumes written to the mixer again (after a replay's volumes).
    void ResetVolumesBasedOnPrefs();
    bool VolumesInitialized() const { return _volumesInitialized; }
    // Slider values 0..10: each writes its group (effects and music not while muted) and stores the
    // decibels. Effects play the sample sound once volumes are initialized; the voice switches the
    // logged-in player's vocal messages on or off with it.
    void SetSfxVolume(float volume);
    void SetBgmVolume(float volume);
    void SetVocalVolume(float volume);
    // Effects and music silenced (the voice stays) while the microphone records; the stored volumes
    // are untouched.
    bool Muted() const { return _muted; }
    void SetMuted(bool value);
    // The pitch of everything the player plays.
    static void SetMasterPitch(float pitch);
    // The fixed levels of a replay: effects 0 dB, music -6 dB.
    static void SetReplayVolumes();
    // The stored effects volume is above the audible threshold (cached until a slider moves).
    bool IsSfxVolumeAudible();

    // Music. A new song fades the old one out over half the fade time and itself in over the other
    // half; the song already playing goes on. A song queue plays its song once, then a following
    // queue's after a few silent frames.
    static void ChangeSong(const vx::ObjectRef<Engine::AudioClip>& music, float fadeTime = 4.0f, bool replaceSongQueue = true);
    static void ChangeSongQueue(const vx::ObjectRef<SongQueue>& songQueue, float fadeTime = 4.0f);
    static void FadeOutMusic(float time = 2.0f, bool appliesAlsoToReplays = false);
    static void FadeInMusic(float time = 2.0f, bool appliesAlsoToReplays = false);
    static void PauseMusic();
    static void ResumeMusic();
    static const vx::ObjectRef<SongQueue>& CurrentSongQueue();
    bool IsMusicPlaying() const { return _isMusicPlaying; }
    Engine::AudioSource* MusicSource() const { return _bgmSource.get(); }
    // Seconds of the left/right music cross-fade, and the side whose stem is heard.
    float TransitionTime = 4.0f;
    Models::ScreenSide ActiveSide = Models::ScreenSide::LeftSide;
    float Crossfade() const { return _crossfade; }

    // Voice: a received message plays now, or after those waiting (and not while the microphone
    // records).
    void PlayVocalMessage(const vx::ObjectRef<Engine::AudioClip>& clip);
    // False when nothing plays.
    bool PauseVocalMessage();
    void ResumeVocalMessage();
    bool IsPlayingVocalMessage() const { return _isPlayingVocalMessage; }
    Engine::AudioSource* VocalSource() const { return _vocalSource.get(); }
    std::size_t WaitingVocalMessages() const { return _vocalMessages.size(); }
    // Raised when voice playback starts (true) or stops (false).
    vx::Event<bool> VocalMessagePlaybackChanged;
    // Raised when the voice slider switches the player's vocal messages on or off.
    vx::Event<> VocalMessagesSettingChanged;

    // Registers (isPlaying) or unregisters the bar with the looping sound of `type`; nothing for an
    // absent bar or a type without a sound.
    void ActivateProgressSound(bool isPlaying, Engine::Component* progressBar, ProgressSoundType type);

    // The looping source of `type`, or null when the type has no sound.
    Engine::AudioSource* ProgressSound(ProgressSoundType type) const;

    void Update() override;

protected:
    void InitializeOnAwake() override;
    // Bars destroyed with the old scene stop their sound.
    void OnSceneChanged() override;

private:
    class ProgressSoundsTracker {
    public:
        ProgressSoundsTracker(ProgressSoundType type, vx::ObjectRef<Engine::AudioSource> sound,
                              vx::ObjectRef<Engine::AudioClip> stopSound);

        void ProgressBarStart(Engine::Component* bar);
        void ProgressBarStop(Engine::Component* bar);
        void CheckForProgressBarStop();

        ProgressSoundType Type;
        Engine::AudioSource* Sound() const { return _sound.get(); }

    private:
        void SetIsProgressBarFilling(bool value);

        vx::ObjectRef<Engine::AudioSource> _sound;
        vx::ObjectRef<Engine::AudioClip> _stopSound;
        std::vector<vx::ObjectRef<Engine::Component>> _activeProgressBars;
        bool _isProgressBarFilling = false;
    };

    void SetIsPlayingVocalMessage(bool value);
    void WriteMixer(std::string_view parameter, float decibels);
    static void TweenMusicVolume(float to, float time);

    static inline bool _enabled = true;
    // Play chooses and starts a source under the player's lock, then the pool's, so that two callers
    // never take the same source.
    std::mutex _playerLock;
    std::mutex _sourcesLock;
    // Effects count as audible only above this many decibels.
    float _disabledDecibelThreshold = -100.0f;
    vx::ObjectRef<Engine::AudioMixer> _mixer;
    vx::ObjectRef<Engine::AudioMixerGroup> _sfx, _bgm, _vocal, _leftMusic, _rightMusic;
    vx::ObjectRef<Engine::Slider> _sfxSlider, _bgmSlider, _vocalSlider;
    vx::ObjectRef<Engine::AudioSource> _bgmSource;
    vx::ObjectRef<Engine::AudioSource> _vocalSource;
    std::deque<vx::ObjectRef<Engine::AudioClip>> _vocalMessages;
    FixedStepPeriodicOperation _pendingMessagesCheck = FixedStepPeriodicOperation::FromSeconds(0.5f);
    bool _volumesInitialized = false;
    std::optional<bool> _isSfxVolumeAudible;
    int _framesForNextSongInTheQueue = 6;
    bool _isMusicPlaying = false;
    float _crossfade = 0.0f;
    bool _muted = false;
    bool _vocalMessagePaused = false;
    bool _isPlayingVocalMessage = false;
    std::array<vx::ObjectRef<Engine::AudioSource>, kSourcesCount> _sources;
    std::array<int, kSourcesCount> _currentPriorities{};
    std::map<ProgressSoundType, vx::ObjectRef<Engine::AudioSource>> _progressSounds;
    std::map<ProgressSoundType, vx::ObjectRef<Engine::AudioClip>> _progressSoundStops;
    std::map<ProgressSoundType, ProgressSoundsTracker> _progressSoundsTrackers;
};

} // namespace Vexlings::Game::Utils
