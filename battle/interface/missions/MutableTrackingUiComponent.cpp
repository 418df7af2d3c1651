/*
 * Shows a rising and falling condition value on the row, with a delay between the event and its
 * display. The event handlers only queue what happened with a time stamp; Update later moves the
 * queued values to the bar in order of arrival, then brings the outcome to the row's main icon.
 * Both wait while the row still expects flying objects. The subscription made at setup is undone
 * on destruction, provided the tracker is still alive.
 */
#include "battle/interface/missions/MutableTrackingUiComponent.h"

#include "battle/interface/missions/IngameMissionRecap.h"
#include "battle/interface/missions/MissionTrackingUI.h"
#include "battle/missions/MutableConditionAspect.h"
#include "models/missions/Mission.h"
#include "ui/toolkit/bars/ProgressBar.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"

namespace Vexlings::Game::Battlefield::GUI {

namespace {

bool RowIsWaiting(MissionTrackingUI* tracking) { return tracking != nullptr && tracking->IsWaitingForOtherObjects(); }

} // namespace

void MutableTrackingUiComponent::Initialize() {
    TrackerBasedMissionTrackingUiComponent::Initialize();
    // Without a condition object there is nothing to subscribe to, so both values stay at 0 and
    // the bar is left alone.
    if (Tracker == nullptr) return;
    if (auto* aspect = Tracker->Aspect()) {
        aspect->ValueChanged.Add(VX_BIND(this, &MutableTrackingUiComponent::HandleValueChanged));
        aspect->Succeeded.Add(VX_BIND(this, &MutableTrackingUiComponent::HandleSucceeded));
        aspect->Failed.Add(VX_BIND(this, &MutableTrackingUiComponent::HandleFailed));
        _subscribed = aspect;
        // The aspect is held as a raw pointer, so the tracker is remembered beside it as the sign
        // that the pointer may still be used.
        if (auto* tracking = TrackingUI()) _subscribedTracker = vx::ObjectRef<Missions::MissionTracker>(tracking->Tracking());
    }
    // The starting value is shown at once, without the delay; a preview time of 0 keeps the
    // preview from sliding in.
    _currentValue = _previewValue = Tracker->CurrentValue();
    if (NeedsBar())
        if (auto* bar = Bar()) {
            const float ratio = CalculateBarRatio(_currentValue);
            bar->SetPercentage(ratio);
            bar->SetPreview(ratio, 0.0f);
        }
}

// Stores the value even when the part has no bar, and touches the bar only on a real change, so
// repeating a value does not restart the preview's movement.
void MutableTrackingUiComponent::SetValue(float& variable, float value, bool isPreview, float previewUpdateTime) {
    if (variable == value) return;
    variable = value;
    if (!NeedsBar()) return;
    auto* bar = Bar();
    if (bar == nullptr) return;
    const float ratio = CalculateBarRatio(value);
    if (isPreview) bar->SetPreview(ratio, previewUpdateTime);
    else bar->SetPercentage(ratio);
}

void MutableTrackingUiComponent::HandleValueChanged(float value) { _pendingValues.push_back({value, Engine::Time::unscaledTime()}); }

// Only one outcome is held: a later one replaces it and starts the delay again.
void MutableTrackingUiComponent::HandleSucceeded() { _pendingOutcome = PendingOutcome{true, Engine::Time::unscaledTime()}; }

void MutableTrackingUiComponent::HandleFailed() { _pendingOutcome = PendingOutcome{false, Engine::Time::unscaledTime()}; }

void MutableTrackingUiComponent::Update() {
    const float now = Engine::Time::unscaledTime();
    auto* tracking = TrackingUI();
    // A value queued at 10.0 shows at 11.25 at the earliest. If flying objects hold the row until
    // 12.0, a second value queued at 10.5 is applied in the same pass, after the first.
    while (!_pendingValues.empty() && now - _pendingValues.front().Since >= VALUE_UPDATE_DELAY && !RowIsWaiting(tracking)) {
        const float value = _pendingValues.front().Value;
        _pendingValues.pop_front();
        SetCurrentValue(value);
        OnValueChanged(value);
        // Brings the preview back to the real value, whatever landed additions had made of it.
        SetPreviewValue(value);
    }
    // The outcome takes two passes of the delay: queued at 10.0, it passes the text stage at 11.25
    // and reaches the icon at 12.5 at the earliest. A success goes through both as well, only
    // without text.
    if (!_pendingOutcome || now - _pendingOutcome->Since < VALUE_UPDATE_DELAY) return;
    if (!_pendingOutcome->TextShown) {
        if (RowIsWaiting(tracking)) return;
        if (!_pendingOutcome->Succeeded && NeedsBar())
            if (auto* bar = Bar()) bar->ShowFloatingText("Fail", 1);
        _pendingOutcome->TextShown = true;
        // Restarting the clock makes the same delay check above time the second stage, which no
        // longer asks whether the row is waiting.
        _pendingOutcome->Since = now;
        return;
    }
    const bool succeeded = _pendingOutcome->Succeeded;
    // Cleared before the hooks run, so an outcome queued from within one is not wiped out.
    _pendingOutcome.reset();
    auto* row = UI();
    const auto mission = Mission();
    if (succeeded) {
        OnSucceeded();
        // If the mission's type also includes winning, meeting this condition is not enough yet,
        // and the icon says so instead of showing success.
        const bool needsWin = mission != nullptr && vx::HasFlag(mission->Type, Models::MissionCondition::Win);
        if (row != nullptr) row->SetMainIcon(needsWin ? IngameMissionRecap::MainIconType::NeedToWin : IngameMissionRecap::MainIconType::Success, true);
    } else {
        OnFailed();
        if (row != nullptr) row->SetMainIcon(IngameMissionRecap::MainIconType::Fail, true);
    }
}

// The handlers are bound anew here, so removal relies on equal bindings matching those added at
// setup. Clearing the pointer turns a second call into a no-op.
void MutableTrackingUiComponent::Unsubscribe() {
    if (_subscribed == nullptr || !_subscribedTracker.alive()) return;
    _subscribed->ValueChanged.Remove(VX_BIND(this, &MutableTrackingUiComponent::HandleValueChanged));
    _subscribed->Succeeded.Remove(VX_BIND(this, &MutableTrackingUiComponent::HandleSucceeded));
    _subscribed->Failed.Remove(VX_BIND(this, &MutableTrackingUiComponent::HandleFailed));
    _subscribed = nullptr;
}

void MutableTrackingUiComponent::OnDestroy() { Unsubscribe(); }

void MutableTrackingUiComponent::ReleaseReferences() {
    TrackerBasedMissionTrackingUiComponent::ReleaseReferences();
    Engine::ReferenceMap::DroppingDestroyed().Remap(_subscribedTracker);
}

} // namespace Vexlings::Game::Battlefield::GUI
