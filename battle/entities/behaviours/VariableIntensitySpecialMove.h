/*
 * Holds the limits of the two quantities, hands them to a field visitor, and derives both current
 * values from one bar, so intensity and duration move together.
 */
#pragma once
// A special move whose intensity and duration grow with the overcharge of its bar.

#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/entities/behaviours/VariableIntensityPowerBar.h"

namespace Vexlings::Game::Battlefield::Core {

class VariableIntensitySpecialMove : public BaseSpecialMove {
public:
    VariableIntensitySpecialMove();

    float MaxIntensity = 0.0f;
    float MinIntensity = 0.0f;
    float MaxDuration = 0.0f;
    float MinDuration = 0.0f;

    template <class V>
    static void Fields(V& v) {
        BaseSpecialMove::Fields(v);
        v.Value("MinIntensity", &VariableIntensitySpecialMove::MinIntensity);
        v.Value("MaxIntensity", &VariableIntensitySpecialMove::MaxIntensity);
        v.Value("MinDuration", &VariableIntensitySpecialMove::MinDuration);
        v.Value("MaxDuration", &VariableIntensitySpecialMove::MaxDuration);
    }

    // The cast is unchecked: it holds because the constructor gives the base a
    // VariableIntensityPowerBar, and a bar of another type here would be undefined behaviour.
    VariableIntensityPowerBar& VariablePowerBar() const noexcept { return static_cast<VariableIntensityPowerBar&>(PowerBar()); }
    float AvailableIntensity() const;
    float AvailableDuration() const;

protected:
    void ConfigureParameters() override;
};

} // namespace Vexlings::Game::Battlefield::Core
