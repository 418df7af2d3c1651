#pragma once
// The bar of a move that buys whole actions with its charge: an activation pays for every whole
// action the power affords and keeps the rest.

#include "battle/entities/behaviours/BasePowerBar.h"

namespace Vexlings::Game::Battlefield::Core {

class StepsIncrementPowerBar : public BasePowerBar {
public:
    std::unique_ptr<BasePowerBar> Clone() const override { return std::make_unique<StepsIncrementPowerBar>(*this); }

    float PowerPerAction = 100.0f;

    // The whole actions the charge affords; 0 while not charged (or without a positive price).
    int AvailableActions() const;
    float PowerConsumed() const override { return PowerPerAction * static_cast<float>(AvailableActions()); }
};

} // namespace Vexlings::Game::Battlefield::Core
