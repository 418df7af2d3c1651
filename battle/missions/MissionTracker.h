#pragma once
// Follows one active mission of the local player through a match: decides once whether the
// mission can progress here at all, adds progress at the end of the turns (or attacks) its
// conditions accept, fails the mission for this match when a condition fails, completes it when
// the progress reaches the mission's amount, and settles it at the end of the match. The battle
// controller reports its ProgressIncrease with the result.

#include "battle/core/MatchStatuses.h"
#include "battle/entities/damage/TotalDamage.h"
#include "battle/missions/MissionTrackingStatus.h"
#include "models/missions/MissionCondition.h"

#include "base/types/Delegate.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace Vexlings::Models {
class Composition;
class Mission;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::Core {
class Match;
class Opponent;
class TurnDetails;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Game::Battlefield::Missions {

class MissionTrackingCondition;

class MissionTracker : public Engine::ComponentBase<MissionTracker> {
public:
    // A change of the progress made in this match.
    struct ProgressChange {
        float Previous = 0.0f;
        float Current = 0.0f;
        const MissionTracker* Tracker = nullptr;

        float TotalMissionProgress() const;
        float PreviousTotalMissionProgress() const;
        float Delta() const { return Current - Previous; }
        // The old Current becomes Previous and the delta is added to Current.
        void ApplyNewDelta(float delta);
    };

    // A copy tracks nothing until it is set up.
    template <class V>
    static void Fields(V&) {}

    MissionTracker();
    ~MissionTracker() override;

    // A new object named "DailyMissionTracker" or "WeeklyMissionTracker" with a tracker set up for
    // the mission. ArgumentNullException "currentMatch", "activeMission", "owner".
    static vx::ObjectRef<MissionTracker> Create(Core::Match* currentMatch, std::shared_ptr<Models::Mission> activeMission,
                                                vx::ObjectRef<Core::Opponent> owner);
    // ArgumentNullException "currentMatch", "missionDetails", "owner".
    void Setup(Core::Match* currentMatch, std::shared_ptr<Models::Mission> missionDetails, vx::ObjectRef<Core::Opponent> owner);

    std::shared_ptr<Models::Mission> Mission;
    vx::ObjectRef<Core::Match> CurrentMatch;
    vx::ObjectRef<Core::Opponent> Owner;
    vx::ObjectRef<Core::Opponent> OtherPlayer;
    // The mission's CurrentAmount when the tracker was set up.
    float InitialAmount = 0.0f;

    vx::Event<> Failed;
    vx::Event<> Completed;
    vx::Event<ProgressChange> ProgressChanged;

    MissionTrackingStatus Status() const noexcept { return _status; }
    float ProgressIncrease() const noexcept { return _progressIncrease; }
    // Raises ProgressChanged on a change and completes the mission once its amount is reached.
    void SetProgressIncrease(float value);

    bool SatisfiesMatchPreconditions() const;
    bool ExcludeEndTurnEffects() const;
    bool SatisfiesTurnConditions(const Core::TurnDetails& turn, Core::MatchStatuses matchStatus) const;
    // A filtered copy: the given table is left as it is.
    Core::TotalDamage FilterDamage(const Core::TotalDamage& damage) const;
    // The first condition of that kind; null when none.
    MissionTrackingCondition* GetTrackingCondition(Models::MissionCondition condition) const;
    // The owner's composition in the current match set-up, looked up once.
    std::shared_ptr<Models::Composition> OwnerComposition();

    // Settles the mission at the end of the match: a postcondition that fails fails it (its progress
    // back to 0), otherwise the end-of-match handlers add their progress. Only while tracking.
    void HandleEndgame();

    void ReleaseReferences() override;

protected:
    void OnDestroy() override;

private:
    void SetStatus(MissionTrackingStatus status);
    void LinkToEvents();
    void UnlinkFromEvents();
    void HandleEndTurn();
    void HandleConditionFailure();

    template <class I>
    std::vector<I*> ConditionsOf() const;

    std::vector<std::unique_ptr<MissionTrackingCondition>> _conditions;
    MissionTrackingStatus _status = MissionTrackingStatus::NotInitialized;
    float _progressIncrease = 0.0f;
    std::shared_ptr<Models::Composition> _ownerComposition;
    // The handlers given to the conditions' Failed events, kept to take them back.
    std::vector<std::pair<vx::Event<>*, vx::Delegate<void()>>> _failureLinks;
};

} // namespace Vexlings::Game::Battlefield::Missions
