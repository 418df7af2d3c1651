/*
 * Plays effects, music and vocal messages through one mixer, whose groups and sources
 * InitializeOnAwake builds before the other methods can use them. A volume goes from a slider (0
 * to 10) to decibels, then to the mixer and to UserSettings, from where fades, unmuting and resets
 * read it back. Effects share a fixed pool of sources; music has a single source that ChangeSong
 * refills and Update moves along the song queue; vocal messages wait in a list that Update works
 * off.
 */
#include "utils/audio/AudioPlayer.h"

#include "runtime/LoggedInPlayer.h"
#include "runtime/ReplayMode.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/routines/Async.h"
#include "utils/audio/AudioRecorder.h"
#include "utils/audio/SoundLimiter.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "utils/settings/UserSettings.h"
#include "runtime/ExecutionFlow.h"

#include "models/player/PlayerFull.h"

#include "base/text/Format.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/controls/Slider.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

namespace Vexlings::Game::Utils {

namespace {

// The source priority of a play priority: 0 (the least) to 15 and above (the most) as 255 to 50.
int SourcePriority(int priority) {
    // The fraction is cut off, not rounded: priority 10 gives 255 - 205 * 10 / 15 = 118.3, so 118.
    // Values outside 0 to 15 are clamped first.
    return static_cast<int>(Engine::Mathf::Lerp(255.0f, 50.0f, Engine::Mathf::Clamp01(static_cast<float>(priority) / 15.0f)));
}

using Settings = Assets::Vexlings::Scripts::Utils::UserSettings;

// The song queue in force belongs to the program, not to one player; a new engine run starts
// without one.
vx::ObjectRef<SongQueue>& SongQueueInForce() {
    static vx::ObjectRef<SongQueue> queue;
    static std::once_flag hooked;
    // The hook is added once for the whole program; without the flag each call would add another
    // one.
    std::call_once(hooked, [] { Engine::Loop::AddResetHook([] { queue = {}; }); });
    return queue;
}

// A source of the player's own under its object, flat and not started.
vx::ObjectRef<Engine::AudioSource> NewSource(Engine::SceneObject* parent, const std::string& name,
                                             const vx::ObjectRef<Engine::AudioMixerGroup>& group) {
    auto holder = Engine::SceneObject::Create(name, parent);
    auto source = holder->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetOutputAudioMixerGroup(group);
    return source;
}

} // namespace

// Full volume 1 is 0 dB and 0.5 is about -6 dB. Zero has no logarithm, so silence is the fixed
// floor of -100 dB.
float AudioPlayer::VolumeToDecibel(float volume) { return volume > 0.0f ? 20.0f * std::log10(volume) : -100.0f; }

// Reverses VolumeToDecibel, except that anything below 0.01 (-40 dB) becomes exactly 0. The silent
// floor of -100 dB would otherwise come back as 0.00001 and not as a slider at its very start.
float AudioPlayer::DecibelToVolume(float decibel) {
    const float volume = std::pow(10.0f, decibel / 20.0f);
    return volume < 0.01f ? 0.0f : volume;
}

// A parameter the mixer can't deliver reads as 0 dB, which is full level and not silence.
float AudioPlayer::MixerValue(std::string_view parameter) const {
    float value = 0.0f;
    return _mixer->GetFloat(parameter, value) ? value : 0.0f;
}

void AudioPlayer::WriteMixer(std::string_view parameter, float decibels) { _mixer->SetFloat(parameter, decibels); }

// Finds all three sliders before touching any volume, so a missing one throws before a listener is
// attached. Each slider gets its stored value first and its listener afterwards.
void AudioPlayer::InitializeVolumeBars(Engine::SceneObject* barsContainer) {
    const auto sliderOf = [barsContainer](std::string_view name) {
        const auto child = ExtensionMethods::GetChild(barsContainer, name, true);
        auto slider = child->GetComponent<Engine::Slider>();
        if (!slider.alive())
            throw vx::InvalidOperationException(vx::Format("'{0}' has no slider", std::string(name)));
        return slider;
    };
    _sfxSlider = sliderOf("SfxVolumeSlider");
    _bgmSlider = sliderOf("BgmVolumeSlider");
    _vocalSlider = sliderOf("VocalVolumeSlider");
    SetInitialVolume(_sfxSlider.get(), kSfxVolume, Settings::BattlefieldSfxVolume());
    _sfxSlider->onValueChanged().AddListener([this](float value) { SetSfxVolume(value); });
    SetInitialVolume(_bgmSlider.get(), kBgmVolume, Settings::BattlefieldBgmVolume());
    _bgmSlider->onValueChanged().AddListener([this](float value) { SetBgmVolume(value); });
    // Must come before the vocal slider is filled: a player who has vocal messages turned off then
    // sees it at 0, whatever level was stored.
    if (LoggedInPlayer::IsSet() && !LoggedInPlayer::Get()->AreVocalMessagesEnabled())
        Settings::SetBattlefieldVocalVolume(-100.0f);
    SetInitialVolume(_vocalSlider.get(), kVocalVolume, Settings::BattlefieldVocalVolume());
    _vocalSlider->onValueChanged().AddListener([this](float value) { SetVocalVolume(value); });
}

// Sets the slider from a level in decibels, for example -6 dB to about 5. The mixer is written
// only while _volumesInitialized is false, so opening a volume panel later doesn't disturb a level
// that a mute, fade or replay has set.
void AudioPlayer::SetInitialVolume(Engine::Slider* slider, std::string_view mixerVolumeName, float volume) {
    // Without notifying: the slider's value is the shown volume, not a new choice of the user's.
    if (!vx::IsNullOrFakeNull(slider)) slider->SetValueWithoutNotify(DecibelToVolume(volume) * 10.0f);
    if (!_volumesInitialized) WriteMixer(mixerVolumeName, volume);
}

void AudioPlayer::ResetVolumesBasedOnPrefs() {
    // Lowering the flag is what makes the three calls below write to the mixer as well. It also
    // works before any volume panel exists, since a null slider is simply skipped.
    _volumesInitialized = false;
    SetInitialVolume(_sfxSlider.get(), kSfxVolume, Settings::BattlefieldSfxVolume());
    SetInitialVolume(_bgmSlider.get(), kBgmVolume, Settings::BattlefieldBgmVolume());
    SetInitialVolume(_vocalSlider.get(), kVocalVolume, Settings::BattlefieldVocalVolume());
    // While a recording mutes them, effects and music come back only when it ends.
    if (_muted) {
        WriteMixer(kSfxVolume, kMutedDecibels);
        WriteMixer(kBgmVolume, kMutedDecibels);
    }
    _volumesInitialized = true;
}

// Takes the slider's 0 to 10. While muted, only the setting changes; SetMuted(false) reads it
// later, so a choice made during a recording isn't lost.
void AudioPlayer::SetSfxVolume(float volume) {
    const float decibels = VolumeToDecibel(volume / 10.0f);
    if (!_muted) WriteMixer(kSfxVolume, decibels);
    Settings::SetBattlefieldSfxVolume(decibels);
    // Has to be updated before the sample below, because Play asks CanPlaySfxNow, which reads this
    // flag. Coming up from 0, the sample would otherwise be dropped.
    _isSfxVolumeAudible = volume > 0.0f;
    if (volume > 0.0f && _volumesInitialized && VolumeAdjustSound) Play(VolumeAdjustSound(), std::nullopt, 1.0f, 10);
}

void AudioPlayer::SetBgmVolume(float volume) {
    const float decibels = VolumeToDecibel(volume / 10.0f);
    if (!_muted) WriteMixer(kBgmVolume, decibels);
    Settings::SetBattlefieldBgmVolume(decibels);
}

// Unlike the other two setters it ignores _muted, as muting covers only effects and music. It also
// keeps the player's vocal message switch in step with the slider: above 0 is on, 0 is off.
void AudioPlayer::SetVocalVolume(float volume) {
    const float linear = volume / 10.0f;
    const float decibels = VolumeToDecibel(linear);
    WriteMixer(kVocalVolume, decibels);
    Settings::SetBattlefieldVocalVolume(decibels);
    // True only when the slider crosses zero, so dragging it from 3 to 7 neither sets the switch
    // again nor raises the event.
    if (LoggedInPlayer::IsSet() && (linear > 0.0f) != LoggedInPlayer::Get()->AreVocalMessagesEnabled()) {
        LoggedInPlayer::Get()->SetAreVocalMessagesEnabled(linear > 0.0f);
        ExtensionMethods::SafeInvoke(VocalMessagesSettingChanged);
    }
    if (!(linear > 0.0f) || !_volumesInitialized || !VolumeAdjustSound) return;
    const auto sample = VolumeAdjustSound();
    if (!sample.alive()) return;
    // Heard at the voice's level, outside the effects pool.
    auto camera = Engine::Camera::main();
    auto source = NewSource(gameObjectPtr(), "One-shot Audio", _vocal);
    if (camera.alive()) source->transform().SetPosition(camera->transform().position());
    source->SetClip(sample);
    source->SetVolume(linear);
    source->Play();
    // The temporary source is scheduled for removal as soon as it starts, so nothing has to keep
    // track of it.
    Engine::Destroy(source->gameObject(), sample->length());
}

// Unmuting restores the stored settings, not the levels that were in the mixer before, so changes
// made in between take effect here.
void AudioPlayer::SetMuted(bool value) {
    if (value == _muted) return;
    _muted = value;
    WriteMixer(kSfxVolume, value ? kMutedDecibels : Settings::BattlefieldSfxVolume());
    WriteMixer(kBgmVolume, value ? kMutedDecibels : Settings::BattlefieldBgmVolume());
}

void AudioPlayer::SetMasterPitch(float pitch) {
    if (IsCurrentlyInstanced()) Singleton()->WriteMixer(kMasterPitch, pitch);
}

// Sets effects to 0 dB and music to -6 dB, about half amplitude, for a replay. UserSettings stay
// untouched, so ResetVolumesBasedOnPrefs brings the user's levels back. The flag is forced to true
// because CanPlaySfxNow would otherwise drop effects for a user who has them turned off.
void AudioPlayer::SetReplayVolumes() {
    AudioPlayer* player = Singleton();
    player->WriteMixer(kSfxVolume, 0.0f);
    player->WriteMixer(kBgmVolume, -6.0f);
    player->_isSfxVolumeAudible = true;
}

bool AudioPlayer::IsSfxVolumeAudible() {
    // Read from the settings only on first use; after that SetSfxVolume and SetReplayVolumes keep
    // the cached answer up to date.
    if (!_isSfxVolumeAudible) _isSfxVolumeAudible = Settings::BattlefieldSfxVolume() > _disabledDecibelThreshold;
    return *_isSfxVolumeAudible;
}

const vx::ObjectRef<SongQueue>& AudioPlayer::CurrentSongQueue() { return SongQueueInForce(); }

// Swaps the music in two halves. With a fadeTime of 2, a playing song fades out for 1 second, then
// the delayed step changes the clip and fades in for 1 second. With nothing playing there is no
// delay, and a null clip fades out and stops. Asking for the song already playing changes nothing
// but the queue.
void AudioPlayer::ChangeSong(const vx::ObjectRef<Engine::AudioClip>& music, float fadeTime, bool replaceSongQueue) {
    // A replay keeps the music of its booth, but may still be silenced.
    if (Battlefield::ReplayMode::IsActive() && music.alive()) return;
    if (replaceSongQueue) SongQueueInForce() = {};
    AudioPlayer* player = Singleton();
    if (!player->_volumesInitialized) player->ResetVolumesBasedOnPrefs();
    // A player whose sources were taken away plays no music.
    if (!player->_bgmSource.alive()) return;
    float delay = 0.0f;
    if (player->_bgmSource->isPlaying()) {
        if (player->_bgmSource->clip().get() == music.get()) return;
        delay = fadeTime / 2.0f;
        FadeOutMusic(delay);
    }
    // Set after FadeOutMusic, which clears the flag. Left false, Update would not move the queue
    // on when the new song ends.
    if (music.alive()) player->_isMusicPlaying = true;
    Coroutines::Async::Call(
        delay,
        Coroutines::Async::Action([music, fadeTime] {
            // The player or its source may have gone during the delay, so both are looked up again
            // here and not captured.
            if (!IsCurrentlyInstanced() || !Singleton()->_bgmSource.alive()) return;
            AudioPlayer* current = Singleton();
            Engine::AudioSource& source = *current->_bgmSource;
            // The old song's voice would go on under the new clip.
            if (source.clip().get() != music.get()) source.Stop();
            source.SetClip(music);
            // A queue picks what follows its song; a lone song repeats.
            source.SetLoop(!SongQueueInForce().alive());
            if (!music.alive()) {
                source.Stop();
                return;
            }
            if (!source.isPlaying()) source.Play();
            FadeInMusic(fadeTime / 2.0f);
        }),
        Coroutines::Async::AsyncTimeMode::UnscaledTime, ExecutionCycle::Update);
}

// The queue goes in force first and false is passed on, because ChangeSong would otherwise clear
// it again. The delayed step also reads it to decide on looping. A null queue fades the music out
// and leaves no queue behind.
void AudioPlayer::ChangeSongQueue(const vx::ObjectRef<SongQueue>& songQueue, float fadeTime) {
    SongQueueInForce() = songQueue;
    ChangeSong(songQueue.alive() ? songQueue->Clip() : vx::ObjectRef<Engine::AudioClip>(), fadeTime, false);
}

// Moves the music level to a target in decibels, starting from whatever level the mixer has now,
// so a fade that interrupts another doesn't jump. A time of zero or less writes the level at once.
void AudioPlayer::TweenMusicVolume(float to, float time) {
    AudioPlayer* player = Singleton();
    // One fade at a time: a fade in cuts the fade out still running short.
    Engine::Tweens::Kill(player->_mixer.get());
    const auto write = [](float decibels) {
        // A recording keeps the music silent whatever a fade asks.
        if (IsCurrentlyInstanced() && !Singleton()->_muted) Singleton()->WriteMixer(kBgmVolume, decibels);
    };
    if (time <= 0.0f) {
        write(to);
        return;
    }
    // The mixer is passed as the tween's target, which is how Kill above finds a fade that is
    // still running. Unscaled time keeps fades going when game time is slowed or stopped.
    Engine::Tweens::To<float>(
        [] { return IsCurrentlyInstanced() ? Singleton()->MixerValue(kBgmVolume) : kMutedDecibels; }, write, to, time,
        player->_mixer)
        ->SetUnscaled(true);
}

// Lowers only the level; the source plays on silently. Clearing _isMusicPlaying keeps Update from
// starting the next queued song meanwhile.
void AudioPlayer::FadeOutMusic(float time, bool appliesAlsoToReplays) {
    if (!IsCurrentlyInstanced()) return;
    if (Battlefield::ReplayMode::IsActive() && !appliesAlsoToReplays) return;
    TweenMusicVolume(kMutedDecibels, time);
    Singleton()->_isMusicPlaying = false;
}

// Fades to the user's stored level, and starts the source if it was not playing, so a song stopped
// earlier is heard again.
void AudioPlayer::FadeInMusic(float time, bool appliesAlsoToReplays) {
    if (!IsCurrentlyInstanced()) return;
    if (Battlefield::ReplayMode::IsActive() && !appliesAlsoToReplays) return;
    TweenMusicVolume(Settings::BattlefieldBgmVolume(), time);
    AudioPlayer* player = Singleton();
    if (player->_bgmSource.alive() && !player->_bgmSource->isPlaying()) player->_bgmSource->Play();
    player->_isMusicPlaying = true;
}

// The flag tells a pause from the end of a song: a paused source also reports that it isn't
// playing, and Update would take that as a reason to go to the next song.
void AudioPlayer::PauseMusic() {
    if (!IsCurrentlyInstanced()) return;
    Singleton()->_isMusicPlaying = false;
    if (Singleton()->_bgmSource.alive()) Singleton()->_bgmSource->Pause();
}

void AudioPlayer::ResumeMusic() {
    if (!IsCurrentlyInstanced()) return;
    Singleton()->_isMusicPlaying = true;
    if (Singleton()->_bgmSource.alive()) Singleton()->_bgmSource->UnPause();
}

void AudioPlayer::PlayVocalMessage(const vx::ObjectRef<Engine::AudioClip>& clip) {
    if (!clip.alive() || !_vocalSource.alive()) return;
    const bool recording = AudioRecorder::IsCurrentlyInstanced() && AudioRecorder::Singleton()->IsRecording();
    // A message also waits when others are already waiting, even if the source is free at this
    // moment, so messages are heard in the order they came.
    if (_vocalSource->isPlaying() || recording || !_vocalMessages.empty()) {
        _vocalMessages.push_back(clip);
        return;
    }
    _vocalSource->SetClip(clip);
    _vocalSource->Play();
    SetIsPlayingVocalMessage(true);
}

// Returns true only when a message really was playing and is now held, so a caller can tell
// whether there is anything to resume.
bool AudioPlayer::PauseVocalMessage() {
    if (!_vocalSource.alive() || !_vocalSource->clip().alive() || !_vocalSource->isPlaying()) return false;
    _vocalSource->Pause();
    // Update reads this flag to tell a held message from a finished one; without it the next check
    // would let go of the clip and nothing could be resumed.
    _vocalMessagePaused = true;
    SetIsPlayingVocalMessage(false);
    return true;
}

void AudioPlayer::ResumeVocalMessage() {
    if (!_vocalSource.alive() || !_vocalSource->clip().alive() || _vocalSource->isPlaying()) return;
    _vocalSource->UnPause();
    _vocalMessagePaused = false;
    SetIsPlayingVocalMessage(true);
}

// Listeners hear only real changes, and the field is set before they are called. An exception from
// one of them is logged here, so it can't break off Update or the start of a message.
void AudioPlayer::SetIsPlayingVocalMessage(bool value) {
    if (value == _isPlayingVocalMessage) return;
    _isPlayingVocalMessage = value;
    try {
        ExtensionMethods::SafeInvoke(VocalMessagePlaybackChanged, value);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

// Does three independent jobs: vocal messages at the pace of their timer, then the song queue and
// the left and right music levels on every frame.
void AudioPlayer::Update() {
    if (_pendingMessagesCheck.IsTimeToExecute() && _vocalSource.alive() && !_vocalSource->isPlaying()) {
        if (_vocalMessagePaused) {
            SetIsPlayingVocalMessage(false);
        } else if (!_vocalMessages.empty() && !_vocalSource->clip().alive()) {
            auto next = std::move(_vocalMessages.front());
            _vocalMessages.pop_front();
            _vocalSource->SetClip(next);
            // A clip that died while waiting is used up without being played; the next check takes
            // the message after it.
            if (next.alive()) {
                _vocalSource->Play();
                SetIsPlayingVocalMessage(true);
            }
        } else {
            // A finished message lets go of its clip here; the next one starts at the next check.
            _vocalSource->SetClip({});
            SetIsPlayingVocalMessage(false);
        }
    }

    const auto& queue = SongQueueInForce();
    // Counts frames in which the music should be playing but isn't. From 5 the counter falls to 1
    // in four frames and the fifth changes the song; a single frame that fails the test starts the
    // count again, so a short gap doesn't skip a song.
    if (queue.alive() && _isMusicPlaying && _bgmSource.alive() && !_bgmSource->isPlaying() && Engine::Application::isFocused() &&
        !Battlefield::ReplayMode::IsActive()) {
        if (_framesForNextSongInTheQueue <= 1) {
            _framesForNextSongInTheQueue = 5;
            // At the end of the queue, when GetNext gives nothing, the current entry stays in
            // force and its song is played again.
            if (auto next = queue->GetNext(); next.alive()) SongQueueInForce() = next;
            ChangeSong(SongQueueInForce()->Clip(), 0.0f, false);
        } else {
            --_framesForNextSongInTheQueue;
        }
    } else {
        _framesForNextSongInTheQueue = 5;
    }

    // The music plays into the stem of the side heard; a change of side fades that stem in and the
    // other out over TransitionTime.
    const float side = ActiveSide == Models::ScreenSide::LeftSide ? 0.0f : 1.0f;
    const auto& stem = side == 0.0f ? _leftMusic : _rightMusic;
    if (_bgmSource.alive() && _bgmSource->outputAudioMixerGroup().get() != stem.get()) _bgmSource->SetOutputAudioMixerGroup(stem);
    if (_crossfade != side) {
        const float step = Engine::Time::smoothDeltaTime() / TransitionTime;
        // _crossfade runs from 0 (left) to 1 (right), and the clamp stops it from overshooting.
        // Going right, at 0.25 the left stem is at 0.75 or -2.5 dB and the right one at -12 dB.
        _crossfade = std::clamp(side > _crossfade ? _crossfade + step : _crossfade - step, 0.0f, 1.0f);
        // Snapping to the exact end makes the comparison above fail on the next frame, which ends
        // the mixer writes.
        if (std::abs(_crossfade - side) < 1e-6f) _crossfade = side;
        WriteMixer(kLeftMusicVolume, VolumeToDecibel(1.0f - _crossfade));
        WriteMixer(kRightMusicVolume, VolumeToDecibel(_crossfade));
    }
}

void AudioPlayer::ActivateProgressSound(bool isPlaying, Engine::Component* progressBar, ProgressSoundType type) {
    if (vx::IsNullOrFakeNull(progressBar)) return;
    const auto found = _progressSoundsTrackers.find(type);
    if (found == _progressSoundsTrackers.end()) return;
    if (isPlaying) found->second.ProgressBarStart(progressBar);
    else found->second.ProgressBarStop(progressBar);
}

Engine::AudioSource* AudioPlayer::ProgressSound(ProgressSoundType type) const {
    const auto found = _progressSoundsTrackers.find(type);
    return found == _progressSoundsTrackers.end() ? nullptr : found->second.Sound();
}

// The instance is checked before Singleton is used, so the order of these terms matters.
bool AudioPlayer::CanPlaySfxNow() {
    return !ExecutionFlow::IsChangingScene() && IsCurrentlyInstanced() && Singleton()->IsSfxVolumeAudible() && _enabled;
}

// Plays an effect on the first idle source of the pool, else on the busy one with the lowest
// priority, else, for priority 10 and above, on a temporary source. A null clip does nothing, and
// playEvenIfDisabled skips only the CanPlaySfxNow test.
void AudioPlayer::Play(const vx::ObjectRef<Engine::AudioClip>& clip, std::optional<Engine::Vector3> position, float volume,
                       int priority, float pitchModifier, bool playEvenIfDisabled, SoundLimiter* soundLimiter) {
    if (!clip.alive()) return;
    if (!playEvenIfDisabled && !CanPlaySfxNow()) return;
    if (ExecutionFlow::IsApplicationShuttingDown()) return;
    // Asked last, so the limiter never sees a sound that the checks above have already dropped.
    if (soundLimiter != nullptr && !soundLimiter->IsPlayableNow(clip)) return;
    AudioPlayer* player = Singleton();
    Engine::Vector3 at = position.value_or(player->transform().position());
    auto camera = Engine::Camera::main();
    // Sharing the camera's depth means that only the sideways and vertical distance to the camera
    // remains.
    at.z = camera.alive() ? camera->transform().position().z : -10.0f;
    // Both locks are held from the search to the end, so two calls can't pick the same source.
    // Code that takes both must keep this order, or it could deadlock.
    std::lock_guard playerLock(player->_playerLock);
    std::lock_guard sourcesLock(player->_sourcesLock);
    int chosen = -1;
    for (int i = 0; i < kSourcesCount; ++i) {
        const auto& source = player->_sources[static_cast<std::size_t>(i)];
        if (!source.alive()) continue;
        if (!source->isPlaying()) {
            chosen = i;
            break;
        }
        // Sounds of priority 10 or more are never cut off.
        int current = player->_currentPriorities[static_cast<std::size_t>(i)];
        // With sources busy at 3, 7 and 12, a new sound of priority 8 takes the one at 3. A sound
        // of priority 3 takes none, because equal priority doesn't cut in.
        if (current < priority && current < 10 &&
            (chosen < 0 || current < player->_currentPriorities[static_cast<std::size_t>(chosen)]))
            chosen = i;
    }
    if (Battlefield::ReplayMode::IsActive()) volume *= 0.85f;
    if (pitchModifier <= 0.0f) pitchModifier = 1.0f;
    if (chosen >= 0) {
        auto& source = player->_sources[static_cast<std::size_t>(chosen)];
        source->Stop();
        source->SetVolume(volume);
        source->transform().SetPosition(at);
        source->SetClip(clip);
        source->SetPitch(pitchModifier);
        source->SetPriority(SourcePriority(priority));
        player->_currentPriorities[static_cast<std::size_t>(chosen)] = priority;
        source->Play();
        return;
    }
    // With no source to be had, a less important sound is dropped without a message.
    if (priority < 10) return;
    Engine::Debug::LogWarning(vx::Format("A 'force play' sound with priority {0} has been played, since all audio sources were busy",
                                         priority));
    auto source = NewSource(player->gameObjectPtr(), "One-shot Audio", player->_sfx);
    auto holder = source->gameObject();
    holder->transform().SetPosition(at);
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetPitch(pitchModifier);
    source->SetPriority(50);
    source->Play();
    Engine::Destroy(holder, clip->length());
}

// Builds a source outside the effects pool and returns it without starting it. Play never reuses
// it and nothing here removes it, so both starting and destroying it are up to the caller.
vx::ObjectRef<Engine::AudioSource> AudioPlayer::CreateNewSource(const vx::ObjectRef<Engine::AudioClip>& clip,
                                                                const std::string& objectName,
                                                                std::optional<Engine::Vector3> position, float volume,
                                                                float pitchModifier, int priority, AudioCategory audioCategory) {
    AudioPlayer* player = Singleton();
    auto source = NewSource(player->gameObjectPtr(), objectName,
                            audioCategory == AudioCategory::Music ? player->_bgm : player->_sfx);
    source->transform().SetPosition(position.value_or(player->transform().position()));
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetPitch(pitchModifier <= 0.0f ? 1.0f : pitchModifier);
    source->SetPriority(SourcePriority(priority));
    return source;
}

void AudioPlayer::InitializeOnAwake() {
    _mixer = vx::MakeObject<Engine::AudioMixer>("AudioPlayer");
    _sfx = _mixer->AddGroup("Sfx");
    _bgm = _mixer->AddGroup("Bgm");
    // The two stems are children of the music group, so kBgmVolume governs both while each keeps
    // its own level for the crossfade.
    _leftMusic = _mixer->AddGroup("Left", _bgm.get());
    _rightMusic = _mixer->AddGroup("Right", _bgm.get());
    _vocal = _mixer->AddGroup("Vocal");
    // The volume methods address the mixer by these names, so a parameter must be exposed here
    // before it is written or read.
    _mixer->ExposeParameter(kSfxVolume, *_sfx);
    _mixer->ExposeParameter(kBgmVolume, *_bgm);
    _mixer->ExposeParameter(kVocalVolume, *_vocal);
    _mixer->ExposeParameter(kLeftMusicVolume, *_leftMusic);
    _mixer->ExposeParameter(kRightMusicVolume, *_rightMusic);
    _mixer->ExposeParameter(kMasterPitch, *_mixer->master(), Engine::AudioMixer::ParameterKind::Pitch);
    // Starts at the end that belongs to the current side, so Update has no fade to run on the
    // first frame.
    _crossfade = ActiveSide == Models::ScreenSide::LeftSide ? 0.0f : 1.0f;
    WriteMixer(kLeftMusicVolume, VolumeToDecibel(1.0f - _crossfade));
    WriteMixer(kRightMusicVolume, VolumeToDecibel(_crossfade));

    for (int i = 0; i < kSourcesCount; ++i)
        _sources[static_cast<std::size_t>(i)] = NewSource(gameObjectPtr(), "Effects source " + std::to_string(i), _sfx);
    _bgmSource = NewSource(gameObjectPtr(), "Music", _crossfade == 0.0f ? _leftMusic : _rightMusic);
    _vocalSource = NewSource(gameObjectPtr(), "Vocal messages", _vocal);
    // Without a template giving the looping sources, each kind gets a silent one of its own, which
    // takes its clip when the sound assets are loaded.
    if (_progressSounds.empty()) {
        for (const ProgressSoundType type : {ProgressSoundType::Experience, ProgressSoundType::Coins}) {
            auto source = NewSource(gameObjectPtr(), "Progress sound " + ToString(type), _sfx);
            source->SetLoop(true);
            _progressSounds[type] = source;
        }
    }
    // Runs after the default sources are made, so they get trackers too. A kind without a stop
    // sound gets an empty clip and ends silently.
    for (const auto& [type, source] : _progressSounds) {
        const auto stop = _progressSoundStops.find(type);
        _progressSoundsTrackers.emplace(
            type, ProgressSoundsTracker(type, source,
                                        stop == _progressSoundStops.end() ? vx::ObjectRef<Engine::AudioClip>()
                                                                          : stop->second));
    }
}

// Bars that went away with the old scene never report a stop, so their looping sounds would go on
// without this check.
void AudioPlayer::OnSceneChanged() {
    for (auto& [type, tracker] : _progressSoundsTrackers) tracker.CheckForProgressBarStop();
}

AudioPlayer::ProgressSoundsTracker::ProgressSoundsTracker(ProgressSoundType type,
                                                          vx::ObjectRef<Engine::AudioSource> sound,
                                                          vx::ObjectRef<Engine::AudioClip> stopSound)
    : Type(type), _sound(std::move(sound)), _stopSound(std::move(stopSound)) {}

// One loop serves several bars: the first starts it and it runs until the last has stopped. A bar
// that starts twice is listed once.
void AudioPlayer::ProgressSoundsTracker::ProgressBarStart(Engine::Component* bar) {
    if (vx::IsNullOrFakeNull(bar)) return;
    if (std::none_of(_activeProgressBars.begin(), _activeProgressBars.end(),
                     [bar](const auto& active) { return active.get() == bar; }))
        _activeProgressBars.emplace_back(bar);
    SetIsProgressBarFilling(true);
}

void AudioPlayer::ProgressSoundsTracker::ProgressBarStop(Engine::Component* bar) {
    std::erase_if(_activeProgressBars, [bar](const auto& active) { return active.get() == bar; });
    CheckForProgressBarStop();
}

// Drops bars that are gone or have lost their object, then sets the state from what is left, so a
// destroyed bar can't keep the loop alive.
void AudioPlayer::ProgressSoundsTracker::CheckForProgressBarStop() {
    std::erase_if(_activeProgressBars, [](const auto& active) {
        return vx::IsNullOrFakeNull(active) || vx::IsNullOrFakeNull(active->gameObjectPtr());
    });
    SetIsProgressBarFilling(!_activeProgressBars.empty());
}

void AudioPlayer::ProgressSoundsTracker::SetIsProgressBarFilling(bool value) {
    // Without this test a second bar would restart the loop, and each check with no bars would
    // play the stop sound again.
    if (value == _isProgressBarFilling) return;
    _isProgressBarFilling = value;
    if (!_sound.alive()) return;
    if (value) {
        _sound->Play();
        return;
    }
    // The loop ends first because the stop sound goes through the same source, and a later Stop
    // could cut it off.
    _sound->Stop();
    if (_stopSound.alive()) _sound->PlayOneShot(_stopSound);
}

} // namespace Vexlings::Game::Utils
