#pragma once
// A pooled frame animation: plays the pictures of an AnimationFrames asset at its pace on a renderer
// of kind T, optionally blending each picture into the next, and hides itself after the last one.
// Frames advance in the fixed step on the physics world's clock. Looks only.

#include "assets/database/AnimationFrames.h"
#include "battle/presentation/effects/SpecialEffect.h"

#include "base/types/ObjectRef.h"

#include <cstdint>
#include <limits>

namespace Engine {
class AssetField;
class Sprite;
} // namespace Engine

namespace Vexlings::Game::Battlefield {

template <class T>
class AnimatedEffectBase : public SpecialEffect {
public:
    enum class FrameInterpolationType : std::uint8_t { None = 0, Linear = 1, Sqrt = 2 };

    bool DestroyOnStop = false;
    float Fps = 15.0f;
    FrameInterpolationType FramesInterpolation = FrameInterpolationType::None;

    template <class V>
    static void Fields(V& v) {
        SpecialEffect::Fields(v);
        v.Value("DestroyOnStop", &AnimatedEffectBase::DestroyOnStop);
        v.Value("Fps", &AnimatedEffectBase::Fps);
        v.Value("FramesInterpolation", &AnimatedEffectBase::FramesInterpolation, &ReadFramesInterpolation);
        v.Asset("Animation", &AnimatedEffectBase::_animation);
    }
    static void ReadFramesInterpolation(const Engine::AssetField& field, FrameInterpolationType& interpolation);

    const vx::ObjectRef<AnimationFrames>& Animation() const { return _animation; }
    // Stops a running animation and takes the new one's pace.
    void SetAnimation(vx::ObjectRef<AnimationFrames> animation);
    bool IsPlaying() const { return _startTime > std::numeric_limits<float>::lowest(); }
    float TotalDuration() const override { return _animation.alive() ? _animation->Duration() : 0.0f; }
    // The physics world's running time, its sleep included, while a world exists; the engine's fixed
    // time otherwise.
    float CurrentTime() const override;

    using SpecialEffect::Play;
    // At its own position, without rotation, intensity 1, in its current main colour.
    void Play();
    void Play(Engine::Vector3 position, Engine::Quaternion rotation, float intensity, Engine::Color color) override;
    void Stop();

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void ReleaseReferences() override;

protected:
    AnimatedEffectBase() = default;

    virtual Engine::Color MainColor() const = 0;
    virtual void SetMainColor(Engine::Color value) = 0;
    virtual Engine::Color UpcomingColor() const = 0;
    virtual void SetUpcomingColor(Engine::Color value) = 0;
    virtual vx::ObjectRef<Engine::Sprite> MainSprite() const = 0;
    virtual void SetMainSprite(vx::ObjectRef<Engine::Sprite> value) = 0;
    virtual vx::ObjectRef<Engine::Sprite> UpcomingSprite() const = 0;
    virtual void SetUpcomingSprite(vx::ObjectRef<Engine::Sprite> value) = 0;
    virtual bool MainEnabled() const = 0;
    virtual void SetMainEnabled(bool value) = 0;

    vx::ObjectRef<T> _sprite;
    vx::ObjectRef<T> _upcomingSprite;

private:
    vx::ObjectRef<AnimationFrames> _animation;
    float _startTime = std::numeric_limits<float>::lowest();
    int _previousFrame = -1;
};

} // namespace Vexlings::Game::Battlefield
