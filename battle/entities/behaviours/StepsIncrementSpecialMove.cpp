#include "battle/entities/behaviours/StepsIncrementSpecialMove.h"

#include <cmath>

namespace Vexlings::Game::Battlefield::Core {

int StepsIncrementPowerBar::AvailableActions() const {
    if (!IsCharged() || !(PowerPerAction > 0.0f)) return 0;
    return static_cast<int>(std::floor(CurrentPower() / PowerPerAction));
}

StepsIncrementSpecialMove::StepsIncrementSpecialMove() : BaseSpecialMove(std::make_unique<StepsIncrementPowerBar>()) {}

void StepsIncrementSpecialMove::ConfigureParameters() {
    BaseSpecialMove::ConfigureParameters();
    if (!SpecialMoveInfo()) return;
    PowerPerAction = SpecialMoveInfo()->PowerPerAction;
    // The bar prices the actions with the server's value, not the one it was built with.
    StepsPowerBar().PowerPerAction = PowerPerAction;
}

} // namespace Vexlings::Game::Battlefield::Core
