#pragma once
// The preview of a shot while the player aims: an arrow at the weapon that turns with the aim,
// lengthens with the power and reddens towards full power, and a row of dots for each distinct shot
// of the weapon, from a short ballistic integration under gravity alone, with a highlight running
// out along the dots. An approximation for the eye: the shot itself is the simulation's.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Color.h"

#include <memory>
#include <vector>

namespace Engine {
class Image;
}

namespace Vexlings::Models {
class Shot;
}

namespace Vexlings::Game::Battlefield::Core {
class Shooter;
}

namespace Vexlings::Game::Battlefield::GUI {

class ShootTrajectory : public Engine::ComponentBase<ShootTrajectory> {
public:
    static constexpr const char* OBJECT_NAME = "Trajectory";
    // The arrow's length at full power, in canvas units.
    static constexpr float ARROW_LENGTH = 180.0f;
    // The preview's share of the aimed power.
    static constexpr float PREVIEW_POWER = 0.979f;
    static const Engine::Color MinPowerColor;
    static const Engine::Color MaxPowerColor;

    // The preview's object, with its arrow, under `parent`.
    static vx::ObjectRef<ShootTrajectory> CreateElement(Engine::SceneObject* parent);

    vx::ObjectRef<Engine::Image> ShootingArrow;

    // Prepares `dotAmount` dots for each distinct shot of the weapon (shots differing only in other
    // ways than deviation and power share a row); nothing for the weapon already prepared.
    // ArgumentNullException "shooter" for none.
    void Initialize(vx::ObjectRef<Core::Shooter> shooter, int dotAmount);
    // Shows the preview for an aim: the angle in radians, the power in (0.5, 1].
    void UpdateTrajectory(float directionAngle, float appliedPower);
    void Show();
    void Hide();
    bool IsVisible() const noexcept { return _visible; }

    const std::vector<std::shared_ptr<Models::Shot>>& Shots() const noexcept { return _shots; }
    // The dot `dot` of the row of shot `shot`.
    Engine::Image* Dot(std::size_t shot, std::size_t dot) const;
    int DotAmount() const noexcept { return _dotAmount; }
    float AppliedPower() const noexcept { return _appliedPower; }
    // The arrow's colour at that power.
    static Engine::Color PowerColor(float power);

    void Awake() override;
    void Update() override;
    void ReleaseReferences() override;

private:
    void DestroyDots();

    vx::ObjectRef<Core::Shooter> _shooter;
    std::vector<std::shared_ptr<Models::Shot>> _shots;
    std::vector<std::vector<vx::ObjectRef<Engine::Image>>> _dots;
    int _dotAmount = 0;
    float _appliedPower = 0.5f;
    float _highlightTimer = 0.0f;
    int _highlightedDot = 0;
    float _highlightPeriod = 1.0f;
    bool _visible = false;
    bool _initialized = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
