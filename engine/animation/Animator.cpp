/*
 * Runs one state machine per controller layer: a step moves the current state's time, samples its
 * clip onto the object, fires events, tells the behaviours, then takes at most one transition.
 * Play only records a request, which the next Advance carries out. Events and behaviours may
 * replace the controller, rebuild the layers or destroy the animator, so AdvanceLayer checks after
 * them and indexes the layers anew. Build must have run before the layers or parameter values are
 * written.
 */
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

// Used for a state with no clip or a clip of zero length, so normalized time never divides by
// zero: at speed 1 such a state reaches an exit time of 0.5 after half a second.
constexpr float kEmptyStateLength = 1.0f;

// An animator stays in the walk while enabled.
bool AdvanceOneFrame(Animator& animator) {
    animator.Advance(animator.updateMode() == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                               : Time::deltaTime());
    return true;
}

using Running = AnimationRunningList<Animator, AnimationAdvance::Stage::Animators, &AdvanceOneFrame>;

// Works on a copy whose shared pointers keep each behaviour alive even if a call replaces the
// animator's lists. An exception is logged and the remaining behaviours still get the call.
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
    // Bytes are read as unsigned, since a signed char above 127 would spread its sign through the
    // hash and make the result depend on the platform.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::SetController(vx::ObjectRef<AnimatorController> controller) {
    _controller = std::move(controller);
    // Forces a full rebuild even when the same controller is set again, so behaviours are made
    // anew and weights return to the controller's own.
    _builtFor = nullptr;
    _layers.clear();
    Build();
}

void Animator::Build() {
    if (!_controller.has_value()) {
        _builtFor = nullptr;
        _layers.clear();
        return;
    }
    const auto& layers = _controller->layers();
    const auto& params = _controller->parameters();
    // Build is called before each write and returns at once unless the controller or the number of
    // layers, states or parameters differs from the last build, so additions to a controller in
    // use are picked up.
    bool built = _builtFor == _controller.get() && _layers.size() == layers.size() && _values.size() == params.size();
    for (std::size_t l = 0; built && l < layers.size(); ++l) built = _layers[l].behaviours.size() == layers[l].states.size();
    if (built) return;
    bool sameController = _builtFor == _controller.get();
    _builtFor = _controller.get();
    std::vector<LayerRun> runs(layers.size());
    for (std::size_t l = 0; l < layers.size(); ++l) {
        LayerRun& run = runs[l];
        if (sameController && l < _layers.size()) {
            run.weight = _layers[l].weight;
            run.requested = _layers[l].requested;
            run.requestedTime = _layers[l].requestedTime;
        } else {
            run.weight = layers[l].weight;
        }
        for (const auto& state : layers[l].states) {
            auto& list = run.behaviours.emplace_back();
            for (const auto& factory : state.behaviours)
                if (auto b = factory()) list.push_back(std::move(b));
        }
    }
    _layers = std::move(runs);
    // Values carry over by index: the same controller grown from 2 to 3 parameters keeps the first
    // two and gives the third its default. They also carry over when the parameter count is
    // unchanged.
    const bool keep = sameController || _values.size() == params.size();
    std::vector<bool> values(params.size());
    std::vector<int> ints(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
        values[i] = keep && i < _values.size() ? _values[i] : params[i].defaultValue;
        ints[i] = keep && i < _ints.size() ? _ints[i] : params[i].defaultInt;
    }
    _values = std::move(values);
    _ints = std::move(ints);
    _floats.resize(params.size(), 0.0f);
}

int Animator::Parameter(std::string_view name, const char* operation) const {
    int index = _controller.has_value() ? _controller->FindParameter(name) : -1;
    if (index < 0)
        Debug::LogWarning(std::string(operation) + ": parameter '" + std::string(name) + "' does not exist.", this);
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    // Build comes first, so that _values has a slot for the index found next.
    Build();
    int i = Parameter(name, "SetBool");
    if (i >= 0) _values[i] = value;
}

bool Animator::GetBool(std::string_view name) const {
    int i = _controller.has_value() ? _controller->FindParameter(name) : -1;
    // A const getter cannot call Build, so a parameter added since the last build has no slot yet
    // and reads as false until then.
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

void Animator::SetInteger(std::string_view name, int value) {
    Build();
    int i = Parameter(name, "SetInteger");
    if (i >= 0) _ints[i] = value;
}

int Animator::GetInteger(std::string_view name) const {
    int i = _controller.has_value() ? _controller->FindParameter(name) : -1;
    return i >= 0 && static_cast<std::size_t>(i) < _ints.size() ? _ints[i] : 0;
}

// A trigger is a bool that a taken transition clears; until then it stays set, across frames.
void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }
void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }

// Keeps one pending request per layer, the last one winning. The caller has already checked both
// indexes.
void Animator::Request(int layer, int state, float normalizedTime) {
    Build();
    LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    run.requested = state;
    run.requestedTime = normalizedTime > 0.0f ? normalizedTime : 0.0f;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const int layers = layerCount();
    // A negative layer searches all of them from the bottom and stops at the first that has the
    // state. With a layer out of range the loop body does not run and the call ends at the
    // warning.
    for (int l = layer < 0 ? 0 : layer; l < layers && (layer < 0 || l == layer); ++l) {
        std::string_view name = stateName;
        const std::string prefix = _controller->layers()[static_cast<std::size_t>(l)].name + ".";
        if (name.starts_with(prefix)) name.remove_prefix(prefix.size());
        if (const int index = _controller->FindState(l, name); index >= 0) {
            Request(l, index, normalizedTime);
            return;
        }
    }
    Debug::LogWarning("Animator.Play: state '" + std::string(stateName) + "' could not be found.", this);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    const int layers = layerCount();
    for (int l = layer < 0 ? 0 : layer; l < layers && (layer < 0 || l == layer); ++l)
        if (const int index = _controller->FindStateByHash(l, stateNameHash); index >= 0) {
            Request(l, index, normalizedTime);
            return;
        }
    Debug::LogWarning("Animator.Play: state could not be found.", this);
}

int Animator::layerCount() const { return _controller.has_value() ? static_cast<int>(_controller->layers().size()) : 0; }

float Animator::GetLayerWeight(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) return 0.0f;
    if (static_cast<std::size_t>(layerIndex) < _layers.size() && _builtFor == _controller.get()) return _layers[layerIndex].weight;
    return _controller->layers()[static_cast<std::size_t>(layerIndex)].weight;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    Build();
    if (layerIndex < 0 || static_cast<std::size_t>(layerIndex) >= _layers.size()) {
        Debug::LogWarning("Animator.SetLayerWeight: there is no layer " + std::to_string(layerIndex) + ".", this);
        return;
    }
    _layers[static_cast<std::size_t>(layerIndex)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::StateLength(int layer, int state) const {
    const auto& s = _controller->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    return s.clip.has_value() && s.clip->length() > 0.0f ? s.clip->length() : kEmptyStateLength;
}

AnimatorStateInfo Animator::InfoFor(int layer, int state, double time) const {
    AnimatorStateInfo info;
    if (!_controller.has_value() || state < 0 || layer < 0 || layer >= layerCount()) return info;
    const auto& l = _controller->layers()[static_cast<std::size_t>(layer)];
    const auto& s = l.states[static_cast<std::size_t>(state)];
    info.shortNameHash = StringToHash(s.name);
    info.fullPathHash = StringToHash(l.name + "." + s.name);
    info.length = StateLength(layer, state);
    // Counts whole plays and is not wrapped: 3 seconds into a clip of 2 gives 1.5.
    info.normalizedTime = static_cast<float>(time / info.length);
    info.speed = s.speed;
    info.loop = s.clip.has_value() && s.clip->isLooping();
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layerIndex) const {
    if (layerIndex < 0 || static_cast<std::size_t>(layerIndex) >= _layers.size()) return {};
    return InfoFor(layerIndex, _layers[layerIndex].current, _layers[layerIndex].time);
}

std::string_view Animator::currentStateName(int layerIndex) const {
    if (!_controller.has_value() || layerIndex < 0 || static_cast<std::size_t>(layerIndex) >= _layers.size() ||
        _builtFor != _controller.get())
        return {};
    const int current = _layers[layerIndex].current;
    if (current < 0) return {};
    return _controller->layers()[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(current)].name;
}

void Animator::OnEnable() {
    Running::Add(*this);
    // Build returns early when nothing changed, so the loop below does the restart. Parameter
    // values, layer weights and pending requests are left as they are.
    Build();
    // Activation starts the machine over at its default states (unless a state was asked for).
    for (LayerRun& run : _layers) {
        run.current = -1;
        run.time = 0.0;
    }
}

void Animator::OnDisable() {
    // The behaviours get no exit call here; the next enable just forgets the state.
    Running::Remove(*this);
}

void Animator::Sample(int layer, const AnimatorController::State& state, float clipTime) {
    SceneObject* object = gameObjectPtr();
    if (!object || !state.clip.has_value()) return;
    const float weight = _layers[static_cast<std::size_t>(layer)].weight;
    // The base layer is always applied whole; a layer above lays its clip by its weight.
    if (layer == 0 || weight >= 1.0f) state.clip->SampleAnimation(*object, clipTime);
    else if (weight > 0.0f) state.clip->SampleAnimation(*object, clipTime, weight);
}

void Animator::Enter(int layer, int state, double time) {
    LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    run.current = state;
    run.time = time;
    // Marks that no step has been taken in this state, so the first one also delivers events at 0.
    run.fresh = true;
    const auto& s = _controller->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    // Sampled at once, so the object shows the new state in the same frame and not one step later.
    // A clip that does not loop is run as Once and holds its last frame until the state is left.
    if (s.clip.has_value()) Sample(layer, s, s.clip->WrapTime(time, s.clip->isLooping() ? s.clip->wrapMode() : WrapMode::Once));
    AnimatorStateInfo info = InfoFor(layer, state, time);
    // The list is copied by Notify: a behaviour may rebuild the animator.
    Notify(_layers[static_cast<std::size_t>(layer)].behaviours[static_cast<std::size_t>(state)],
           [&](AnimatorStateBehaviour& b) { b.OnStateEnter(*this, info, layer); });
}

// Needs a current state: -1 would index outside the behaviours, so callers check first. The info
// is made before the calls, from the time the state had reached.
void Animator::Exit(int layer) {
    const LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    const int state = run.current;
    AnimatorStateInfo info = InfoFor(layer, state, run.time);
    Notify(run.behaviours[static_cast<std::size_t>(state)], [&](AnimatorStateBehaviour& b) { b.OnStateExit(*this, info, layer); });
}

bool Animator::ConditionsHold(const std::vector<AnimatorCondition>& conditions) const {
    // All conditions must hold, and an empty list does. An unknown parameter reads as false or 0,
    // so IfNot passes on it and If fails.
    for (const auto& c : conditions) {
        switch (c.mode) {
        case AnimatorConditionMode::If:
            if (!GetBool(c.parameter)) return false;
            break;
        case AnimatorConditionMode::IfNot:
            if (GetBool(c.parameter)) return false;
            break;
        case AnimatorConditionMode::Equals:
            if (GetInteger(c.parameter) != c.threshold) return false;
            break;
        case AnimatorConditionMode::NotEqual:
            if (GetInteger(c.parameter) == c.threshold) return false;
            break;
        }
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

bool Animator::AdvanceLayer(int layer, float deltaTime) {
    const AnimatorController* controller = _controller.get();
    // True once a callback has destroyed the animator, swapped the controller or cut the layers.
    // The references into the controller must not be used after that, so the steps below that run
    // callbacks are followed by this test.
    auto changed = [&] {
        return IsDestroyed() || _controller.get() != controller || static_cast<std::size_t>(layer) >= _layers.size();
    };
    const auto& definition = controller->layers()[static_cast<std::size_t>(layer)];
    if (definition.states.empty()) return true;

    if (const int requested = _layers[static_cast<std::size_t>(layer)].requested; requested >= 0) {
        // Cleared before the calls, so a Play made by a behaviour during them is not wiped and
        // waits for the next step.
        _layers[static_cast<std::size_t>(layer)].requested = -1;
        if (_layers[static_cast<std::size_t>(layer)].current >= 0) Exit(layer);
        if (changed()) return false;
        Enter(layer, requested, _layers[static_cast<std::size_t>(layer)].requestedTime * StateLength(layer, requested));
    } else if (_layers[static_cast<std::size_t>(layer)].current < 0) {
        if (definition.defaultState < 0) return true;
        Enter(layer, definition.defaultState, 0.0);
    }
    if (changed()) return false;
    // A behaviour may have switched the animator off and on in its enter call, which sets current
    // back to -1.
    if (_layers[static_cast<std::size_t>(layer)].current < 0) return true;

    LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    const int current = run.current;
    const auto& state = definition.states[static_cast<std::size_t>(current)];
    // FireEvents leaves out its start time, so a state entered at 0 starts from -1 to take in
    // events at 0. Entered later, say at 1 second, it starts from there.
    double from = run.fresh && run.time <= 0.0 ? -1.0 : run.time;
    run.fresh = false;
    run.time += static_cast<double>(deltaTime) * _speed * state.speed;
    const double time = run.time;
    if (SceneObject* object = gameObjectPtr(); object && state.clip.has_value()) {
        WrapMode mode = state.clip->isLooping() ? state.clip->wrapMode() : WrapMode::Once;
        Sample(layer, state, state.clip->WrapTime(time, mode));
        state.clip->FireEvents(*object, from, time, mode);
        if (changed()) return false;
    }
    AnimatorStateInfo info = InfoFor(layer, current, time);
    Notify(_layers[static_cast<std::size_t>(layer)].behaviours[static_cast<std::size_t>(current)],
           [&](AnimatorStateBehaviour& b) { b.OnStateUpdate(*this, info, layer); });
    if (changed()) return false;
    // A behaviour has already chosen where to go, so the old state's transitions no longer apply;
    // the other layers go on.
    if (_layers[static_cast<std::size_t>(layer)].requested >= 0 || _layers[static_cast<std::size_t>(layer)].current != current) return true;

    // Transitions from any state first, then the current state's, in the order they were added.
    const AnimatorController::Transition* taken = nullptr;
    for (int pass = 0; pass < 2 && !taken; ++pass)
        for (const auto& t : definition.transitions) {
            if (pass == 0 ? t.from != -1 || t.to == current : t.from != current) continue;
            // Since the time is not wrapped, an exit time of 0.9 on a looping clip of 2 seconds is
            // met from 1.8 seconds on, in later loops too.
            if (t.hasExitTime && info.normalizedTime < t.exitTime) continue;
            // With neither an exit time nor a condition there is nothing to wait for, and the
            // transition is never taken.
            if (!t.hasExitTime && t.conditions.empty()) continue;
            if (!ConditionsHold(t.conditions)) continue;
            taken = &t;
            break;
        }
    if (!taken) return true;
    int to = taken->to;
    // Cleared before the exit and enter calls, so a trigger that a behaviour sets there survives
    // for the next step.
    ConsumeTriggers(taken->conditions);
    Exit(layer);
    if (changed()) return false;
    Enter(layer, to, 0.0);
    return !changed();
}

void Animator::Advance(float deltaTime) {
    if (!_controller.has_value() || _controller->layers().empty()) return;
    Build();
    vx::ObjectRef<Animator> self(this); // a behaviour may destroy the object
    const int layers = static_cast<int>(_layers.size());
    // A false result means the animator or its controller changed underneath, so the remaining
    // layers are dropped for this frame.
    for (int layer = 0; layer < layers; ++layer)
        if (!AdvanceLayer(layer, deltaTime)) return;
}

} // namespace Engine

VX_COMPONENT_FIELDS(Engine::Animator);
