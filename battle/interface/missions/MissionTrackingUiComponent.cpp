/*
 * Binds one tracking part to its row's controller and to its mission condition, then finds
 * everything else on demand by walking from that controller to the row, its bar, the mission and
 * the condition object. None of these results is stored here, and a missing link makes the lookup
 * return null, so callers test what they get. The binding has to come first, because until then
 * the lookups have no controller to start from.
 */
#include "battle/interface/missions/MissionTrackingUiComponent.h"

#include "battle/core/Opponent.h"
#include "battle/interface/missions/IngameMissionRecap.h"
#include "battle/interface/missions/MissionTrackingUI.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/Transform.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Vexlings::Game::Battlefield::GUI {

void MissionTrackingUiComponent::Initialize(MissionTrackingUI* trackingUi, const Models::MissionConditionAssignment& condition) {
    _trackingUi = vx::ObjectRef<MissionTrackingUI>(trackingUi);
    _condition = condition;
    // The row of a right-side owner reads from the other side: its parts are mirrored.
    const auto* tracking = trackingUi != nullptr ? trackingUi->Tracking() : nullptr;
    if (tracking != nullptr && tracking->Owner.alive() && tracking->Owner->Side == Models::ScreenSide::RightSide) {
        for (const auto& image : gameObject()->GetComponentsInChildren<Engine::Image>(true)) {
            Engine::Transform& transform = image->gameObject()->transform();
            // Images whose overall x scale is zero or negative keep their place. For the others x
            // changes sign within the parent's frame, so 40 becomes -40 while y and z stay.
            if (transform.lossyScale().x <= 0.0f) continue;
            Engine::Vector3 position = transform.localPosition();
            position.x = -position.x;
            transform.SetLocalPosition(position);
        }
    }
    // The kind's own setup runs last, because overrides look up the tracker's condition through
    // the controller and condition stored above.
    Initialize();
}

MissionTrackingUI* MissionTrackingUiComponent::TrackingUI() const { return _trackingUi.alive() ? _trackingUi.get() : nullptr; }

IngameMissionRecap* MissionTrackingUiComponent::UI() const {
    auto* tracking = TrackingUI();
    return tracking != nullptr ? tracking->MissionUI() : nullptr;
}

ProgressBar* MissionTrackingUiComponent::Bar() const {
    auto* row = UI();
    return row != nullptr ? row->Bar() : nullptr;
}

std::shared_ptr<Models::Mission> MissionTrackingUiComponent::Mission() const {
    auto* tracking = TrackingUI();
    return tracking != nullptr && tracking->Tracking() != nullptr ? tracking->Tracking()->Mission : nullptr;
}

// The lookup goes by condition kind, and the object stays owned by the tracker.
Missions::MissionTrackingCondition* MissionTrackingUiComponent::TrackingCondition() const {
    auto* tracking = TrackingUI();
    return tracking != nullptr && tracking->Tracking() != nullptr ? tracking->Tracking()->GetTrackingCondition(_condition.Condition())
                                                                 : nullptr;
}

void MissionTrackingUiComponent::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_trackingUi);
}

} // namespace Vexlings::Game::Battlefield::GUI
