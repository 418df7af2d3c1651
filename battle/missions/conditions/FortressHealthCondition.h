#pragma once
// The health of one fortress (the owner's or the other side's) as the match goes: the mission asks
// to take it down by a share (MoreThan) or to keep its loss under that share (LessThan). Only the
// damage to that fortress counts.

#include "battle/missions/MissionConditionInterfaces.h"
#include "battle/missions/MutableTrackingCondition.h"
#include "models/fortress/FortressHealthParameters.h"

#include "base/types/ObjectRef.h"

#include <vector>

namespace Vexlings::Game::Battlefield::Core {
class DamageableEntity;
class JointDamageHandler;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Game::Battlefield::Missions {

class FortressHealthCondition final : public MutableTrackingCondition, public ITurnCondition, public IDamageFilter, public IEndTurnHandler {
public:
    FortressHealthCondition();
    ~FortressHealthCondition() override;

    float InitialHealth = 0.0f;
    float HealthThreshold = 0.0f;

    void Initialize() override;

    bool ExcludeEndTurnEffects() const override { return false; }
    bool SatisfiesCurrentTurnConditions(const Core::TurnDetails& turn, Core::MatchStatuses matchStatus) const override;
    // NotSupportedException for a target that is neither Own nor Opponent.
    void Filter(Core::TotalDamage& damage) const override;
    void HandleEndTurn() override;

    // The hit points of the watched blocks still standing plus the health of its joints; blocks
    // and joints gone are dropped from the watch.
    float FortressHealth();
    const Models::FortressHealthParameters& Parameters() const noexcept { return _parameters; }

protected:
    std::unique_ptr<MutableConditionAspect> InitializeMutableCondition() override;

private:
    std::vector<vx::ObjectRef<Core::DamageableEntity>> _blocks;
    std::vector<vx::ObjectRef<Core::JointDamageHandler>> _joints;
    Models::FortressHealthParameters _parameters;
};

} // namespace Vexlings::Game::Battlefield::Missions
