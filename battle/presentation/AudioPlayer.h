#pragma once
// The game's one audio service, kept across scene changes. Here: the looping sounds of filling
// progress bars, one per ProgressSoundType, each playing while at least one bar of its kind fills.

#include "battle/presentation/ProgressSoundType.h"
#include "runtime/SingletonBehaviour.h"

#include "base/ObjectRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <map>
#include <utility>
#include <vector>

namespace Vexlings::Game::Utils {

class AudioPlayer : public SingletonBehaviour<AudioPlayer> {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;

    // Registers (isPlaying) or unregisters the bar with the looping sound of `type`; nothing for an
    // absent bar or a type without a sound.
    void ActivateProgressSound(bool isPlaying, Engine::Component* progressBar, ProgressSoundType type);

    // The looping source of `type`, or null when the type has no sound.
    Engine::AudioSource* ProgressSound(ProgressSoundType type) const;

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

    std::map<ProgressSoundType, vx::ObjectRef<Engine::AudioSource>> _progressSounds;
    std::map<ProgressSoundType, vx::ObjectRef<Engine::AudioClip>> _progressSoundStops;
    std::map<ProgressSoundType, ProgressSoundsTracker> _progressSoundsTrackers;
};

} // namespace Vexlings::Game::Utils
