#pragma once
// A special move that acts a number of times, one action per PowerPerAction of its charge.

#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/entities/behaviours/StepsIncrementPowerBar.h"

namespace Vexlings::Game::Battlefield::Core {

class StepsIncrementSpecialMove : public BaseSpecialMove {
public:
    StepsIncrementSpecialMove();

    float PowerPerAction = 100.0f;

    template <class V>
    static void Fields(V& v) {
        BaseSpecialMove::Fields(v);
        v.Value("PowerPerAction", &StepsIncrementSpecialMove::PowerPerAction);
    }

    StepsIncrementPowerBar& StepsPowerBar() const noexcept { return static_cast<StepsIncrementPowerBar&>(PowerBar()); }
    int AvailableActions() const { return StepsPowerBar().AvailableActions(); }

protected:
    void ConfigureParameters() override;
};

} // namespace Vexlings::Game::Battlefield::Core
