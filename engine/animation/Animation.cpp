/*
 * Plays clips on a scene object: while enabled, the component sits in a running list that calls
 * Advance with the frame's delta time. Clips are held as states found by name, with their own
 * time, speed, wrap mode and enabled flag. Play enables one state and stops the others; Advance
 * then moves it on, poses the object and fires the clip's events. State times are stored unwrapped
 * and wrapped only for sampling.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationRunningList.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {
namespace {

// An animation stays in the walk while enabled.
bool AdvanceOneFrame(Animation& animation) {
    animation.Advance(Time::deltaTime());
    return true;
}

using Playing = AnimationRunningList<Animation, AnimationAdvance::Stage::Animations, &AdvanceOneFrame>;

} // namespace

float AnimationState::normalizedTime() const {
    float len = length();
    return len > 0.0f ? static_cast<float>(time / len) : 0.0f;
}

void AnimationState::SetNormalizedTime(float value) { time = static_cast<double>(value) * length(); }

void Animation::SetClip(vx::ObjectRef<AnimationClip> clip) {
    _clip = std::move(clip);
    if (_clip.has_value() && !GetState(_clip->name())) AddClip(_clip);
}

void Animation::SetWrapMode(WrapMode value) {
    _wrapMode = value;
    // Overwrites modes set on single states too; clips added later start with this value.
    for (auto& s : _states) s.wrapMode = value;
}

void Animation::AddClip(vx::ObjectRef<AnimationClip> clip, std::string name) {
    if (!clip.has_value()) return;
    if (name.empty()) name = clip->name();
    if (AnimationState* existing = GetState(name)) {
        // Only the clip is swapped; the state's time, speed, wrap mode and enabled flag carry
        // over.
        existing->clip = std::move(clip);
        return;
    }
    AnimationState state;
    state.name = std::move(name);
    state.clip = std::move(clip);
    state.wrapMode = _wrapMode;
    _states.push_back(std::move(state));
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(_states, [&](const AnimationState& s) { return s.name == name; });
}

AnimationState* Animation::GetState(std::string_view name) {
    for (auto& s : _states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animation::Play(PlayMode mode) {
    if (!_clip.has_value()) return false;
    return Play(_clip->name(), mode);
}

bool Animation::Play(std::string_view name, PlayMode) {
    // One layer only: both modes stop every other clip.
    AnimationState* target = GetState(name);
    if (!target) return false;
    for (auto& s : _states)
        if (&s != target && s.enabled) {
            s.enabled = false;
            s.time = 0.0;
        }
    // A clip that is already playing runs on, so repeated calls don't restart it.
    if (!target->enabled) {
        target->enabled = true;
        target->time = 0.0;
        // Events at time 0 belong to the first step.
        _startPending.push_back(target->name);
    }
    return true;
}

void Animation::Stop() {
    for (auto& s : _states) {
        s.enabled = false;
        s.time = 0.0;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->time = 0.0;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const auto& s : _states)
        if (s.name == name) return s.enabled;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(_states.begin(), _states.end(), [](const AnimationState& s) { return s.enabled; });
}

// The state's own mode wins, then the clip's, then Once.
WrapMode Animation::EffectiveMode(const AnimationState& state) const {
    WrapMode mode = state.wrapMode;
    if (mode == WrapMode::Default && state.clip.has_value()) mode = state.clip->wrapMode();
    return mode == WrapMode::Default ? WrapMode::Once : mode;
}

void Animation::Sample() {
    SceneObject* object = gameObjectPtr();
    if (!object) return;
    for (const auto& s : _states)
        if (s.enabled && s.clip.has_value()) s.clip->SampleAnimation(*object, s.clip->WrapTime(s.time, EffectiveMode(s)));
}

void Animation::OnEnable() {
    Playing::Add(*this);
    if (_playAutomatically && _clip.has_value()) Play();
}

void Animation::OnDisable() {
    // States keep their time and enabled flag, so a playing clip goes on from there when enabled
    // again, unless automatic play picks another.
    Playing::Remove(*this);
}

void Animation::Advance(float deltaTime) {
    vx::ObjectRef<SceneObject> object = gameObject();
    vx::ObjectRef<Animation> self(this); // an event may destroy the object
    // Walks by index because an event may add or remove states, which would invalidate iterators;
    // hence the range check after firing.
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (!_states[i].enabled || !_states[i].clip.has_value()) continue;
        vx::ObjectRef<AnimationClip> clip = _states[i].clip;
        WrapMode mode = EffectiveMode(_states[i]);
        bool fresh = std::erase(_startPending, _states[i].name) > 0;
        // Starting from -1 puts time 0 inside the first step; a start whose time was set ahead to
        // 0.5 steps from 0.5.
        double from = fresh && _states[i].time <= 0.0 ? -1.0 : _states[i].time;
        double to = _states[i].time + static_cast<double>(deltaTime) * _states[i].speed;
        double len = clip->length();
        bool ends = mode == WrapMode::Once && to >= len;
        // On a 1-second clip at 0.95, a step of 0.1 is cut to end at 1, so the last pose is
        // sampled before the clip stops.
        if (ends) to = len;
        _states[i].time = to;
        clip->SampleAnimation(*object, clip->WrapTime(to, mode));
        clip->FireEvents(*object, from, to, mode);
        if (IsDestroyed() || i >= _states.size()) return;
        // An event may have stopped, rewound or replaced the clip; the state then stays as the
        // event left it.
        if (ends && _states[i].enabled && _states[i].clip == clip && _states[i].time >= len) {
            _states[i].enabled = false;
            _states[i].time = 0.0;
        }
    }
}

} // namespace Engine
