#pragma once
// The game's one audio service, kept across scene changes. Here: sound effects played from a pool of
// sources by priority, and the looping sounds of filling progress bars, one per ProgressSoundType,
// each playing while at least one bar of its kind fills.

#include "utils/audio/AudioCategory.h"
#include "utils/audio/ProgressSoundType.h"
#include "runtime/SingletonBehaviour.h"

#include "base/types/ObjectRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/math/Vector3.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Vexlings::Game::Utils {

class SoundLimiter;

class AudioPlayer : public SingletonBehaviour<AudioPlayer> {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;
    static constexpr int kSourcesCount = 8;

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

    static inline bool _enabled = true;
    std::array<vx::ObjectRef<Engine::AudioSource>, kSourcesCount> _sources;
    std::array<int, kSourcesCount> _currentPriorities{};
    std::map<ProgressSoundType, vx::ObjectRef<Engine::AudioSource>> _progressSounds;
    std::map<ProgressSoundType, vx::ObjectRef<Engine::AudioClip>> _progressSoundStops;
    std::map<ProgressSoundType, ProgressSoundsTracker> _progressSoundsTrackers;
};

} // namespace Vexlings::Game::Utils
