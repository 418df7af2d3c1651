/*
 * Starts animations, particle effects, sounds and value tweens, and reads or sets the sprite of
 * two kinds of display. Playing a sound with volume keyframes combines the others' work:
 * PerformMultipleTweens runs the fade and a delayed call stops the source, both in unscaled time
 * so that they stay together. Absent animations, effects and displays are ignored, while an absent
 * audio source or tween target throws.
 */
#include "utils/extensions/PlaybackExtensions.h"

#include "utils/audio/AudioPlayer.h"
#include "runtime/routines/Async.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/exceptions/UnallowedOperationException.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/TypeName.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <typeinfo>

namespace Vexlings::Game::Utils::ExtensionMethods {
namespace {

// Effects are drawn in front of the battlefield's layers.
constexpr float kEffectDepth = -1.5f;
constexpr const char* kVisibleParameter = "Visible";

// A component that is disabled or sits in an inactive hierarchy is refused, and the callers then
// drop the request; nothing plays later when it becomes active.
bool IsPlayable(const Engine::Component* component) {
    if (vx::IsNullOrFakeNull(component) || !component->enabled()) return false;
    const Engine::SceneObject* object = component->gameObjectPtr();
    return !vx::IsNullOrFakeNull(object) && object->activeInHierarchy();
}

vx::ArgumentException UnsupportedDisplay(const Engine::Component& display) {
    // typeid on the reference yields the object's real class, so the message names the actual
    // component and not the Component base.
    const std::string typeName = vx::ShortTypeName(typeid(display));
    return vx::ArgumentException(
        typeName + " is not a sprite display: only sprite renderers and interface images can be used with this operation",
        "display");
}

} // namespace

void PlaySafely(Engine::Animation* animation) {
    if (!IsPlayable(animation)) return;
    animation->Play();
}

void PlaySafely(Engine::Animation* animation, std::string_view clipName, Engine::PlayMode playMode) {
    if (!IsPlayable(animation)) return;
    animation->Play(clipName, playMode);
}

void PlaySafely(Engine::Animator* animator, int stateNameHash, int layer, float normalizedTime) {
    if (!IsPlayable(animator)) return;
    animator->Play(stateNameHash, layer, normalizedTime);
}

void Show(Engine::Animator* animator) { SetVisible(animator, true); }

void Hide(Engine::Animator* animator) { SetVisible(animator, false); }

void SetVisible(Engine::Animator* animator, bool visible) {
    // Only existence is checked, not IsPlayable, so the parameter is also set on a disabled or
    // inactive animator.
    if (vx::IsNullOrFakeNull(animator)) return;
    animator->SetBool(kVisibleParameter, visible);
}

void PlayAt(Engine::ParticleSystem* effect, Engine::Vector3 position, float rotation, bool rotateAlongX) {
    // A rotation of 30 becomes Euler angles (-30, 90, 0) along X, otherwise (0, 0, 30).
    const Engine::Quaternion turn =
        rotateAlongX ? Engine::Quaternion::Euler(-rotation, 90.0f, 0.0f) : Engine::Quaternion::Euler(0.0f, 0.0f, rotation);
    PlayAt(effect, position, turn);
}

void PlayAt(Engine::ParticleSystem* effect, Engine::Vector3 position, Engine::Quaternion rotation) {
    if (vx::IsNullOrFakeNull(effect) || vx::IsNullOrFakeNull(effect->gameObjectPtr())) return;
    // The caller's z is discarded: (4, 2, 7) places the effect at (4, 2, -1.5).
    effect->transform().SetPositionAndRotation(Engine::Vector3(position.x, position.y, kEffectDepth), rotation);
    effect->Play(true);
}

void Play(Engine::AudioSource* audioSource, std::span<const TimedTween<float>> volumeKeyframes) {
    if (vx::IsNullOrFakeNull(audioSource)) throw vx::ArgumentNullException("audioSource");
    audioSource->Play();
    // Without keyframes no stop is scheduled either, and the sound is left to play on.
    if (volumeKeyframes.empty()) return;

    // The tween and the delayed stop can outlive the source, so both hold this reference and check
    // it instead of keeping the raw pointer.
    vx::ObjectRef<Engine::AudioSource> source(audioSource);
    PerformMultipleTweens(
        audioSource->gameObjectPtr(),
        [source](float volume) {
            if (source.alive()) source->SetVolume(volume);
        },
        volumeKeyframes, audioSource->volume(), true);

    // Takes the largest time rather than the last entry, because the list may be out of order:
    // times 1, 3, 2 stop the sound at 3.
    const auto latest = std::max_element(volumeKeyframes.begin(), volumeKeyframes.end(),
                                         [](const auto& a, const auto& b) { return a.Time < b.Time; });
    Coroutines::Async::Call(
        latest->Time,
        Coroutines::Async::Action([source] {
            if (source.alive()) source->Stop();
        }),
        Coroutines::Async::AsyncTimeMode::UnscaledTime, ExecutionCycle::Update);
}

void PerformMultipleTweens(vx::Object* target, const std::function<void(float)>& action,
                           std::span<const TimedTween<float>> keyframes, float initialValue, bool ignoreTimeScale) {
    if (target == nullptr) throw vx::ArgumentNullException("target");
    if (!action) throw vx::ArgumentNullException("action");

    // Time and value where the previous segment ended. From an initial 0, keyframes (1, 10) and
    // (3, 4) give a tween from 0 to 10 lasting 1, then one from 10 to 4 lasting 2 with a delay of
    // 1.
    float startTime = 0.0f;
    float startValue = initialValue;
    for (std::size_t i = 0; i < keyframes.size(); ++i) {
        const float time = keyframes[i].Time;
        float value = keyframes[i].Value;
        // A zero time sets the value at once and makes it the start of the next segment. It is
        // tested before the order check, which would otherwise reject it.
        if (time == 0.0f) {
            action(value);
        } else if (time <= startTime) {
            // Logged rather than thrown: the remaining keyframes still play.
            Engine::Debug::LogException(Exceptions::UnallowedOperationException(vx::Format(
                "Multiple tweens must be sorted by time! (#{0}, time: {1}, previous time: {2})", i, time, startTime)));
            // The rejected keyframe leaves no trace: the next tween starts from the last accepted
            // value. Equal and negative times end up here too.
            value = startValue;
        } else {
            // The getter copies the start value, as the variable changes with the next keyframe
            // and is gone when the function returns.
            auto tween = Engine::Tweens::To<float>([from = startValue] { return from; }, action, value,
                                                   time - startTime, vx::ObjectRef<vx::Object>(target));
            tween->From(startValue);
            if (startTime != 0.0f) tween->SetDelay(startTime);
            if (keyframes[i].EaseType != Engine::Ease::Unset) tween->SetEase(keyframes[i].EaseType);
            tween->SetUnscaled(ignoreTimeScale);
            startTime = time;
        }
        startValue = value;
    }
}

void StartProgressSound(Engine::Component* progressBar, ProgressSoundType soundType) {
    if (soundType == ProgressSoundType::None || ExecutionFlow::IsApplicationShuttingDown()) return;
    AudioPlayer::Singleton()->ActivateProgressSound(true, progressBar, soundType);
}

void StopProgressSound(Engine::Component* progressBar, ProgressSoundType soundType) {
    // Stopping also requires an existing player, since without one there is no sound to end.
    if (ExecutionFlow::IsApplicationShuttingDown() || soundType == ProgressSoundType::None ||
        !AudioPlayer::IsCurrentlyInstanced())
        return;
    AudioPlayer::Singleton()->ActivateProgressSound(false, progressBar, soundType);
}

void ApplySprite(Engine::Component* display, vx::ObjectRef<Engine::Sprite> sprite) {
    if (vx::IsNullOrFakeNull(display)) return;
    if (auto* renderer = dynamic_cast<Engine::SpriteRenderer*>(display)) {
        renderer->SetSprite(std::move(sprite));
        return;
    }
    if (auto* image = dynamic_cast<Engine::Image*>(display)) {
        image->SetSprite(std::move(sprite));
        return;
    }
    // An absent display is ignored above, but one of another type is a caller's mistake and
    // throws.
    throw UnsupportedDisplay(*display);
}

vx::ObjectRef<Engine::Sprite> GetSprite(const Engine::Component* display) {
    // An empty result can therefore also mean that there is no display.
    if (vx::IsNullOrFakeNull(display)) return {};
    if (const auto* renderer = dynamic_cast<const Engine::SpriteRenderer*>(display)) return renderer->sprite();
    if (const auto* image = dynamic_cast<const Engine::Image*>(display)) return image->sprite();
    throw UnsupportedDisplay(*display);
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
