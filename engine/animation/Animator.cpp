#include "engine/animation/Animator.h"

#include "engine/animation/AnimationRunningList.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace Engine {
namespace {

constexpr std::string_view kLayerPrefix = "Base Layer.";
constexpr float kEmptyStateLength = 1.0f;

// An animator stays in the walk while enabled.
bool AdvanceOneFrame(Animator& animator) {
    animator.Advance(animator.updateMode() == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                               : Time::deltaTime());
    return true;
}

using Running = AnimationRunningList<Animator, AnimationAdvance::Stage::Animators, &AdvanceOneFrame>;

template <class F>
void Notify(const std::vector<std::shared_ptr<AnimatorStateBehaviour>>& behaviours, F&& call) {
    auto copy = behaviours;
    for (auto& b : copy) {
        try {
            call(*b);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

} // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    int hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: the same number on every machine and run.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::SetController(vx::ObjectRef<AnimatorController> controller) {
    _controller = std::move(controller);
    _builtFor = nullptr;
    _current = -1;
    _requested = -1;
    Build();
}

void Animator::Build() {
    if (!_controller.has_value()) {
        _builtFor = nullptr;
        _behaviours.clear();
        return;
    }
    if (_builtFor == _controller.get() && _behaviours.size() == _controller->states().size() &&
        _values.size() == _controller->parameters().size())
        return;
    bool sameController = _builtFor == _controller.get();
    _builtFor = _controller.get();
    _behaviours.clear();
    for (const auto& state : _controller->states()) {
        auto& list = _behaviours.emplace_back();
        for (const auto& factory : state.behaviours)
            if (auto b = factory()) list.push_back(std::move(b));
    }
    const auto& params = _controller->parameters();
    std::vector<bool> values(params.size());
    for (std::size_t i = 0; i < params.size(); ++i)
        values[i] = (sameController || _values.size() == params.size()) && i < _values.size() ? _values[i]
                                                                                               : params[i].defaultValue;
    _values = std::move(values);
    _floats.resize(params.size(), 0.0f);
}

int Animator::Parameter(std::string_view name, const char* operation) const {
    int index = _controller.has_value() ? _controller->FindParameter(name) : -1;
    if (index < 0)
        Debug::LogWarning(std::string(operation) + ": parameter '" + std::string(name) + "' does not exist.", this);
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    Build();
    int i = Parameter(name, "SetBool");
    if (i >= 0) _values[i] = value;
}

bool Animator::GetBool(std::string_view name) const {
    int i = _controller.has_value() ? _controller->FindParameter(name) : -1;
    return i >= 0 && static_cast<std::size_t>(i) < _values.size() ? _values[i] : false;
}

void Animator::SetFloat(std::string_view name, float value) {
    Build();
    int i = Parameter(name, "SetFloat");
    if (i >= 0) _floats[i] = value;
}

float Animator::GetFloat(std::string_view name) const {
    int i = _controller.has_value() ? _controller->FindParameter(name) : -1;
    return i >= 0 && static_cast<std::size_t>(i) < _floats.size() ? _floats[i] : 0.0f;
}

void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }
void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (stateName.starts_with(kLayerPrefix)) stateName.remove_prefix(kLayerPrefix.size());
    int index = _controller.has_value() ? _controller->FindState(stateName) : -1;
    if (index < 0) {
        Debug::LogWarning("Animator.Play: state '" + std::string(stateName) + "' could not be found.", this);
        return;
    }
    _requested = index;
    _requestedTime = normalizedTime > 0.0f ? normalizedTime : 0.0f;
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    int index = _controller.has_value() ? _controller->FindStateByHash(stateNameHash) : -1;
    if (index < 0) {
        Debug::LogWarning("Animator.Play: state could not be found.", this);
        return;
    }
    _requested = index;
    _requestedTime = normalizedTime > 0.0f ? normalizedTime : 0.0f;
}

float Animator::StateLength(int state) const {
    const auto& s = _controller->states()[state];
    return s.clip.has_value() && s.clip->length() > 0.0f ? s.clip->length() : kEmptyStateLength;
}

AnimatorStateInfo Animator::InfoFor(int state, double time) const {
    AnimatorStateInfo info;
    if (!_controller.has_value() || state < 0) return info;
    const auto& s = _controller->states()[state];
    info.shortNameHash = StringToHash(s.name);
    info.fullPathHash = StringToHash(std::string(kLayerPrefix) + s.name);
    info.length = StateLength(state);
    info.normalizedTime = static_cast<float>(time / info.length);
    info.speed = s.speed;
    info.loop = s.clip.has_value() && s.clip->isLooping();
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int) const { return InfoFor(_current, _time); }

std::string_view Animator::currentStateName() const {
    if (!_controller.has_value() || _current < 0) return {};
    return _controller->states()[_current].name;
}

void Animator::OnEnable() {
    Running::Add(*this);
    Build();
    // Activation starts the machine over at its default state (unless a state was asked for).
    _current = -1;
    _time = 0.0;
}

void Animator::OnDisable() {
    Running::Remove(*this);
}

void Animator::Enter(int state, double time) {
    _current = state;
    _time = time;
    _fresh = true;
    const auto& s = _controller->states()[state];
    if (s.clip.has_value() && gameObjectPtr())
        s.clip->SampleAnimation(*gameObjectPtr(), s.clip->WrapTime(time, s.clip->isLooping() ? s.clip->wrapMode() : WrapMode::Once));
    AnimatorStateInfo info = InfoFor(state, time);
    Notify(_behaviours[state], [&](AnimatorStateBehaviour& b) { b.OnStateEnter(*this, info, 0); });
}

void Animator::Exit() {
    int state = _current;
    AnimatorStateInfo info = InfoFor(state, _time);
    Notify(_behaviours[state], [&](AnimatorStateBehaviour& b) { b.OnStateExit(*this, info, 0); });
}

bool Animator::ConditionsHold(const std::vector<AnimatorCondition>& conditions) const {
    for (const auto& c : conditions) {
        bool value = GetBool(c.parameter);
        if (value != (c.mode == AnimatorConditionMode::If)) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const std::vector<AnimatorCondition>& conditions) {
    const auto& params = _controller->parameters();
    for (const auto& c : conditions) {
        int i = _controller->FindParameter(c.parameter);
        if (i >= 0 && params[i].type == AnimatorControllerParameterType::Trigger) _values[i] = false;
    }
}

void Animator::Advance(float deltaTime) {
    if (!_controller.has_value() || _controller->states().empty()) return;
    Build();
    vx::ObjectRef<Animator> self(this); // a behaviour may destroy the object
    const AnimatorController* controller = _controller.get();
    auto changed = [&] { return IsDestroyed() || _controller.get() != controller || _current < 0; };

    if (_requested >= 0) {
        int state = _requested;
        _requested = -1;
        if (_current >= 0) Exit();
        if (IsDestroyed() || _controller.get() != controller) return;
        Enter(state, _requestedTime * StateLength(state));
    } else if (_current < 0) {
        if (controller->defaultState() < 0) return;
        Enter(controller->defaultState(), 0.0);
    }
    if (changed()) return;

    const auto& state = controller->states()[_current];
    double from = _fresh && _time <= 0.0 ? -1.0 : _time;
    _fresh = false;
    _time += static_cast<double>(deltaTime) * _speed * state.speed;
    if (SceneObject* object = gameObjectPtr(); object && state.clip.has_value()) {
        WrapMode mode = state.clip->isLooping() ? state.clip->wrapMode() : WrapMode::Once;
        state.clip->SampleAnimation(*object, state.clip->WrapTime(_time, mode));
        state.clip->FireEvents(*object, from, _time, mode);
        if (changed()) return;
    }
    AnimatorStateInfo info = InfoFor(_current, _time);
    Notify(_behaviours[_current], [&](AnimatorStateBehaviour& b) { b.OnStateUpdate(*this, info, 0); });
    if (changed() || _requested >= 0) return;

    // Transitions from any state first, then the current state's, in the order they were added.
    const AnimatorController::Transition* taken = nullptr;
    for (int pass = 0; pass < 2 && !taken; ++pass)
        for (const auto& t : controller->transitions()) {
            if (pass == 0 ? t.from != -1 || t.to == _current : t.from != _current) continue;
            if (t.hasExitTime && info.normalizedTime < t.exitTime) continue;
            if (!t.hasExitTime && t.conditions.empty()) continue;
            if (!ConditionsHold(t.conditions)) continue;
            taken = &t;
            break;
        }
    if (!taken) return;
    int to = taken->to;
    ConsumeTriggers(taken->conditions);
    Exit();
    if (IsDestroyed() || _controller.get() != controller) return;
    Enter(to, 0.0);
}

} // namespace Engine

VX_COMPONENT_FIELDS(Engine::Animator);
