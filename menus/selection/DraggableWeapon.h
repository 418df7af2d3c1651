#pragma once
// The weapon icon inside a weapon card: dragged onto an animal's weapon slot, it can be dragged
// only while the logged-in player may use its weapon, and it is not clipped by its card's mask
// while it travels.

#include "menus/selection/Draggable.h"

#include <memory>

namespace Vexlings::Models {
class Weapon;
}

namespace Vexlings::Game::Battlefield::GUI::Controls {

class DraggableWeapon : public Engine::ComponentBase<DraggableWeapon, Draggable> {
public:
    // Template setting: the object whose children show the weapon.
    vx::ObjectRef<Engine::SceneObject> WeaponContainer;

    template <class V>
    static void Fields(V& v) {
        Draggable::Fields(v);
        v.Link("WeaponContainer", &DraggableWeapon::WeaponContainer);
    }

    const std::shared_ptr<Models::Weapon>& Weapon() const noexcept { return _weapon; }
    // A new weapon clears what the container shows and is checked for use: the behaviour (so the
    // drag) is enabled exactly when the player may use it. The same weapon changes nothing.
    void SetWeapon(std::shared_ptr<Models::Weapon> weapon);
    bool IsAvailable() const noexcept { return _isAvailable; }

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void Reset(bool revertToInitialParent) override;
    void ReleaseReferences() override;

private:
    void SetMaskOn(bool on);

    std::shared_ptr<Models::Weapon> _weapon;
    bool _isAvailable = false;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls
