#pragma once
// The playback family of the program-wide helpers: start animations, particle effects and sounds
// without failing on missing, disabled or hidden objects, drive a value through timed keyframes,
// attach the looping progress sound to filling bars, and set or read the sprite of either kind of
// sprite display. Main thread only.

#include "utils/components/TimedTween.h"

#include "base/types/ObjectRef.h"
#include "engine/animation/Animation.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace Engine {
class Animator;
class AudioSource;
class Component;
class ParticleSystem;
class Sprite;
} // namespace Engine

namespace Vexlings::Game::Utils {
// The audio player's looping progress sounds (utils/audio/ProgressSoundType.h).
enum class ProgressSoundType : std::uint8_t;
} // namespace Vexlings::Game::Utils

namespace Vexlings::Game::Utils::ExtensionMethods {

// Each plays only when the component exists, is enabled and its object is active in the hierarchy;
// otherwise nothing happens and nothing is logged. The first plays the default clip, the second the
// named clip, the third the animator state (name hash, layer, normalized start time).
void PlaySafely(Engine::Animation* animation);
void PlaySafely(Engine::Animation* animation, std::string_view clipName,
                Engine::PlayMode playMode = Engine::PlayMode::StopSameLayer);
void PlaySafely(Engine::Animator* animator, int stateNameHash, int layer, float normalizedTime);

// The animator's "Visible" flag, which the controllers of showable panels define; nothing for an
// absent animator.
void Show(Engine::Animator* animator);
void Hide(Engine::Animator* animator);
void SetVisible(Engine::Animator* animator, bool visible);

// Plays the effect and its child effects at (x, y) in front of the battlefield (z = -1.5). The
// angle form turns `rotation` degrees about z, or with `rotateAlongX` -`rotation` degrees about x
// after 90 degrees about y. Nothing for an absent effect.
void PlayAt(Engine::ParticleSystem* effect, Engine::Vector3 position, float rotation, bool rotateAlongX = false);
void PlayAt(Engine::ParticleSystem* effect, Engine::Vector3 position, Engine::Quaternion rotation);

// Starts the source; with keyframes its volume follows them from the current volume on unscaled
// time, and the source stops at the latest keyframe time. ArgumentNullException "audioSource".
void Play(Engine::AudioSource* audioSource, std::span<const TimedTween<float>> volumeKeyframes);

// Calls `action` with a value that follows the keyframes from `initialValue`: all tweens start now,
// bound to `target`, each delayed to the end of the previous keyframe. A keyframe at time 0 is
// applied at once; a keyframe not later than the one before it is logged and ignored.
// ArgumentNullException "target", then "action".
void PerformMultipleTweens(vx::Object* target, const std::function<void(float)>& action,
                           std::span<const TimedTween<float>> keyframes, float initialValue = 0.0f,
                           bool ignoreTimeScale = true);

// Registers or unregisters the filling bar with the audio player's looping sound of `soundType`;
// nothing for None or while the application shuts down. Stopping never creates the audio player.
void StartProgressSound(Engine::Component* progressBar, ProgressSoundType soundType);
void StopProgressSound(Engine::Component* progressBar, ProgressSoundType soundType);

// The sprite of a sprite renderer or an interface image; nothing (none) for an absent display, and
// ArgumentException for any other kind of component.
void ApplySprite(Engine::Component* display, vx::ObjectRef<Engine::Sprite> sprite);
vx::ObjectRef<Engine::Sprite> GetSprite(const Engine::Component* display);

} // namespace Vexlings::Game::Utils::ExtensionMethods
