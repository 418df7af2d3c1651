/*
 * Runs the power cycle of a move that pays per action. Activation takes the cost and marks the bar
 * as consuming; ConsumePowerForUsingActions then drains it, and the bar, once empty, calls back
 * into the move to end the power. While the bar is consuming the move is not ready again.
 */
#include "battle/entities/behaviours/GradualConsumptionSpecialMove.h"

#include "utils/extensions/EventExtensions.h"

namespace Vexlings::Game::Battlefield::Core {

void GradualConsumptionPowerBar::ConsumePowerToActivate() {
    SetCurrentPower(CurrentPower() - ActivationCost);
    IsConsumingPower = true;
}

void GradualConsumptionPowerBar::OnPowerChanged() {
    if (CurrentPower() > 0.0f || !IsConsumingPower) return;
    // Cleared before the move is told, so a power change made during deactivation stops at the
    // check above and cannot end the power twice.
    IsConsumingPower = false;
    if (auto* move = dynamic_cast<GradualConsumptionSpecialMove*>(SpecialMove)) move->DeactivatePower();
}

GradualConsumptionSpecialMove::GradualConsumptionSpecialMove()
    : BaseSpecialMove(std::make_unique<GradualConsumptionPowerBar>()) {}

bool GradualConsumptionSpecialMove::IsReady() const {
    return !ConsumptionPowerBar().IsConsumingPower && PowerBar().IsCharged();
}

bool GradualConsumptionSpecialMove::IsPowerAccumulationEnabled() const {
    return AllowPowerChargeDuringConsumption || !ConsumptionPowerBar().IsConsumingPower;
}

void GradualConsumptionSpecialMove::ConfigureParameters() {
    BaseSpecialMove::ConfigureParameters();
    if (!SpecialMoveInfo()) return;
    PowerPerAction = SpecialMoveInfo()->PowerPerAction;
    ActivationCost = SpecialMoveInfo()->GradualConsumption_ActivationCost;
    AllowPowerChargeDuringConsumption = SpecialMoveInfo()->GradualConsumption_AllowPowerChargeDuringConsumption;
    // The bar takes the server's activation cost, not the one it was built with.
    ConsumptionPowerBar().ActivationCost = ActivationCost;
}

float GradualConsumptionSpecialMove::ConsumePowerForUsingActions(float actionsAmount) {
    const float cost = PowerPerAction * actionsAmount;
    const float current = PowerBar().CurrentPower();
    // With PowerPerAction 2, five actions cost 10. A bar holding 6 leaves 4 unpaid, drops to 0 and
    // the result is 4 / 2 = 2 actions not covered. A bar holding 12 drops to 2 and the result is
    // 0.
    const float leftover = current < cost ? cost - current : 0.0f;
    PowerBar().SetCurrentPower(current - (cost - leftover));
    return leftover / PowerPerAction;
}

void GradualConsumptionSpecialMove::DeactivatePower() {
    HandlePowerDeactivation();
    Utils::ExtensionMethods::SafeInvoke(PowerDeactivated, this);
}

void GradualConsumptionSpecialMove::ReleaseReferences() {
    BaseSpecialMove::ReleaseReferences();
    PowerDeactivated.Clear();
}

} // namespace Vexlings::Game::Battlefield::Core
