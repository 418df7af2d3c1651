#pragma once
// A status machine over an 8-bit enumeration that is itself a simulation entity of the physics
// world, so its status changes happen at its own place in the deterministic battle step. A request
// is checked at once against the allowed predecessors of the requested status and applied at the
// machine's next update, where the routines for leaving the old and entering the new status start.

#include "runtime/IProcessedInPhysicWorldUpdate.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/routines/Coroutine.h"
#include "runtime/routines/CoroutineMethod.h"
#include "runtime/ExecutionCycle.h"
#include "runtime/routines/ICoroutine.h"
#include "runtime/exceptions/InvalidWorkflowException.h"
#include "runtime/routines/SchedulerSegment.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Vexlings::Game::Utils {

// Whether a routine is registered for entering or for leaving a status.
VX_ENUM(EventTriggering, std::uint8_t, (OnEnterStatus, 0), (OnExitStatus, 1));

namespace state_machine_detail {
// A physics world exists and is enabled, so it updates the machine in its ordered step.
bool IsUpdatedByPhysicWorld();
// The physics world's frame count; 0 without a world.
std::int32_t PhysicWorldTime();
void LogRefusedRequest(const std::string& value, const std::string& pending, const vx::Object* context);
void LogReplacedRequest(const std::string& value, const std::string& pending, const vx::Object* context);
// The match-log line and the information line of an applied change.
void LogStatusChange(const std::string& oldStatus, const std::string& newStatus, const vx::Object* context);
std::string RoutineText(const Coroutines::ICoroutine<std::any>& routine);
} // namespace state_machine_detail

template <class TEnum>
class StateMachine : public Engine::Component, public Battlefield::Core::IProcessedInPhysicWorldUpdate {
    static_assert(std::is_enum_v<TEnum> && sizeof(TEnum) == 1, "statuses are an 8-bit enumeration");

public:
    // A routine taking an untyped argument; the machine starts it without one.
    using StatusRoutine = std::shared_ptr<Coroutines::ICoroutine<std::any>>;
    using StatusRoutineMethod = Coroutines::CoroutineMethod<std::any, bool>;

    struct CoroutineInfo {
        StatusRoutine Coroutine;
        std::int8_t Priority;
        // Recorded only: every routine is started the same way.
        ExecutionCycle CycleToBeExecutedIn;
    };

    TEnum Current() const noexcept { return _currentStatus; }
    // Requests a change, applied at the machine's next update.
    void SetCurrent(TEnum value) {
        if (_nextStatus != _currentStatus && value != _nextStatus) {
            // The first request of an update cycle wins, unless the new one takes precedence over
            // it (the end of a match, an error): losing that one would leave the machine running on.
            if (!TakesPrecedence(value) || TakesPrecedence(_nextStatus)) {
                state_machine_detail::LogRefusedRequest(ToString(value), ToString(_nextStatus), this);
                return;
            }
            state_machine_detail::LogReplacedRequest(ToString(value), ToString(_nextStatus), this);
        }
        const auto found = _allowedPreviousStatuses.find(value);
        if (found == _allowedPreviousStatuses.end())
            throw vx::NotImplementedException(
                vx::Format("'{0}' status is missing its configuration in _allowedPreviousStatuses", ToString(value)));
        if (const auto& allowed = found->second;
            allowed.has_value() && std::find(allowed->begin(), allowed->end(), _currentStatus) == allowed->end())
            throw Exceptions::InvalidWorkflowException<TEnum>(_currentStatus, value);
        _nextStatus = value;
        // A change waits: the world calls the machine's update again.
        SetIdle(false);
    }
    // The requested status; the current one when nothing is pending.
    TEnum Next() const noexcept { return _nextStatus; }

    void RegisterEvent(TEnum destinationStatus, StatusRoutine eventHandler,
                       EventTriggering triggeringType = EventTriggering::OnEnterStatus, std::int8_t priority = 0,
                       ExecutionCycle cycleToBeExecutedIn = ExecutionCycle::CoroutinesAndAnimation) {
        if (!eventHandler) throw vx::ArgumentNullException("eventHandler");
        auto& list = EventsOf(triggeringType)[destinationStatus];
        for (const auto& info : list)
            if (info.Coroutine == eventHandler)
                throw vx::InvalidOperationException(
                    vx::Format("Unable to add another identical function to status event handlers ({0})",
                               state_machine_detail::RoutineText(*eventHandler)));
        list.push_back(CoroutineInfo{std::move(eventHandler), priority, cycleToBeExecutedIn});
    }
    // Wraps the method into a routine of the given segment; with proceedToNextStatusAfterCompletion
    // a success with true moves the machine on to the default next status.
    void RegisterEvent(TEnum destinationStatus, StatusRoutineMethod eventHandler,
                       EventTriggering triggeringType = EventTriggering::OnEnterStatus, std::int8_t priority = 0,
                       bool proceedToNextStatusAfterCompletion = false,
                       Coroutines::SchedulerSegment cycleToBeExecutedIn = Coroutines::SchedulerSegment::FrameUpdate) {
        std::shared_ptr<Battlefield::GUI::Callbacks<bool>> callbacks;
        if (proceedToNextStatusAfterCompletion) {
            vx::ObjectRef<StateMachine> self(this);
            callbacks = std::make_shared<Battlefield::GUI::Callbacks<bool>>([self](bool result) {
                if (self.alive()) self->ProcedingToNextPhase(result);
            });
        }
        auto routine = std::make_shared<Coroutines::Coroutine<std::any, bool>>(std::move(eventHandler),
                                                                               std::move(callbacks), cycleToBeExecutedIn);
        RegisterEvent(destinationStatus, StatusRoutine(std::move(routine)), triggeringType, priority,
                      ExecutionCycle::CoroutinesAndAnimation);
    }

    void UnregisterEvent(TEnum destinationStatus, const StatusRoutine& eventHandlerToRemove,
                         EventTriggering triggeringType = EventTriggering::OnEnterStatus) {
        if (!eventHandlerToRemove) throw vx::ArgumentNullException("eventHandlerToRemove");
        auto& events = EventsOf(triggeringType);
        const auto found = events.find(destinationStatus);
        if (found == events.end()) return;
        auto& list = found->second;
        const auto entry = std::find_if(list.begin(), list.end(),
                                        [&](const CoroutineInfo& info) { return info.Coroutine == eventHandlerToRemove; });
        if (entry != list.end()) list.erase(entry);
    }

    // One update per physics step: applies a pending request.
    // With no change waiting, the machine is idle: the world passes it by, without a call, until the
    // next request (its handlers and routines may make one during this update too).
    bool UpdateEntity() override {
        if (_nextStatus == _currentStatus) {
            SetIdle(true);
            return false;
        }
        StartRoutines(_eventsOnExit, _currentStatus);
        state_machine_detail::LogStatusChange(ToString(_currentStatus), ToString(_nextStatus), this);
        _currentStatus = _nextStatus;
        OnStatusChange(_currentStatus);
        StartRoutines(_eventsOnEnter, _currentStatus);
        SetIdle(_nextStatus == _currentStatus);
        return false;
    }
    // Status changes take effect while the world sleeps too.
    bool ProcessedWhileWorldSleeps() const override { return true; }
    void InitializeInFixedUpdate(int entityProcessingId) override { _entityProcessingId = entityProcessingId; }
    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    int EntityProcessingId() const override { return _entityProcessingId; }

    // Without a running physics world the machine updates itself once per fixed step (asked only
    // when a change waits: the machine is idle in almost every step).
    void FixedUpdate() override {
        if (_nextStatus != _currentStatus && !state_machine_detail::IsUpdatedByPhysicWorld()) UpdateEntity();
    }
    // The routines' handlers refer back to the machine; letting them go ends that cycle.
    void OnDestroy() override {
        _eventsOnEnter.clear();
        _eventsOnExit.clear();
    }

protected:
    StateMachine() = default;

    // No array: any predecessor; an empty array: none.
    void DefineStatusPredecessors(TEnum status, std::optional<std::vector<TEnum>> allowedPreviousStatuses) {
        if (_allowedPreviousStatuses.contains(status))
            throw vx::InvalidOperationException(
                vx::Format("State predecessors for {0} have already been defined", ToString(status)));
        _allowedPreviousStatuses.emplace(status, std::move(allowedPreviousStatuses));
    }

    // A request for `status` replaces another request made in the same update cycle (one for a
    // status that takes precedence itself is kept).
    void DefinePrecedingStatus(TEnum status) {
        if (!TakesPrecedence(status)) _precedingStatuses.push_back(status);
    }
    bool TakesPrecedence(TEnum status) const {
        return std::find(_precedingStatuses.begin(), _precedingStatuses.end(), status) != _precedingStatuses.end();
    }

    virtual void OnStatusChange(TEnum /*currentStatus*/) {}
    // Requests the default next status of the current one.
    virtual void ProceedToNextPhase() = 0;

    std::map<TEnum, std::optional<std::vector<TEnum>>> _allowedPreviousStatuses;
    std::vector<TEnum> _precedingStatuses;

private:
    using EventMap = std::map<TEnum, std::vector<CoroutineInfo>>;

    EventMap& EventsOf(EventTriggering triggeringType) {
        return triggeringType == EventTriggering::OnEnterStatus ? _eventsOnEnter : _eventsOnExit;
    }

    // Highest priority first, equal priorities in registration order; none is waited for. The runs
    // belong to the machine: destroyed with its object, it stops them.
    void StartRoutines(const EventMap& events, TEnum status) {
        const auto found = events.find(status);
        if (found == events.end()) return;
        std::vector<CoroutineInfo> ordered = found->second;
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const CoroutineInfo& a, const CoroutineInfo& b) { return a.Priority > b.Priority; });
        const vx::ObjectRef<vx::Object> owner(this);
        for (const auto& info : ordered) info.Coroutine->StartFor(owner, std::any());
    }

    void ProcedingToNextPhase(bool previousTaskCompletedSuccessfully) {
        if (!previousTaskCompletedSuccessfully)
            throw vx::InvalidOperationException(vx::Format(
                "Unable to proceed to next phase since {0} didn't complete successfully.", ToString(Current())));
        ProceedToNextPhase();
    }

    TEnum _currentStatus{};
    TEnum _nextStatus{};
    EventMap _eventsOnEnter;
    EventMap _eventsOnExit;
    int _entityProcessingId = 0;
};

} // namespace Vexlings::Game::Utils
