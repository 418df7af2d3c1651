#pragma once
// The tracking controller of an in-match mission row: it builds one tracking part per condition of
// the mission, gives the row the condition icon of the part with the highest priority, previews
// the progress that flying additions bring when they land, and applies the progress the mission's
// tracker reports only once a short delay has passed and no addition is still on its way, so that
// the row fills when the icons arrive. Looks only: the tracker alone decides the progress.

#include "battle/interface/missions/MissionProgressAdditionIcon.h"
#include "battle/interface/missions/MissionTrackingUiComponent.h"
#include "battle/missions/MissionTracker.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <optional>
#include <vector>

namespace Engine {
class Image;
}
namespace Vexlings::Models {
class Mission;
}

namespace Vexlings::Game::Battlefield::GUI {

class IngameMissionRecap;

class MissionTrackingUI : public Engine::ComponentBase<MissionTrackingUI> {
public:
    // Real seconds between a progress report and its display.
    static constexpr float PROGRESS_UPDATE_DELAY = 1.25f;
    // How far the icon moves left when no part needs the bar.
    static constexpr float ICON_SHIFT_WITHOUT_BAR = 92.0f;

    // ArgumentNullException "missionUI" without a row.
    void Initialize(IngameMissionRecap* missionUI);
    // Whether a part of the row takes additions of that kind (damage for a damage mission).
    bool CanHandleProgressAddition(MissionProgressAdditionIcon type) const;
    // A landed addition: each part that takes it handles it.
    void PreviewAddition(MissionProgressAdditionIcon type, float additionAmount);
    // The applied progress waits while the object (a flying addition) lives.
    void WaitBeforeProceeding(const vx::ObjectRef<vx::Object>& object);
    bool IsWaitingForOtherObjects();
    void NotifyProgress(float delta, bool previewOnly);
    bool IsCompleted() const;

    IngameMissionRecap* MissionUI() const;
    Missions::MissionTracker* Tracking() const { return _tracking.alive() ? _tracking.get() : nullptr; }
    // At least one part needs the row's bar.
    bool NeedsBar() const noexcept { return _needsBar; }
    const std::vector<vx::ObjectRef<MissionTrackingUiComponent>>& Components() const noexcept { return _uiComponents; }
    const Missions::MissionTracker::ProgressChange& Applied() const noexcept { return _currentChangeApplied; }
    const Missions::MissionTracker::ProgressChange& Preview() const noexcept { return _currentChangePreview; }

    // Layout: the row's condition icon.
    vx::ObjectRef<Engine::Image> Icon;

    void Update() override;
    void OnDestroy() override;
    void ReleaseReferences() override;

private:
    void BuildComponents();
    void ChooseIcon();
    void HandleProgressChanged(Missions::MissionTracker::ProgressChange change);
    void Apply(const Missions::MissionTracker::ProgressChange& change);

    vx::ObjectRef<IngameMissionRecap> _missionUI;
    vx::ObjectRef<Missions::MissionTracker> _tracking;
    Missions::MissionTracker::ProgressChange _currentChangeApplied;
    Missions::MissionTracker::ProgressChange _currentChangePreview;
    std::vector<vx::ObjectRef<vx::Object>> _objectsToWaitFor;
    // In insertion order, each part once.
    std::vector<vx::ObjectRef<MissionTrackingUiComponent>> _uiComponents;
    std::vector<Missions::MissionTracker::ProgressChange> _pendingChanges;
    std::vector<float> _pendingSince;
    bool _needsBar = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
