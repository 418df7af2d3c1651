#pragma once
// The bar of a move whose strength grows with the power charged beyond the activation threshold:
// an activation takes the whole charge.

#include "battle/entities/behaviours/BasePowerBar.h"

namespace Vexlings::Game::Battlefield::Core {

class VariableIntensityPowerBar : public BasePowerBar {
public:
    std::unique_ptr<BasePowerBar> Clone() const override { return std::make_unique<VariableIntensityPowerBar>(*this); }

    float PowerConsumed() const override { return CurrentPower(); }
    // The share of the range between the threshold and the maximum that is charged; 0 for a bar
    // without such a range.
    float OverchargePercent() const;
};

} // namespace Vexlings::Game::Battlefield::Core
