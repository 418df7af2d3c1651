#include "utils/audio/AudioPlayer.h"

#include "runtime/ReplayManager.h"
#include "utils/audio/SoundLimiter.h"
#include "runtime/ExecutionFlow.h"

#include "base/text/Format.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <string>

namespace Vexlings::Game::Utils {

namespace {

// The source priority of a play priority: 0 (the least) to 15 and above (the most) as 255 to 50.
int SourcePriority(int priority) {
    return static_cast<int>(Engine::Mathf::Lerp(255.0f, 50.0f, Engine::Mathf::Clamp01(static_cast<float>(priority) / 15.0f)));
}

} // namespace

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

bool AudioPlayer::CanPlaySfxNow() {
    return !ExecutionFlow::IsChangingScene() && IsCurrentlyInstanced() && _enabled;
}

void AudioPlayer::Play(const vx::ObjectRef<Engine::AudioClip>& clip, std::optional<Engine::Vector3> position, float volume,
                       int priority, float pitchModifier, bool playEvenIfDisabled, SoundLimiter* soundLimiter) {
    if (!clip.alive()) return;
    if (!playEvenIfDisabled && !CanPlaySfxNow()) return;
    if (ExecutionFlow::IsApplicationShuttingDown()) return;
    if (soundLimiter != nullptr && !soundLimiter->IsPlayableNow(clip)) return;
    AudioPlayer* player = Singleton();
    Engine::Vector3 at = position.value_or(player->transform().position());
    auto camera = Engine::Camera::main();
    at.z = camera.alive() ? camera->transform().position().z : -10.0f;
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
        if (current < priority && current < 10 &&
            (chosen < 0 || current < player->_currentPriorities[static_cast<std::size_t>(chosen)]))
            chosen = i;
    }
    if (Battlefield::ReplayManager::IsActive()) volume *= 0.85f;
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
    if (priority < 10) return;
    Engine::Debug::LogWarning(vx::Format("A 'force play' sound with priority {0} has been played, since all audio sources were busy",
                                         priority));
    auto holder = Engine::SceneObject::Create("One-shot Audio", player->gameObjectPtr());
    holder->transform().SetPosition(at);
    auto source = holder->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetPitch(pitchModifier);
    source->SetPriority(50);
    source->Play();
    Engine::Destroy(holder, clip->length());
}

vx::ObjectRef<Engine::AudioSource> AudioPlayer::CreateNewSource(const vx::ObjectRef<Engine::AudioClip>& clip,
                                                                const std::string& objectName,
                                                                std::optional<Engine::Vector3> position, float volume,
                                                                float pitchModifier, int priority, AudioCategory audioCategory) {
    AudioPlayer* player = Singleton();
    auto holder = Engine::SceneObject::Create(objectName, player->gameObjectPtr());
    holder->transform().SetPosition(position.value_or(player->transform().position()));
    auto source = holder->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetPitch(pitchModifier <= 0.0f ? 1.0f : pitchModifier);
    source->SetPriority(SourcePriority(priority));
    // The player has no mixer groups of its own yet: both categories feed the master output.
    static_cast<void>(audioCategory);
    return source;
}

void AudioPlayer::InitializeOnAwake() {
    for (int i = 0; i < kSourcesCount; ++i) {
        auto holder = Engine::SceneObject::Create("Effects source " + std::to_string(i), gameObjectPtr());
        auto source = holder->AddComponent<Engine::AudioSource>();
        source->SetPlayOnAwake(false);
        _sources[static_cast<std::size_t>(i)] = source;
    }
    // Without a template giving the looping sources, each kind gets a silent one of its own, which
    // takes its clip when the sound assets are loaded.
    if (_progressSounds.empty()) {
        for (const ProgressSoundType type : {ProgressSoundType::Experience, ProgressSoundType::Coins}) {
            auto holder = Engine::SceneObject::Create("Progress sound " + ToString(type), gameObjectPtr());
            auto source = holder->AddComponent<Engine::AudioSource>();
            source->SetPlayOnAwake(false);
            source->SetLoop(true);
            _progressSounds[type] = source;
        }
    }
    for (const auto& [type, source] : _progressSounds) {
        const auto stop = _progressSoundStops.find(type);
        _progressSoundsTrackers.emplace(
            type, ProgressSoundsTracker(type, source,
                                        stop == _progressSoundStops.end() ? vx::ObjectRef<Engine::AudioClip>()
                                                                          : stop->second));
    }
}

void AudioPlayer::OnSceneChanged() {
    for (auto& [type, tracker] : _progressSoundsTrackers) tracker.CheckForProgressBarStop();
}

AudioPlayer::ProgressSoundsTracker::ProgressSoundsTracker(ProgressSoundType type,
                                                          vx::ObjectRef<Engine::AudioSource> sound,
                                                          vx::ObjectRef<Engine::AudioClip> stopSound)
    : Type(type), _sound(std::move(sound)), _stopSound(std::move(stopSound)) {}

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

void AudioPlayer::ProgressSoundsTracker::CheckForProgressBarStop() {
    std::erase_if(_activeProgressBars, [](const auto& active) {
        return vx::IsNullOrFakeNull(active) || vx::IsNullOrFakeNull(active->gameObjectPtr());
    });
    SetIsProgressBarFilling(!_activeProgressBars.empty());
}

void AudioPlayer::ProgressSoundsTracker::SetIsProgressBarFilling(bool value) {
    if (value == _isProgressBarFilling) return;
    _isProgressBarFilling = value;
    if (!_sound.alive()) return;
    if (value) {
        _sound->Play();
        return;
    }
    _sound->Stop();
    if (_stopSound.alive()) _sound->PlayOneShot(_stopSound);
}

} // namespace Vexlings::Game::Utils
