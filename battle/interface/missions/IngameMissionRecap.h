#pragma once
// One row of the in-match mission panel: the mission's icon area (where flying additions land), its
// progress ring (stored amount) with a second ring that includes this match's progress, the
// condition's progress bar with its preview, and the row's tracking controller. Looks only.

#include "battle/missions/MissionTracker.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

class IngameMissionPanel;
class MissionTrackingUI;

class IngameMissionRecap : public Engine::ComponentBase<IngameMissionRecap> {
public:
    // A row under the panel's object, not yet bound to a tracker.
    static vx::ObjectRef<IngameMissionRecap> Create(Engine::SceneObject* parent, int index);

    // ArgumentNullException "tracker" without one. A mission already completed hides the row.
    void Initialize(Missions::MissionTracker* tracker, IngameMissionPanel* container);
    // The ring including this match's progress.
    void RefreshMissionProgress(const Missions::MissionTracker::ProgressChange& currentProgress);
    // The condition bar: the applied progress, or its preview.
    void ShowConditionProgress(const Missions::MissionTracker::ProgressChange& change, bool previewOnly);
    bool IsCompleted() const;

    Missions::MissionTracker* Tracking() const { return _tracking.alive() ? _tracking.get() : nullptr; }
    MissionTrackingUI* TrackingUI() const;
    // Where flying additions land.
    Engine::RectTransform* AdditionDestination() const;
    const vx::ObjectRef<Engine::Image>& AdditionalProgressRing() const noexcept { return _missionAdditionalProgressBar; }
    const vx::ObjectRef<Engine::Image>& BarFill() const noexcept { return _barFill; }
    const vx::ObjectRef<Engine::Image>& BarPreview() const noexcept { return _barPreview; }

    // The ring's fill for a share of the mission done: from 0.29 to 0.74.
    static float RingFill(float amount, float unlockAmount);

    void ReleaseReferences() override;

    const vx::ObjectRef<Engine::Image>& MissionIcon() const noexcept { return _missionIcon; }

private:
    void ShowMissionIcon(const std::shared_ptr<Models::Mission>& mission);

    vx::ObjectRef<Missions::MissionTracker> _tracking;
    vx::ObjectRef<Engine::RectTransform> _recapIcon;
    // The mission's picture, composed by the resource manager's icon renderer.
    vx::ObjectRef<Engine::Image> _missionIcon;
    vx::ObjectRef<Engine::Image> _missionProgressBar;
    vx::ObjectRef<Engine::Image> _missionAdditionalProgressBar;
    vx::ObjectRef<Engine::Image> _barFill;
    vx::ObjectRef<Engine::Image> _barPreview;
    vx::ObjectRef<Engine::Text> _description;
    vx::ObjectRef<MissionTrackingUI> _trackingUi;
};

} // namespace Vexlings::Game::Battlefield::GUI
