#pragma once
// A small tween engine clocked by a count of fixed steps instead of clock time, so that a value
// changed over time (a wind force, a flashing text) moves in step with the simulation. The concrete
// services choose the clock: the physics world's awake steps, or every fixed step of the engine.
// Only single-precision values are tweened.

#include "runtime/SingletonBehaviour.h"
#include "runtime/NumberExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"

#include <algorithm>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace Vexlings::Game::Battlefield::Core {

template <class TSubclass>
class FixedUpdateTweens : public Utils::SingletonBehaviour<TSubclass> {
public:
    // The tweens waiting or running, in start order.
    std::size_t ActiveTweenCount() const noexcept { return _activeTweens.size(); }

    // A tween over `frames` steps from `startTime` (the clock's present value when absent).
    // ArgumentNullException "valueApplicationDelegate" without an application; InvalidOperationException
    // for fewer than 1 frame; ArgumentException for a value type other than float.
    template <class T>
    void StartTween(T initialValue, T destinationValue, int frames, std::function<void(T)> valueApplicationDelegate,
                    std::optional<int> startTime = std::nullopt, std::function<void()> callOnComplete = {}) {
        if (!valueApplicationDelegate) throw vx::ArgumentNullException("valueApplicationDelegate");
        if (frames < 1)
            throw vx::InvalidOperationException(
                vx::Format("Cannot start a FixedUpdateTween with a zero or negative duration ({0} frames)", frames));
        if constexpr (!std::is_same_v<T, float>) {
            throw vx::ArgumentException(vx::Format("Cannot start a FixedUpdateTween based on {0} values", TypeName<T>()));
        } else {
            Tween tween;
            tween.StartTime = startTime.value_or(GetCurrentTime());
            tween.EndTime = tween.StartTime + frames;
            tween.StartValue = initialValue;
            tween.EndValue = destinationValue;
            tween.ValueApplication = std::move(valueApplicationDelegate);
            tween.CallOnComplete = std::move(callOnComplete);
            _activeTweens.push_back(std::move(tween));
        }
    }

    // The same in seconds of fixed steps (floor(seconds / 0.025)); a delay moves the start.
    template <class T>
    void StartTween(T initialValue, T destinationValue, float time, std::function<void(T)> valueApplicationDelegate,
                    std::optional<float> startDelay = std::nullopt, std::function<void()> callOnComplete = {}) {
        std::optional<int> startTime;
        if (startDelay) startTime = GetCurrentTime() + Utils::ExtensionMethods::SecondsToFrames(*startDelay);
        StartTween<T>(initialValue, destinationValue, Utils::ExtensionMethods::SecondsToFrames(time),
                      std::move(valueApplicationDelegate), startTime, std::move(callOnComplete));
    }

    // The clock, in steps.
    virtual int GetCurrentTime() const = 0;

    // Once destroyed: the tweens' applications and completions let go of what they hold.
    void ReleaseReferences() override {
        Utils::SingletonBehaviour<TSubclass>::ReleaseReferences();
        _activeTweens.clear();
    }

protected:
    // Applies every started tween once, in start order; a finished one is unlinked before its
    // completion runs, so a completion that starts a tween (processed in this same walk when its
    // time has come) or fails leaves the list sound. A tween whose application fails is dropped
    // with a log: it would fail again at every step.
    void UpdateTweens() {
        auto it = _activeTweens.begin();
        while (it != _activeTweens.end()) {
            const int now = GetCurrentTime();
            if (now < it->StartTime) {
                ++it;
                continue;
            }
            try {
                it->ValueApplication(it->CurrentValue(now));
            } catch (...) {
                Engine::Debug::LogException(std::current_exception(), this);
                it = _activeTweens.erase(it);
                continue;
            }
            if (now < it->EndTime) {
                ++it;
                continue;
            }
            std::function<void()> completion = std::move(it->CallOnComplete);
            it = _activeTweens.erase(it);
            if (!completion) continue;
            const bool wasLast = it == _activeTweens.end();
            const auto last = _activeTweens.empty() ? _activeTweens.end() : std::prev(_activeTweens.end());
            try {
                completion();
            } catch (...) {
                Engine::Debug::LogException(std::current_exception(), this);
            }
            // Tweens the completion started were appended: the walk goes on with them.
            if (wasLast) it = last == _activeTweens.end() ? _activeTweens.begin() : std::next(last);
        }
    }

private:
    struct Tween {
        int StartTime = 0;
        int EndTime = 0;
        float StartValue = 0.0f;
        float EndValue = 0.0f;
        std::function<void(float)> ValueApplication;
        std::function<void()> CallOnComplete;

        float CurrentValue(int now) const {
            const float t = static_cast<float>(now - StartTime) / static_cast<float>(EndTime - StartTime);
            return StartValue + (EndValue - StartValue) * std::clamp(t, 0.0f, 1.0f);
        }
    };

    template <class T>
    static std::string TypeName() {
        if constexpr (std::is_same_v<T, double>) return "Double";
        else if constexpr (std::is_same_v<T, int>) return "Int32";
        else return typeid(T).name();
    }

    std::list<Tween> _activeTweens;
};

} // namespace Vexlings::Game::Battlefield::Core
