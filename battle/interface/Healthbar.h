#pragma once
// The health bar of one animal of a side: its face (a copy of the animal's head, which the animal's
// flashes colour too) and the share of hit points left, drawn in the bar's own colour unless a
// custom one overrides it, and the reload of its weapon (a greyed circle that fills when the weapon
// fires and empties as the turns to reload go by). Looks only: nothing here reaches the simulation.

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

#include <optional>

namespace Vexlings::Game::Battlefield::Core {
class Animal;
}

namespace Vexlings::Game::Battlefield::GUI {

class Healthbar : public Engine::ComponentBase<Healthbar> {
public:
    // The animal whose bar this is.
    vx::ObjectRef<Core::Animal> BarAnimal;
    // The face image and the filled part of the bar.
    vx::ObjectRef<Engine::Image> Face;
    vx::ObjectRef<Engine::Image> Fill;
    // The reload indicator: filled by the share of the reload still to wait.
    vx::ObjectRef<Engine::Image> GrayedCircle;
    // The bar's own colour.
    Engine::Color NormalColor = Engine::Color(0.35f, 0.8f, 0.2f, 1.0f);

    const std::optional<Engine::Color>& CustomColor() const noexcept { return _customColor; }
    // A colour overriding the bar's own; none restores it. The bar redraws at once.
    void SetCustomColor(std::optional<Engine::Color> color);

    // Updates the bar after damage or healing of that amount: the share of hit points left.
    void Refresh(float amount);
    // Copies the animal's current head picture into the face.
    void UpdateFace();
    // The weapon has fired: the indicator fills over half a second.
    void NotifyWeaponFired();
    // The indicator shows the turns the weapon still needs to reload over its whole reload.
    void UpdateWeaponIndicator();

    void ReleaseReferences() override;

private:
    void Redraw();

    std::optional<Engine::Color> _customColor;
};

} // namespace Vexlings::Game::Battlefield::GUI
