#pragma once
// One condition of a tracked mission, made from the mission's assignment of that kind. The factory
// finds the condition class by its full name ("Vexlings.Game.Battlefield.Missions.WinCondition" for
// Win); kinds without a class are logged and left out, so the mission is tracked with the others.

#include "models/missions/MissionConditionAssignment.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Vexlings::Game::Battlefield::Missions {

class MissionTracker;

class MissionTrackingCondition {
public:
    static constexpr const char* INSTANCE_NAME = "Vexlings.Game.Battlefield.Missions.{0}Condition";

    virtual ~MissionTrackingCondition() = default;
    MissionTrackingCondition(const MissionTrackingCondition&) = delete;
    MissionTrackingCondition& operator=(const MissionTrackingCondition&) = delete;

    // ArgumentNullException "tracking", then "condition". None for a kind without a class (logged
    // as "<class name> has not been implemented yet").
    static std::unique_ptr<MissionTrackingCondition> Create(MissionTracker* tracking, const Models::MissionConditionAssignment* condition);
    // True when a class of that full name exists.
    static bool IsKnown(const std::string& fullName);

    // The tracker that owns the condition; it outlives it.
    MissionTracker* Tracker = nullptr;

    Models::MissionCondition Condition() const noexcept { return _conditionAssignment.Condition(); }
    // The assignment's parameter: NotSupportedException for a kind that takes none,
    // InvalidOperationException when it is missing.
    std::int32_t Parameter() const;

    virtual void Initialize() {}

protected:
    MissionTrackingCondition() = default;

private:
    Models::MissionConditionAssignment _conditionAssignment;
};

} // namespace Vexlings::Game::Battlefield::Missions
