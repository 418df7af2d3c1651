/*
 * Turns a changing number into a lasting verdict. SetCurrentValue stores and announces the number,
 * ExamineThresholds looks for a crossed threshold, and SetStatus records the effect and raises
 * Succeeded or Failed. Once a verdict stands, later values are still stored and announced but can
 * no longer change it.
 */
#include "battle/missions/MutableConditionAspect.h"

#include "runtime/events/SafeInvoke.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"

namespace Vexlings::Game::Battlefield::Missions {

using Utils::ExtensionMethods::SafeInvoke;

MutableConditionThreshold::MutableConditionThreshold(float threshold, ThresholdEffect effect, ThresholdTriggering triggering)
    : Threshold(threshold), Effect(effect), Triggering(triggering) {
    if (effect == ThresholdEffect::None) throw vx::NotSupportedException("A threshold needs an effect other than None");
}

// Both directions include the threshold itself: with FallBelow at 70, a value of 70 already
// triggers and 70.5 does not.
ThresholdEffect MutableConditionThreshold::Check(float value) const {
    switch (Triggering) {
    case ThresholdTriggering::ReachAbove:
        return value >= Threshold ? Effect : ThresholdEffect::None;
    case ThresholdTriggering::FallBelow:
        return value <= Threshold ? Effect : ThresholdEffect::None;
    }
    throw vx::NotSupportedException(vx::Format("{0} is not a threshold triggering", Triggering));
}

MutableConditionAspect::MutableConditionAspect(std::vector<MutableConditionThreshold> thresholds, ThresholdEffect endgameMeaningIfNotTriggered)
    : _thresholds(std::move(thresholds)), _endgameMeaningIfNotTriggered(endgameMeaningIfNotTriggered) {}

void MutableConditionAspect::SetCurrentValue(float value) {
    if (value == _currentValue) return;
    // Stored before the event, so listeners that read CurrentValue see the new number.
    _currentValue = value;
    SafeInvoke(ValueChanged, value);
    ExamineThresholds();
}

void MutableConditionAspect::ExamineThresholds() {
    if (IsDefinitive()) return;
    // List order decides when one jump crosses several thresholds. With FallBelow 50 for Fail
    // listed before FallBelow 20 for Success, a drop from 60 to 10 fails.
    for (const MutableConditionThreshold& threshold : _thresholds) {
        const ThresholdEffect effect = threshold.Check(_currentValue);
        if (effect != ThresholdEffect::None) {
            SetStatus(effect);
            return;
        }
    }
}

void MutableConditionAspect::SetStatus(ThresholdEffect status) {
    if (status == ThresholdEffect::None || IsDefinitive()) return;
    switch (status) {
    case ThresholdEffect::Fail:
        // Set before the event is raised: a listener that changes the value again finds the
        // verdict final, so no second outcome is raised.
        _thresholdStatus = status;
        SafeInvoke(Failed);
        return;
    case ThresholdEffect::Success:
        _thresholdStatus = status;
        SafeInvoke(Succeeded);
        return;
    default:
        throw vx::NotSupportedException(vx::Format("{0} is not a threshold effect", status));
    }
}

} // namespace Vexlings::Game::Battlefield::Missions
