#include "battle/interface/missions/MissionTrackingUI.h"

#include "battle/interface/missions/IngameMissionRecap.h"
#include "models/missions/Mission.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::GUI {

void MissionTrackingUI::Initialize(IngameMissionRecap* missionUI) {
    if (missionUI == nullptr) throw vx::ArgumentNullException("missionUI");
    _missionUI = vx::ObjectRef<IngameMissionRecap>(missionUI);
    _tracking = vx::ObjectRef<Missions::MissionTracker>(missionUI->Tracking());
    _currentChangeApplied = _currentChangePreview = {0.0f, 0.0f, _tracking.get()};
    _handlesDamage = false;
    if (_tracking.alive() && _tracking->Mission)
        for (const auto& condition : _tracking->Mission->Conditions)
            if (condition.Condition() == Models::MissionCondition::DamageCollection) _handlesDamage = true;
    if (_tracking.alive()) {
        _tracking->ProgressChanged.Add(VX_BIND(this, &MissionTrackingUI::HandleProgressChanged));
        // A resumed match already has progress of its own.
        if (_tracking->ProgressIncrease() > 0.0f) NotifyProgress(_tracking->ProgressIncrease(), false);
    }
}

bool MissionTrackingUI::CanHandleProgressAddition(MissionProgressAdditionIcon type) const {
    const auto damage = static_cast<std::uint32_t>(MissionProgressAdditionIcon::Impact) | static_cast<std::uint32_t>(MissionProgressAdditionIcon::Fire) |
                        static_cast<std::uint32_t>(MissionProgressAdditionIcon::Electric) |
                        static_cast<std::uint32_t>(MissionProgressAdditionIcon::Explosion) |
                        static_cast<std::uint32_t>(MissionProgressAdditionIcon::Heal);
    return _handlesDamage && (static_cast<std::uint32_t>(type) & damage) != 0;
}

void MissionTrackingUI::PreviewAddition(MissionProgressAdditionIcon type, float additionAmount) {
    if (!CanHandleProgressAddition(type)) {
        Engine::Debug::LogError(vx::Format("Cannot trigger a proper addition handler for {0} on {1}", ToString(type), gameObjectPtr()->name()), this);
        return;
    }
    NotifyProgress(additionAmount, true);
}

void MissionTrackingUI::WaitBeforeProceeding(const vx::ObjectRef<vx::Object>& object) {
    if (!object.alive()) return;
    if (std::none_of(_objectsToWaitFor.begin(), _objectsToWaitFor.end(), [&](const auto& o) { return o.get() == object.get(); }))
        _objectsToWaitFor.push_back(object);
}

bool MissionTrackingUI::IsWaitingForOtherObjects() {
    std::erase_if(_objectsToWaitFor, [](const auto& o) { return !o.alive(); });
    return !_objectsToWaitFor.empty();
}

void MissionTrackingUI::NotifyProgress(float delta, bool previewOnly) {
    auto& record = previewOnly ? _currentChangePreview : _currentChangeApplied;
    record.ApplyNewDelta(delta);
    if (_missionUI.alive()) _missionUI->ShowConditionProgress(record, previewOnly);
}

bool MissionTrackingUI::IsCompleted() const {
    if (!_tracking.alive() || !_tracking->Mission) return false;
    return _tracking->Mission->IsCompleted() || _currentChangeApplied.TotalMissionProgress() >= _tracking->Mission->UnlockAmount;
}

void MissionTrackingUI::HandleProgressChanged(Missions::MissionTracker::ProgressChange change) {
    if (IsCompleted()) return;
    _pendingChange = change;
    _pendingSince = Engine::Time::unscaledTime();
}

void MissionTrackingUI::Update() {
    if (!_pendingChange || Engine::Time::unscaledTime() - _pendingSince < PROGRESS_UPDATE_DELAY || IsWaitingForOtherObjects()) return;
    const auto change = *_pendingChange;
    _pendingChange.reset();
    Apply(change);
}

void MissionTrackingUI::Apply(const Missions::MissionTracker::ProgressChange& change) {
    _currentChangeApplied = change;
    if (_missionUI.alive()) {
        _missionUI->RefreshMissionProgress(change);
        _missionUI->ShowConditionProgress(change, false);
    }
    if (_currentChangePreview.Current < _currentChangeApplied.Current) _currentChangePreview = _currentChangeApplied;
}

void MissionTrackingUI::OnDestroy() {
    if (_tracking.alive()) _tracking->ProgressChanged.Remove(VX_BIND(this, &MissionTrackingUI::HandleProgressChanged));
}

void MissionTrackingUI::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_missionUI);
    drop.Remap(_tracking);
    for (auto& object : _objectsToWaitFor) drop.Remap(object);
}

} // namespace Vexlings::Game::Battlefield::GUI
