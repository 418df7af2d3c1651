/*
 * Turns the charge of a power bar into a strength: the bar reports how much of the range above its
 * activation threshold is filled, and the move blends its intensity and duration linearly between
 * minimum and maximum by that share.
 */
#include "battle/entities/behaviours/VariableIntensitySpecialMove.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"

namespace Vexlings::Game::Battlefield::Core {

float VariableIntensityPowerBar::OverchargePercent() const {
    const float range = MaxPower() - PowerRequiredToActivate();
    // Without a range the move has one strength: its minimum (never a NaN that would reach the
    // bodies it moves).
    if (!(range > 0.0f)) return 0.0f;
    // The result is a fraction, not a number of hundredths: threshold 100, maximum 200 and current
    // power 150 give 50 / 100 = 0.5.
    return (CurrentPower() - PowerRequiredToActivate()) / range;
}

VariableIntensitySpecialMove::VariableIntensitySpecialMove()
    : BaseSpecialMove(std::make_unique<VariableIntensityPowerBar>()) {}

float VariableIntensitySpecialMove::AvailableIntensity() const {
    return MinIntensity + (MaxIntensity - MinIntensity) * VariablePowerBar().OverchargePercent();
}

float VariableIntensitySpecialMove::AvailableDuration() const {
    return MinDuration + (MaxDuration - MinDuration) * VariablePowerBar().OverchargePercent();
}

void VariableIntensitySpecialMove::ConfigureParameters() {
    BaseSpecialMove::ConfigureParameters();
    // This is only logged: with a flat bar OverchargePercent returns 0, so the move runs at
    // MinIntensity and MinDuration.
    if (PowerBar().PowerRequiredToActivate() == PowerBar().MaxPower())
        Engine::Debug::LogError(
            vx::Format("{0} is a VariableIntensitySpecialMove, but there is no variability assigned (Activation: {1} | Max: {2}",
                       ClassName(), PowerBar().PowerRequiredToActivate(), PowerBar().MaxPower()),
            this);
}

} // namespace Vexlings::Game::Battlefield::Core
