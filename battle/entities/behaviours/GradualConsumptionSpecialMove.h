#pragma once
// A special move whose power is spent gradually while it is active: each action it absorbs costs
// PowerPerAction, and when the bar is empty the move's power ends.

#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/entities/behaviours/GradualConsumptionPowerBar.h"

namespace Vexlings::Game::Battlefield::Core {

class GradualConsumptionSpecialMove : public BaseSpecialMove {
public:
    GradualConsumptionSpecialMove();

    bool AllowPowerChargeDuringConsumption = false;
    float ActivationCost = 0.0f;
    float PowerPerAction = 1.0f;

    template <class V>
    static void Fields(V& v) {
        BaseSpecialMove::Fields(v);
        v.Value("AllowPowerChargeDuringConsumption", &GradualConsumptionSpecialMove::AllowPowerChargeDuringConsumption);
        v.Value("ActivationCost", &GradualConsumptionSpecialMove::ActivationCost);
        v.Value("PowerPerAction", &GradualConsumptionSpecialMove::PowerPerAction);
    }

    GradualConsumptionPowerBar& ConsumptionPowerBar() const noexcept {
        return static_cast<GradualConsumptionPowerBar&>(PowerBar());
    }
    bool IsReady() const override;
    bool IsPowerAccumulationEnabled() const override;
    // Pays for the actions from the bar; the share of the actions the power could not pay.
    float ConsumePowerForUsingActions(float actionsAmount);
    // The race's end of the power, then PowerDeactivated.
    void DeactivatePower();

    vx::Event<BaseSpecialMove*> PowerDeactivated;

    void ReleaseReferences() override;

protected:
    void ConfigureParameters() override;
    virtual void HandlePowerDeactivation() = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
