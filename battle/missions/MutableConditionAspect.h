#pragma once
// A value that changes during a match and decides a condition once it crosses one of its
// thresholds: the first threshold crossed sets the outcome, for good. While none is crossed, the
// outcome at the end of the match is the one given for that case.

#include "base/types/Enum.h"
#include "base/types/Event.h"

#include <cstdint>
#include <vector>

namespace Vexlings::Game::Battlefield::Missions {

VX_ENUM(ThresholdEffect, std::uint8_t, (None, 0), (Success, 1), (Fail, 2));
VX_ENUM(ThresholdTriggering, std::uint8_t, (ReachAbove, 0), (FallBelow, 1));

struct MutableConditionThreshold {
    // NotSupportedException for the effect None.
    MutableConditionThreshold(float threshold, ThresholdEffect effect, ThresholdTriggering triggering);

    float Threshold;
    ThresholdEffect Effect;
    ThresholdTriggering Triggering;

    // The effect once the value is at or past the threshold in its direction; None otherwise.
    ThresholdEffect Check(float value) const;
};

class MutableConditionAspect {
public:
    MutableConditionAspect(std::vector<MutableConditionThreshold> thresholds, ThresholdEffect endgameMeaningIfNotTriggered);

    vx::Event<float> ValueChanged;
    vx::Event<> Succeeded;
    vx::Event<> Failed;

    float CurrentValue() const noexcept { return _currentValue; }
    // A new value is stored and announced, then the thresholds are examined until one triggers.
    void SetCurrentValue(float value);
    // Examines the thresholds against the value held: for the initial value, which may already lie
    // past a threshold even when it equals the starting 0.
    void ExamineThresholds();

    bool IsDefinitive() const noexcept { return _thresholdStatus != ThresholdEffect::None; }
    ThresholdEffect Status() const noexcept { return _thresholdStatus; }
    ThresholdEffect EndgameOutcome() const noexcept { return IsDefinitive() ? _thresholdStatus : _endgameMeaningIfNotTriggered; }

private:
    void SetStatus(ThresholdEffect status);

    std::vector<MutableConditionThreshold> _thresholds;
    ThresholdEffect _endgameMeaningIfNotTriggered;
    float _currentValue = 0.0f;
    ThresholdEffect _thresholdStatus = ThresholdEffect::None;
};

} // namespace Vexlings::Game::Battlefield::Missions
