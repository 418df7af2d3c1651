/*
 * Keeps a looping sound running for each kind of progress bar while bars of that kind are
 * registered. InitializeOnAwake pairs each source with its stop clip in a tracker,
 * ActivateProgressSound passes starts and stops to the tracker of the type, and OnSceneChanged
 * makes the trackers drop bars that are gone. A tracker touches its source only when its list of
 * bars turns from empty to filled or back.
 */
#include "battle/presentation/AudioPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Vexlings::Game::Utils {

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

void AudioPlayer::InitializeOnAwake() {
    // Without a template giving the looping sources, each kind gets a silent one of its own, which
    // takes its clip when the sound assets are loaded.
    if (_progressSounds.empty()) {
        for (const ProgressSoundType type : {ProgressSoundType::Experience, ProgressSoundType::Coins}) {
            auto holder = Engine::SceneObject::Create("Progress sound " + ToString(type), gameObjectPtr());
            auto source = holder->AddComponent<Engine::AudioSource>();
            // Off, so that the loop waits for the first bar to start.
            source->SetPlayOnAwake(false);
            source->SetLoop(true);
            _progressSounds[type] = source;
        }
    }
    // Runs after the fallback, so sources made above get trackers too. A type without a stop clip
    // gets an empty reference and ends silently.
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
    // A bar is listed once however often it starts, so a single stop releases it.
    if (std::none_of(_activeProgressBars.begin(), _activeProgressBars.end(),
                     [bar](const auto& active) { return active.get() == bar; }))
        _activeProgressBars.emplace_back(bar);
    SetIsProgressBarFilling(true);
}

void AudioPlayer::ProgressSoundsTracker::ProgressBarStop(Engine::Component* bar) {
    std::erase_if(_activeProgressBars, [bar](const auto& active) { return active.get() == bar; });
    // With two bars filling, the first stop leaves one entry and the loop plays on.
    CheckForProgressBarStop();
}

void AudioPlayer::ProgressSoundsTracker::CheckForProgressBarStop() {
    // A bar destroyed while filling may never report its stop; left in the list, it would keep the
    // loop running.
    std::erase_if(_activeProgressBars, [](const auto& active) {
        return vx::IsNullOrFakeNull(active) || vx::IsNullOrFakeNull(active->gameObjectPtr());
    });
    SetIsProgressBarFilling(!_activeProgressBars.empty());
}

void AudioPlayer::ProgressSoundsTracker::SetIsProgressBarFilling(bool value) {
    // Only a change goes further: a second bar does not restart the loop, and a stop with nothing
    // playing gives no stop clip.
    if (value == _isProgressBarFilling) return;
    _isProgressBarFilling = value;
    if (!_sound.alive()) return;
    if (value) {
        _sound->Play();
        return;
    }
    // The loop is stopped first, so that this call cannot cut off the clip then played on the same
    // source.
    _sound->Stop();
    if (_stopSound.alive()) _sound->PlayOneShot(_stopSound);
}

} // namespace Vexlings::Game::Utils
