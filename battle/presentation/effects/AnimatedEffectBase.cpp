/*
 * Runs a frame animation from a start time instead of counting steps. Play places and scales the
 * object, activates it and notes the time; FixedUpdate turns the time since then into a frame
 * number, swaps pictures and blends them if asked, and calls Stop after the last one. Stop
 * deactivates the object, and OnDisable resets the play state that IsPlaying reads. Derived
 * classes supply the access to the actual renderer.
 */
#include "battle/presentation/effects/AnimatedEffectBase.h"

#include "battle/core/PhysicWorld.h"

#include "base/text/Format.h"
#include "base/types/TypeName.h"
#include "engine/assets/AssetFields.h"
#include "engine/core/Debug.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield {

// A running play is stopped first, so its frame number is never applied to the new list of
// pictures. Without a live animation the old Fps stays.
template <class T>
void AnimatedEffectBase<T>::SetAnimation(vx::ObjectRef<AnimationFrames> animation) {
    if (IsPlaying()) Stop();
    _animation = std::move(animation);
    if (_animation.alive()) Fps = _animation->Fps;
}

// Start time and elapsed time both come from this clock, so FixedUpdate must not measure with
// another one.
template <class T>
float AnimatedEffectBase<T>::CurrentTime() const {
    if (Core::PhysicWorld::IsCurrentlyInstanced()) return Core::PhysicWorld::RunningTimeIncludingSleep();
    return Engine::Time::fixedTime();
}

template <class T>
void AnimatedEffectBase<T>::Play() {
    if (!_sprite.alive()) return;
    Play(transform().position(), Engine::Quaternion::identity(), 1.0f, MainColor());
}

// Without an animation this logs an error and leaves the object as it was. The position's own z is
// ignored: the effect is put at depth -1.5.
template <class T>
void AnimatedEffectBase<T>::Play(Engine::Vector3 position, Engine::Quaternion rotation, float intensity, Engine::Color color) {
    if (!_animation.alive()) {
        Engine::Debug::LogError("Cannot play this '" + gameObjectPtr()->name() + "' " + vx::ShortTypeName(typeid(*this)) +
                                    " because there's no associated animation",
                                this);
        return;
    }
    SetMainColor(color);
    transform().SetPositionAndRotation(Engine::Vector3(position.x, position.y, -1.5f), rotation);
    if (!_animation->IgnoreScaling) {
        // Intensity counts by half: 0 gives a scale of 0.5, 1 gives 1 and 2 gives 1.5. An infinite
        // or NaN intensity keeps the scale the object already has.
        const float k = intensity * 0.5f + 0.5f;
        if (std::isfinite(k)) {
            const auto draw = [](Engine::Vector2 range) {
                // A range of exactly 1 to 1 skips the draw, so such an asset takes no number from
                // the random generator.
                return range.x == 1.0f && range.y == 1.0f ? 1.0f : Engine::Random::Range(range.x, range.y);
            };
            const float sx = draw(_animation->RandomizedScaleX);
            const float sy = draw(_animation->RandomizedScaleY);
            transform().SetLocalScale(Engine::Vector3(k * sx, k * sy, k));
        }
    }
    SetTimeToFinish();
    gameObjectPtr()->SetActive(true);
    SetMainEnabled(true);
    // From here IsPlaying is true. The -1 differs from frame 0, so the first fixed step sets the
    // first picture even if a reused effect still shows an old one.
    _startTime = CurrentTime();
    _previousFrame = -1;
}

// The start time and frame are not reset here but in OnDisable, so deactivating the object from
// elsewhere ends the play in the same way.
template <class T>
void AnimatedEffectBase<T>::Stop() {
    auto object = gameObject();
    if (!object.alive()) return;
    object->SetActive(false);
    if (DestroyOnStop) Engine::Destroy(object);
}

template <class T>
void AnimatedEffectBase<T>::Awake() {
    if (!_sprite.alive()) _sprite = GetComponentInChildren<T>(true);
    if (_animation.alive()) Fps = _animation->Fps;
    // Blending needs a second renderer, put on a child at local position zero so that both
    // pictures coincide.
    if (FramesInterpolation != FrameInterpolationType::None && !_upcomingSprite.alive()) {
        auto upcoming = Engine::SceneObject::Create("Upcoming frame");
        upcoming->SetParent(gameObjectPtr(), false);
        upcoming->transform().SetLocalPosition(Engine::Vector3());
        _upcomingSprite = upcoming->template AddComponent<T>();
    }
    // Hidden until Play activates it.
    gameObjectPtr()->SetActive(false);
}

template <class T>
void AnimatedEffectBase<T>::FixedUpdate() {
    if (!_animation.alive()) {
        Stop();
        return;
    }
    // At 15 frames a second, 0.25 s after the start gives 3.75: frame 3, three quarters of the way
    // to frame 4. Linear then shows them at alpha 0.25 and 0.75, Sqrt at 0.5 and about 0.87.
    const float f = (CurrentTime() - _startTime) * Fps;
    const int frame = static_cast<int>(std::floor(f));
    if (FramesInterpolation != FrameInterpolationType::None) {
        const float a = f - static_cast<float>(frame);
        float mainAlpha = 0.0f;
        float upcomingAlpha = 0.0f;
        switch (FramesInterpolation) {
        case FrameInterpolationType::Linear:
            mainAlpha = 1.0f - a;
            upcomingAlpha = a;
            break;
        case FrameInterpolationType::Sqrt:
            mainAlpha = std::sqrt(1.0f - a);
            upcomingAlpha = std::sqrt(a);
            break;
        default:
            Engine::Debug::LogError(vx::Format("{0} frames interpolation is not supported.", static_cast<int>(FramesInterpolation)),
                                    this);
            Engine::Destroy(gameObject());
            return;
        }
        // Both renderers share the main colour's red, green and blue. The alpha passed to Play is
        // overwritten while blending.
        Engine::Color main = MainColor();
        main.a = mainAlpha;
        SetMainColor(main);
        main.a = upcomingAlpha;
        SetUpcomingColor(main);
    }
    // The blend above runs each step, but pictures change only when the frame number does.
    if (frame == _previousFrame) return;
    const auto& sprites = _animation->Sprites;
    // An empty picture list also ends here, at frame 0.
    if (frame >= static_cast<int>(sprites.size())) {
        Stop();
        return;
    }
    SetMainSprite(sprites[static_cast<std::size_t>(std::max(frame, 0))]);
    _previousFrame = frame;
    if (FramesInterpolation != FrameInterpolationType::None) {
        const std::size_t next = static_cast<std::size_t>(std::max(frame, 0)) + 1;
        // The last picture has no successor, so it fades towards nothing.
        SetUpcomingSprite(next < sprites.size() ? sprites[next] : vx::ObjectRef<Engine::Sprite>());
    }
}

// The lowest float is the mark for not playing that IsPlaying tests against.
template <class T>
void AnimatedEffectBase<T>::OnDisable() {
    _startTime = std::numeric_limits<float>::lowest();
    _previousFrame = -1;
    if (_sprite.alive()) SetMainEnabled(false);
}

// The renderers go through the destroyed-object map, while the animation asset is let go outright.
template <class T>
void AnimatedEffectBase<T>::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_sprite);
    drop.Remap(_upcomingSprite);
    _animation.reset();
}

template <class T>
void AnimatedEffectBase<T>::ReadFramesInterpolation(const Engine::AssetField& field, FrameInterpolationType& interpolation) {
    interpolation = field.AsNamed<FrameInterpolationType>({{"None", FrameInterpolationType::None},
                                                           {"Linear", FrameInterpolationType::Linear},
                                                           {"Sqrt", FrameInterpolationType::Sqrt}});
}

// The template's bodies live in this source file, so a further renderer type needs its own line
// here or it will not link.
template class AnimatedEffectBase<Engine::SpriteRenderer>;
template class AnimatedEffectBase<Engine::Image>;

} // namespace Vexlings::Game::Battlefield
