#pragma once
// A special move whose intensity and duration grow with the overcharge of its bar.

#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/entities/behaviours/VariableIntensityPowerBar.h"

namespace Vexlings::Game::Battlefield::Core {

class VariableIntensitySpecialMove : public BaseSpecialMove {
public:
    VariableIntensitySpecialMove();
    VariableIntensitySpecialMove(const VariableIntensitySpecialMove& other);

    float MaxIntensity = 0.0f;
    float MinIntensity = 0.0f;
    float MaxDuration = 0.0f;
    float MinDuration = 0.0f;

    VariableIntensityPowerBar& VariablePowerBar() const noexcept { return static_cast<VariableIntensityPowerBar&>(PowerBar()); }
    float AvailableIntensity() const;
    float AvailableDuration() const;

protected:
    void ConfigureParameters() override;
};

} // namespace Vexlings::Game::Battlefield::Core
