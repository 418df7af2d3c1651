#pragma once
// A condition judged by a value that changes during the match (the health of a fortress): it
// holds at the end when its value crossed a threshold of success, or crossed none and none counts
// as success; a threshold of failure fails the mission at once.

#include "battle/missions/MissionConditionInterfaces.h"
#include "battle/missions/MissionTrackingCondition.h"
#include "battle/missions/MutableConditionAspect.h"

#include <memory>

namespace Vexlings::Game::Battlefield::Missions {

class MutableTrackingCondition : public MissionTrackingCondition, public IMatchPostcondition, public IFailableCondition {
public:
    void Initialize() override;

    float CurrentValue() const { return _conditionCheck ? _conditionCheck->CurrentValue() : 0.0f; }
    void SetCurrentValue(float value);
    // No aspect yet, or no threshold crossed.
    bool IsStillMutable() const { return !_conditionCheck || !_conditionCheck->IsDefinitive(); }
    // Null before Initialize.
    MutableConditionAspect* Aspect() const noexcept { return _conditionCheck.get(); }

    bool SatisfiesMatchPostconditions() const override;
    vx::Event<>& Failed() override;

protected:
    virtual std::unique_ptr<MutableConditionAspect> InitializeMutableCondition() = 0;

private:
    std::unique_ptr<MutableConditionAspect> _conditionCheck;
    // Failed before an aspect exists: nobody can be told, nothing ever raises it.
    vx::Event<> _noFailure;
};

} // namespace Vexlings::Game::Battlefield::Missions
