#pragma once
// One row of the in-match mission panel: the mission's icon area (where flying additions land), its
// progress ring (stored amount) with a second ring that includes this match's progress, the
// condition's icon and progress bar with its preview, the main icon that tells success, failure or
// that the match must still be won, and the row's tracking controller. A mission card bound to
// the tracked mission, with the in-match parts added. Looks only.

#include "assets/looks/MissionsResources.h"
#include "battle/missions/MissionTracker.h"
#include "ui/missions/MissionControl.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Color.h"

#include <map>
#include <memory>

namespace Engine {
class Image;
class Sprite;
class RectTransform;
class Text;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

class IngameMissionPanel;
class MissionTrackingUI;
class ProgressBar;

class IngameMissionRecap : public Engine::ComponentBase<IngameMissionRecap, Controls::EntityMapped::MissionControl> {
public:
    using MainIconType = Menu::MissionMainIconType;

    template <class V>
    static void Fields(V& v) {
        Controls::EntityMapped::MissionControl::Fields(v);
        v.Link("Tracking", &IngameMissionRecap::_tracking);
        v.Link("RecapIcon", &IngameMissionRecap::_recapIcon);
        v.Link("MissionIcon", &IngameMissionRecap::_missionIcon);
        v.Link("MissionProgressBar", &IngameMissionRecap::_missionProgressBar);
        v.Link("MissionAdditionalProgressBar", &IngameMissionRecap::_missionAdditionalProgressBar);
        v.Link("Bar", &IngameMissionRecap::_bar);
        v.Link("TrackerPlaceholder", &IngameMissionRecap::_trackerPlaceholder);
        v.Link("Checkmark", &IngameMissionRecap::_checkmark);
        v.Link("CheckmarkBackground", &IngameMissionRecap::_checkmarkBackground);
        v.Kept("MainIconSprites", &IngameMissionRecap::_mainIconSprites);
        v.Kept("MainIconIsDefinitive", &IngameMissionRecap::_mainIconIsDefinitive);
        v.Link("RowDescription", &IngameMissionRecap::_description);
        v.Link("TrackingUi", &IngameMissionRecap::_trackingUi);
    }

    // A row under the panel's object, not yet bound to a tracker.
    static vx::ObjectRef<IngameMissionRecap> Create(Engine::SceneObject* parent, int index);

    // ArgumentNullException "tracker" without one. A mission already completed, or one the match
    // cannot advance, shows its main icon (a grey ring and Fail for the latter) without bar or tracking.
    void Initialize(Missions::MissionTracker* tracker, IngameMissionPanel* container);
    // NeedToWin can still change; Success and Fail are final. With sound, the status's own.
    void SetMainIcon(MainIconType icon, bool playSound);
    // The ring including this match's progress.
    void RefreshMissionProgress(const Missions::MissionTracker::ProgressChange& currentProgress);
    bool IsCompleted() const;

    Missions::MissionTracker* Tracking() const { return _tracking.alive() ? _tracking.get() : nullptr; }
    MissionTrackingUI* TrackingUI() const;
    // Where flying additions land.
    Engine::RectTransform* AdditionDestination() const;
    const vx::ObjectRef<Engine::Image>& AdditionalProgressRing() const noexcept { return _missionAdditionalProgressBar; }
    ProgressBar* Bar() const;
    const vx::ObjectRef<Engine::Image>& MainIcon() const noexcept { return _checkmark; }
    bool MainIconIsDefinitive() const noexcept { return _mainIconIsDefinitive; }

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
    vx::ObjectRef<ProgressBar> _bar;
    vx::ObjectRef<Engine::Image> _trackerPlaceholder;
    vx::ObjectRef<Engine::Image> _checkmark;
    vx::ObjectRef<Engine::Image> _checkmarkBackground;
    std::map<MainIconType, vx::ObjectRef<Engine::Sprite>> _mainIconSprites;
    bool _mainIconIsDefinitive = false;
    vx::ObjectRef<Engine::Text> _description;
    vx::ObjectRef<MissionTrackingUI> _trackingUi;
};

} // namespace Vexlings::Game::Battlefield::GUI
