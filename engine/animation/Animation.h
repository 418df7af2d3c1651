#pragma once
// Plays legacy animation clips on its object: clips by name, one playing at a time, each with its own
// play state (time, speed, wrap mode). Advanced on game time in the loop's animation stretch.

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The play state of one clip of an Animation.
struct AnimationState {
    std::string name;
    vx::ObjectRef<AnimationClip> clip;
    // Seconds played (not wrapped); the clip time is clip->WrapTime(time, wrapMode).
    double time = 0.0;
    float speed = 1.0f;
    WrapMode wrapMode = WrapMode::Default;
    bool enabled = false; // playing

    float length() const { return clip.has_value() ? clip->length() : 0.0f; }
    float normalizedTime() const;
    void SetNormalizedTime(float value);
};

enum class PlayMode : std::uint8_t { StopSameLayer, StopAll };

class Animation final : public ComponentBase<Animation> {
public:
    static constexpr int kExecutionOrder = 0;

    // The default clip (played by Play() and, with playAutomatically, when enabled); it is added under
    // its name when missing.
    const vx::ObjectRef<AnimationClip>& clip() const { return _clip; }
    void SetClip(vx::ObjectRef<AnimationClip> clip);
    bool playAutomatically() const { return _playAutomatically; }
    void SetPlayAutomatically(bool value) { _playAutomatically = value; }
    // Applied to clips added afterwards whose state has no wrap mode of its own.
    WrapMode wrapMode() const { return _wrapMode; }
    void SetWrapMode(WrapMode value);

    // Adds (or replaces) the clip under `name` (the clip's own name when empty).
    void AddClip(vx::ObjectRef<AnimationClip> clip, std::string name = {});
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(_states.size()); }
    // The state of the clip named `name`, or null.
    AnimationState* GetState(std::string_view name);
    AnimationState* operator[](std::string_view name) { return GetState(name); }

    // Plays the default clip; false without one.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    // Plays the named clip from its current time (from the start when it had stopped) and stops the
    // others; false for an unknown name.
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    // Stops every clip (rewound) / the named one.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    // Writes the playing clips' values at their current times now.
    void Sample();

    void OnEnable() override;
    void OnDisable() override;

    // One step of `deltaTime` seconds: events, sampling, and the end of clips that play once.
    void Advance(float deltaTime);

private:
    WrapMode EffectiveMode(const AnimationState& state) const;

    vx::ObjectRef<AnimationClip> _clip;
    bool _playAutomatically = true;
    WrapMode _wrapMode = WrapMode::Default;
    std::vector<AnimationState> _states;
    std::vector<std::string> _startPending; // started since the last step: their events at 0 are due
};

} // namespace Engine
