#pragma once
// The bar of a move that, once activated, spends power for every action it absorbs until the bar is
// empty: it is consuming from the activation until the power runs out.

#include "battle/entities/behaviours/BasePowerBar.h"

namespace Vexlings::Game::Battlefield::Core {

class GradualConsumptionPowerBar : public BasePowerBar {
public:
    std::unique_ptr<BasePowerBar> Clone() const override { return std::make_unique<GradualConsumptionPowerBar>(*this); }

    float ActivationCost = 0.0f;
    bool IsConsumingPower = false;

    float PowerConsumed() const override { return ActivationCost; }
    // Takes the activation cost, then starts consuming (after the change, so that its power event
    // cannot end the consumption it starts).
    void ConsumePowerToActivate() override;

protected:
    // An emptied bar stops consuming and ends the move's power.
    void OnPowerChanged() override;
};

} // namespace Vexlings::Game::Battlefield::Core
