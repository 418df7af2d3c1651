/*
 * Judges a mission by how much health a fortress has lost. Initialize picks the owner's or the
 * other player's fortress, gathers its blocks and joints, and derives a health threshold from the
 * starting sum. At the end of a turn the sum is taken again and passed to the base class, whose
 * aspect decides success or failure. Filter narrows damage tables to the watched side.
 */
#include "battle/missions/conditions/FortressHealthCondition.h"

#include "battle/core/Opponent.h"
#include "battle/entities/blocks/JointDamageHandler.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/damage/TotalDamage.h"
#include "battle/missions/MissionTracker.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"

#include <cmath>

namespace Vexlings::Game::Battlefield::Missions {

using Models::FortressHealthParameters;

FortressHealthCondition::FortressHealthCondition() = default;
FortressHealthCondition::~FortressHealthCondition() = default;

void FortressHealthCondition::Initialize() {
    _parameters = FortressHealthParameters::Deserialize(Parameter());
    const vx::ObjectRef<Core::Opponent>& watched =
        _parameters.Target == FortressHealthParameters::TargetFortress::Own ? Tracker->Owner : Tracker->OtherPlayer;
    if (watched.alive() && watched->Fortress.alive()) {
        for (auto& body : watched->Fortress->GetComponentsInChildren<Core::DamageableEntity>(true))
            if (body->Type() == Core::EntityType::Block && !std::isinf(body->CurrentDurability())) _blocks.push_back(std::move(body));
        _joints = watched->Fortress->GetComponentsInChildren<Core::JointDamageHandler>(true);
    }
    InitialHealth = FortressHealth();
    // The parameter's threshold is a percentage of health lost. With 1000 at the start and a
    // threshold of 30, the factor is 30 / -100 + 1 = 0.7, so the limit is about 700.
    HealthThreshold = InitialHealth * (static_cast<float>(_parameters.Threshold) / -100.0f + 1.0f);
    // Comes last because it calls InitializeMutableCondition, which reads both InitialHealth and
    // HealthThreshold.
    MutableTrackingCondition::Initialize();
}

std::unique_ptr<MutableConditionAspect> FortressHealthCondition::InitializeMutableCondition() {
    const bool moreThan = _parameters.Objective == FortressHealthParameters::DamageObjective::MoreThan;
    // One falling threshold serves both objectives. For MoreThan, reaching it succeeds and staying
    // above it to the end fails; otherwise the two outcomes are swapped.
    auto aspect = std::make_unique<MutableConditionAspect>(
        std::vector<MutableConditionThreshold>{
            {HealthThreshold, moreThan ? ThresholdEffect::Success : ThresholdEffect::Fail, ThresholdTriggering::FallBelow}},
        moreThan ? ThresholdEffect::Fail : ThresholdEffect::Success);
    aspect->SetCurrentValue(InitialHealth);
    return aspect;
}

float FortressHealthCondition::FortressHealth() {
    float health = 0.0f;
    // Runs backwards so that erasing an entry does not shift those still to be visited. A block
    // found at 0 or less leaves the list for good and is not counted again.
    for (std::size_t i = _blocks.size(); i-- > 0;) {
        if (!_blocks[i].alive() || _blocks[i]->CurrentDurability() <= 0.0f) {
            _blocks.erase(_blocks.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        health += _blocks[i]->CurrentDurability();
    }
    for (std::size_t i = _joints.size(); i-- > 0;) {
        // Unlike blocks, joints are dropped only when their object is gone.
        if (!_joints[i].alive()) {
            _joints.erase(_joints.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        health += _joints[i]->TotalHealth();
    }
    return health;
}

// Once the threshold has decided the outcome, further turns are refused.
bool FortressHealthCondition::SatisfiesCurrentTurnConditions(const Core::TurnDetails& /*turn*/, Core::MatchStatuses /*matchStatus*/) const {
    return IsStillMutable();
}

// Keeps only the table of the side whose fortress is watched, and clears the Animal share from it,
// leaving the damage to other targets.
void FortressHealthCondition::Filter(Core::TotalDamage& damage) const {
    const bool ownerTable = Tracker->Owner.alive() && damage.Side() == Tracker->Owner->Side;
    switch (_parameters.Target) {
    case FortressHealthParameters::TargetFortress::Own:
        if (!ownerTable) damage.Reset(Models::DamageTarget::All);
        else damage.Reset(Models::DamageTarget::Animal);
        return;
    case FortressHealthParameters::TargetFortress::Opponent:
        if (ownerTable) damage.Reset(Models::DamageTarget::All);
        else damage.Reset(Models::DamageTarget::Animal);
        return;
    }
    throw vx::NotSupportedException("The fortress of a fortress health mission is its owner's or the other side's");
}

// A sum at or below the limit settles the condition here, and under an objective other than
// MoreThan it raises Failed at once, without waiting for the match to end.
void FortressHealthCondition::HandleEndTurn() { SetCurrentValue(FortressHealth()); }

} // namespace Vexlings::Game::Battlefield::Missions
