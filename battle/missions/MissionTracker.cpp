/*
 * Follows one mission of one player through a match and decides its progress and status. Setup
 * builds the condition objects and, if the match allows the mission, links to the match's events;
 * each finished turn that meets the conditions is then passed to those that handle turns. Progress
 * comes in through SetProgressIncrease, which reports it and completes the mission once the goal
 * is reached. Status changes go through SetStatus, which links and unlinks events, except for a
 * mission already complete at setup. The conditions must outlive the unlinking, because they
 * decide which match event was used.
 */
#include "battle/missions/MissionTracker.h"

#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/missions/MissionConditionInterfaces.h"
#include "battle/missions/MissionTrackingCondition.h"
#include "lobby/MatchSetup.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/fortress/Composition.h"
#include "models/match/Match.h"
#include "models/missions/Mission.h"
#include "runtime/events/SafeInvoke.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::Missions {

using Utils::ExtensionMethods::SafeInvoke;

// Current counts only this match, so the amount held at setup is added: 30 before the match and 5
// in it give 35. Without a tracker the base is 0.
float MissionTracker::ProgressChange::TotalMissionProgress() const { return (Tracker ? Tracker->InitialAmount : 0.0f) + Current; }

float MissionTracker::ProgressChange::PreviousTotalMissionProgress() const {
    return (Tracker ? Tracker->InitialAmount : 0.0f) + Previous;
}

void MissionTracker::ProgressChange::ApplyNewDelta(float delta) {
    // The old value has to be saved first: with Current at 5, a delta of 3 leaves Previous 5 and
    // Current 8.
    Previous = Current;
    Current += delta;
}

MissionTracker::MissionTracker() = default;

MissionTracker::~MissionTracker() = default;

// The arguments are checked before the scene object is made, so a bad call leaves no empty object
// behind.
vx::ObjectRef<MissionTracker> MissionTracker::Create(Core::Match* currentMatch, std::shared_ptr<Models::Mission> activeMission,
                                                     vx::ObjectRef<Core::Opponent> owner) {
    if (currentMatch == nullptr) throw vx::ArgumentNullException("currentMatch");
    if (!activeMission) throw vx::ArgumentNullException("activeMission");
    if (!owner) throw vx::ArgumentNullException("owner");
    auto object = Engine::SceneObject::Create(std::string(activeMission->IsDaily() ? "Daily" : "Weekly") + "MissionTracker");
    vx::ObjectRef<MissionTracker> tracker(object->AddComponent<MissionTracker>().get());
    tracker->Setup(currentMatch, activeMission, std::move(owner));
    Engine::Debug::Log(vx::Format("Initialized {0} ({1} | current: {2:0.##})", object->name(), activeMission->Description,
                                  activeMission->CurrentAmount()));
    return tracker;
}

void MissionTracker::Setup(Core::Match* currentMatch, std::shared_ptr<Models::Mission> missionDetails, vx::ObjectRef<Core::Opponent> owner) {
    if (currentMatch == nullptr) throw vx::ArgumentNullException("currentMatch");
    if (!missionDetails) throw vx::ArgumentNullException("missionDetails");
    if (!owner) throw vx::ArgumentNullException("owner");
    Mission = std::move(missionDetails);
    CurrentMatch = vx::ObjectRef<Core::Match>(currentMatch);
    Owner = std::move(owner);
    OtherPlayer = currentMatch->GetOtherOpponent(Owner.get());
    // Taken once, as the fixed base to which the progress of this match is added.
    InitialAmount = Mission->CurrentAmount();
    if (currentMatch->Hotseat()) {
        Engine::Destroy(gameObjectPtr());
        Engine::Debug::Log("Mission tracking is disabled in Hotseat matches");
        // Leaves before conditions are built or events linked.
        return;
    }
    if (Mission->IsCompleted()) {
        // Set directly, with no events and no conditions, so GetTrackingCondition finds nothing
        // for such a mission.
        _status = MissionTrackingStatus::PreviouslyCompleted;
        return;
    }
    // Kinds for which no condition object is made are skipped. The conditions receive the address
    // of their assignment, which lives in the mission's own list.
    for (const auto& assignment : Mission->Conditions)
        if (auto condition = MissionTrackingCondition::Create(this, &assignment)) _conditions.push_back(std::move(condition));
    if (SatisfiesMatchPreconditions()) {
        SetStatus(MissionTrackingStatus::CurrentlyTracking);
        for (IFailableCondition* failable : ConditionsOf<IFailableCondition>()) {
            vx::Delegate<void()> handler = VX_BIND(this, &MissionTracker::HandleConditionFailure);
            failable->Failed().Add(handler);
            // Event and handler are kept together so that OnDestroy can remove exactly what was
            // added.
            _failureLinks.emplace_back(&failable->Failed(), handler);
        }
    } else {
        // The mission was not being tracked yet, so this raises neither Failed nor a progress
        // report.
        SetStatus(MissionTrackingStatus::Failed);
    }
}

// Collects the conditions that implement the given interface, in the order they were created. The
// pointers are borrowed from the tracker, and the list is empty when none fits.
template <class I>
std::vector<I*> MissionTracker::ConditionsOf() const {
    std::vector<I*> found;
    for (const auto& condition : _conditions)
        if (auto* cast = dynamic_cast<I*>(condition.get())) found.push_back(cast);
    return found;
}

void MissionTracker::SetStatus(MissionTrackingStatus status) {
    if (status == _status) return;
    const MissionTrackingStatus old = _status;
    // Written before any event is raised, so listeners that ask for the status already see the new
    // one.
    _status = status;
    switch (status) {
    case MissionTrackingStatus::PreviouslyCompleted:
        break;
    case MissionTrackingStatus::CurrentlyTracking:
        LinkToEvents();
        break;
    case MissionTrackingStatus::Failed:
        if (old == MissionTrackingStatus::CurrentlyTracking) {
            // The progress of a failed mission does not count, but the change is reported so that
            // whoever shows the progress sees it go back.
            const float previous = _progressIncrease;
            // Written directly instead of through SetProgressIncrease, which would test for
            // completion. The saved value goes into the report: a loss of 4 is sent as Previous 4
            // and Current 0.
            _progressIncrease = 0.0f;
            if (previous != 0.0f) SafeInvoke(ProgressChanged, ProgressChange{previous, 0.0f, this});
            SafeInvoke(Failed);
            UnlinkFromEvents();
        }
        break;
    case MissionTrackingStatus::CompletedInThisMatch:
        if (old == MissionTrackingStatus::CurrentlyTracking) {
            SafeInvoke(Completed);
            UnlinkFromEvents();
        }
        break;
    default:
        throw vx::NotSupportedException(vx::Format("{0} is not a status a tracker can take", status));
    }
}

void MissionTracker::LinkToEvents() {
    if (CurrentMatch.alive()) {
        // If a condition leaves out the after-turn effects, the tracker listens for the end of the
        // attack instead of the end of the turn.
        auto& event = ExcludeEndTurnEffects() ? CurrentMatch->AttackEnded : CurrentMatch->TurnEnded;
        event.Subscribe(VX_BIND(this, &MissionTracker::HandleEndTurn));
    }
    for (IEventLinkedCondition* linked : ConditionsOf<IEventLinkedCondition>()) linked->LinkToEvents();
}

void MissionTracker::UnlinkFromEvents() {
    if (CurrentMatch.has_value()) {
        // The choice is worked out again and must match the one made when linking, so the
        // conditions have to be the same as then.
        auto& event = ExcludeEndTurnEffects() ? CurrentMatch->AttackEnded : CurrentMatch->TurnEnded;
        event.Unsubscribe(VX_BIND(this, &MissionTracker::HandleEndTurn));
    }
    for (IEventLinkedCondition* linked : ConditionsOf<IEventLinkedCondition>()) linked->UnlinkFromEvents();
}

bool MissionTracker::ExcludeEndTurnEffects() const {
    const auto turnConditions = ConditionsOf<ITurnCondition>();
    // One such condition decides for the whole mission; with no turn conditions the answer is
    // false.
    return std::any_of(turnConditions.begin(), turnConditions.end(), [](const ITurnCondition* c) { return c->ExcludeEndTurnEffects(); });
}

bool MissionTracker::SatisfiesMatchPreconditions() const {
    for (const IMatchPrecondition* condition : ConditionsOf<IMatchPrecondition>())
        if (!condition->SatisfiesMatchPreconditions()) return false;
    // A mission without preconditions passes.
    return true;
}

bool MissionTracker::SatisfiesTurnConditions(const Core::TurnDetails& turn, Core::MatchStatuses matchStatus) const {
    // Rejects the effects stage before asking the conditions, even those that would accept it
    // themselves.
    if (matchStatus == Core::MatchStatuses::Effects && ExcludeEndTurnEffects()) return false;
    for (const ITurnCondition* condition : ConditionsOf<ITurnCondition>())
        if (!condition->SatisfiesCurrentTurnConditions(turn, matchStatus)) return false;
    return true;
}

Core::TotalDamage MissionTracker::FilterDamage(const Core::TotalDamage& damage) const {
    // Filters remove entries, so they work on a copy and the caller's table stays whole. Each one
    // sees what the previous left, so only damage that passes them all remains.
    Core::TotalDamage filtered = damage.Clone();
    for (const IDamageFilter* filter : ConditionsOf<IDamageFilter>()) filter->Filter(filtered);
    return filtered;
}

MissionTrackingCondition* MissionTracker::GetTrackingCondition(Models::MissionCondition condition) const {
    for (const auto& made : _conditions)
        if (made->Condition() == condition) return made.get();
    return nullptr;
}

std::shared_ptr<Models::Composition> MissionTracker::OwnerComposition() {
    // Looked up on first need and then kept; a lookup that found nothing is tried again on the
    // next call.
    if (!_ownerComposition) {
        const auto setup = ApiProxy::MatchSetup::Current();
        if (setup && setup->Match() && Owner.alive())
            _ownerComposition = Models::Extensions::ModelNavigationExtensions::GetComposition(setup->Match().get(), Owner->PlayerInfo.get());
    }
    return _ownerComposition;
}

// Takes the whole increase of this match, not a step to add. An unchanged value is neither
// reported nor tested for completion.
void MissionTracker::SetProgressIncrease(float value) {
    if (value == _progressIncrease) return;
    const float old = _progressIncrease;
    _progressIncrease = value;
    SafeInvoke(ProgressChanged, ProgressChange{old, value, this});
    // Tested after the report, so listeners get the final progress before Completed. With a goal
    // of 50 and 30 already held, an increase of 20 completes the mission and 19 does not.
    if (Mission && Mission->UnlockAmount <= value + Mission->CurrentAmount()) SetStatus(MissionTrackingStatus::CompletedInThisMatch);
}

void MissionTracker::HandleEndTurn() {
    if (!CurrentMatch.alive()) return;
    const auto turn = CurrentMatch->CurrentTurn();
    if (!turn) return;
    if (!SatisfiesTurnConditions(*turn, CurrentMatch->Status()->Current())) return;
    for (IEndTurnHandler* handler : ConditionsOf<IEndTurnHandler>()) handler->HandleEndTurn();
}

void MissionTracker::HandleConditionFailure() {
    // The links to the conditions last until OnDestroy, so a failure can still arrive after the
    // mission has ended; it must not change that result.
    if (_status == MissionTrackingStatus::CurrentlyTracking) SetStatus(MissionTrackingStatus::Failed);
}

void MissionTracker::HandleEndgame() {
    if (_status != MissionTrackingStatus::CurrentlyTracking) return;
    // Postconditions come before the endgame handlers: one that does not hold fails the mission,
    // which also takes back the progress of this match.
    for (const IMatchPostcondition* condition : ConditionsOf<IMatchPostcondition>()) {
        if (!condition->SatisfiesMatchPostconditions()) {
            SetStatus(MissionTrackingStatus::Failed);
            return;
        }
    }
    for (IEndgameHandler* handler : ConditionsOf<IEndgameHandler>()) {
        handler->HandleEndgame();
        // A handler may add the progress that completes the mission, and the remaining ones are
        // then not asked.
        if (_status != MissionTrackingStatus::CurrentlyTracking) break;
    }
}

void MissionTracker::OnDestroy() {
    // In the other states the events were either unlinked on leaving tracking or never linked.
    if (_status == MissionTrackingStatus::CurrentlyTracking) UnlinkFromEvents();
    // These events belong to the conditions, so the handlers must go while the conditions still
    // exist.
    for (auto& [event, handler] : _failureLinks) event->Remove(handler);
    _failureLinks.clear();
}

void MissionTracker::ReleaseReferences() {
    Engine::ComponentBase<MissionTracker>::ReleaseReferences();
    // Destroys the condition objects, so pointers handed out by GetTrackingCondition end here.
    _conditions.clear();
    CurrentMatch.reset();
    Owner.reset();
    OtherPlayer.reset();
}

} // namespace Vexlings::Game::Battlefield::Missions

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Missions::MissionTracker);
