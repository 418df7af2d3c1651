#pragma once
// Runs an AnimatorController on its object: plays the current state's clip, follows transitions on
// bool and trigger parameters, and tells the state behaviours about enter, update and exit. Advanced
// in the loop's animation stretch on game or unscaled time.

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

enum class AnimatorUpdateMode : std::uint8_t { Normal, UnscaledTime };

class Animator final : public ComponentBase<Animator> {
public:
    // A copy takes the controller and the parameters, and enters its states afresh.
    template <class V>
    static void Fields(V& v) {
        v.Asset("controller", &Animator::_controller);
        v.Kept("values", &Animator::_values);
        v.Value("speed", &Animator::_speed);
        v.Value("updateMode", &Animator::_updateMode);
    }

    Animator() = default;
    // Copies the settings and parameters; the copy makes its own behaviours and starts afresh.

    static int StringToHash(std::string_view name);

    const vx::ObjectRef<AnimatorController>& runtimeAnimatorController() const { return _controller; }
    void SetController(vx::ObjectRef<AnimatorController> controller);
    float speed() const { return _speed; }
    void SetSpeed(float value) { _speed = value; }
    AnimatorUpdateMode updateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode value) { _updateMode = value; }

    // Unknown names log a warning and change nothing.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Float parameters start at 0 whenever the parameters are laid out afresh.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Switches to the state at the next step (by name, or short or layer-qualified hash), from
    // `normalizedTime` (negative: from the start); `layer` is ignored (one layer). Unknown states log
    // a warning.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = 0.0f);

    AnimatorStateInfo GetCurrentStateInfo(int layerIndex = 0) const;
    // The current state's name (empty before the first step).
    std::string_view currentStateName() const;
    bool isInitialized() const { return _current >= 0; }

    // The first behaviour of type T on any state of this animator.
    template <class T>
    T* GetBehaviour() {
        Build();
        for (auto& list : _behaviours)
            for (auto& b : list)
                if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

    void OnEnable() override;
    void OnDisable() override;

    // One step: enters the pending state, moves time by `deltaTime` × speeds, samples the clip, fires
    // its events, updates the behaviours and takes at most one transition.
    void Advance(float deltaTime);

private:
    void Build();
    AnimatorStateInfo InfoFor(int state, double time) const;
    float StateLength(int state) const;
    void Enter(int state, double time);
    void Exit();
    bool ConditionsHold(const std::vector<AnimatorCondition>& conditions) const;
    void ConsumeTriggers(const std::vector<AnimatorCondition>& conditions);
    int Parameter(std::string_view name, const char* operation) const;

    vx::ObjectRef<AnimatorController> _controller;
    const AnimatorController* _builtFor = nullptr;
    std::vector<std::vector<std::shared_ptr<AnimatorStateBehaviour>>> _behaviours;
    std::vector<bool> _values;
    std::vector<float> _floats;
    float _speed = 1.0f;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    int _current = -1;
    double _time = 0.0;
    bool _fresh = false; // entered since the last step: its clip's events at 0 are due
    int _requested = -1;
    double _requestedTime = 0.0;
};

} // namespace Engine
