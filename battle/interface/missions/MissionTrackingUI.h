#pragma once
// The tracking controller of an in-match mission row: it previews the progress that flying
// additions bring when they land, and applies the progress the mission's tracker reports only once
// a short delay has passed and no addition is still on its way, so that the row fills when the
// icons arrive. Looks only: the tracker alone decides the progress.

#include "battle/interface/missions/MissionProgressAdditionIcon.h"
#include "battle/missions/MissionTracker.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <optional>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI {

class IngameMissionRecap;

class MissionTrackingUI : public Engine::ComponentBase<MissionTrackingUI> {
public:
    // Real seconds between a progress report and its display.
    static constexpr float PROGRESS_UPDATE_DELAY = 1.25f;

    // ArgumentNullException "missionUI" without a row.
    void Initialize(IngameMissionRecap* missionUI);
    // Whether the row's conditions take additions of that kind (damage for a damage mission).
    bool CanHandleProgressAddition(MissionProgressAdditionIcon type) const;
    // A landed addition: the row previews the gain.
    void PreviewAddition(MissionProgressAdditionIcon type, float additionAmount);
    // The applied progress waits while the object (a flying addition) lives.
    void WaitBeforeProceeding(const vx::ObjectRef<vx::Object>& object);
    bool IsWaitingForOtherObjects();
    void NotifyProgress(float delta, bool previewOnly);
    bool IsCompleted() const;

    const Missions::MissionTracker::ProgressChange& Applied() const noexcept { return _currentChangeApplied; }
    const Missions::MissionTracker::ProgressChange& Preview() const noexcept { return _currentChangePreview; }

    void Update() override;
    void OnDestroy() override;
    void ReleaseReferences() override;

private:
    void HandleProgressChanged(Missions::MissionTracker::ProgressChange change);
    void Apply(const Missions::MissionTracker::ProgressChange& change);

    vx::ObjectRef<IngameMissionRecap> _missionUI;
    vx::ObjectRef<Missions::MissionTracker> _tracking;
    Missions::MissionTracker::ProgressChange _currentChangeApplied;
    Missions::MissionTracker::ProgressChange _currentChangePreview;
    std::vector<vx::ObjectRef<vx::Object>> _objectsToWaitFor;
    std::optional<Missions::MissionTracker::ProgressChange> _pendingChange;
    float _pendingSince = 0.0f;
    bool _handlesDamage = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
