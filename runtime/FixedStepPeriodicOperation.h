#pragma once
// A timer that counts the calls of its owner's fixed step: it fires on every (Period + 1)-th call.
// It reads no clock, so both devices of a match fire it on exactly the same steps.

#include <cstdint>

namespace Vexlings::Game::Utils {

class FixedStepPeriodicOperation {
public:
    explicit FixedStepPeriodicOperation(std::int32_t period, std::int32_t initialValue = 0) noexcept
        : Period(period), _currentStep(initialValue) {}

    // Period and start value given in seconds of physics frames (floor(seconds / 0.025)).
    static FixedStepPeriodicOperation FromSeconds(float seconds, float initialValue = 0.0f);

    // True once `Period` calls have returned false since the last firing; counts this call.
    bool IsTimeToExecute() noexcept {
        const bool fire = _currentStep >= Period;
        _currentStep = fire ? 0 : _currentStep + 1;
        return fire;
    }
    void Reset() noexcept { _currentStep = 0; }
    std::int32_t CurrentStep() const noexcept { return _currentStep; }

    // The calls that return false between two that return true.
    std::int32_t Period;

private:
    std::int32_t _currentStep;
};

} // namespace Vexlings::Game::Utils
