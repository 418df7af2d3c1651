#include "battle/missions/MutableTrackingCondition.h"

namespace Vexlings::Game::Battlefield::Missions {

void MutableTrackingCondition::Initialize() {
    _conditionCheck = InitializeMutableCondition();
    // The initial value may already lie past a threshold: it is judged once it is set.
    if (_conditionCheck) _conditionCheck->ExamineThresholds();
}

void MutableTrackingCondition::SetCurrentValue(float value) {
    if (_conditionCheck) _conditionCheck->SetCurrentValue(value);
}

bool MutableTrackingCondition::SatisfiesMatchPostconditions() const {
    return _conditionCheck && _conditionCheck->EndgameOutcome() == ThresholdEffect::Success;
}

vx::Event<>& MutableTrackingCondition::Failed() { return _conditionCheck ? _conditionCheck->Failed : _noFailure; }

} // namespace Vexlings::Game::Battlefield::Missions
