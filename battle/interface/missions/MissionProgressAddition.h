#pragma once
// A small icon of mission progress that flies from an in-match event (a closing damage bubble) into
// the mission row it advances; when it lands the row previews the gain, and the row's real progress
// waits for it while it flies. Looks only.

#include "battle/interface/missions/MissionProgressAdditionIcon.h"
#include "utils/components/Vector3Smoother.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <optional>

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

class MissionTrackingUI;

class MissionProgressAddition : public Engine::ComponentBase<MissionProgressAddition> {
public:
    // Canvas units a second at most.
    float MaxSpeed = 400.0f;

    // A hidden addition under `parent` (the event's place on the canvas).
    static vx::ObjectRef<MissionProgressAddition> Create(Engine::RectTransform& parent);

    // Flies to the row of `target`, carrying the amount; without a target it destroys itself.
    void Show(MissionTrackingUI* target, MissionProgressAdditionIcon icon, float amount);
    bool DestinationReached() const noexcept { return _destinationReached; }
    float AdditionAmount() const noexcept { return _additionAmount; }

    void Update() override;
    void ReleaseReferences() override;

private:
    void Arrive();

    vx::ObjectRef<Engine::Image> _icon;
    vx::ObjectRef<Engine::RectTransform> _rect;
    vx::ObjectRef<MissionTrackingUI> _target;
    std::optional<Utils::Vector3Smoother> _smoother;
    bool _destinationReached = true;
    float _additionAmount = 0.0f;
    MissionProgressAdditionIcon _type = MissionProgressAdditionIcon::Impact;
};

} // namespace Vexlings::Game::Battlefield::GUI
