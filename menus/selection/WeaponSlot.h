#pragma once
// The weapon slot of one animal in the weapons scene: it takes only weapon icons, keeps the weapon
// and sends the icon back into its card, shows the weapon in its own icon and pulses when it changes.

#include "menus/selection/DropZone.h"

#include "base/types/ObjectRef.h"
#include "models/staticdata/AnimalType.h"

#include <memory>

namespace Engine {
class SceneObject;
}

namespace Vexlings::Models {
class Weapon;
}

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {
class WeaponControl;
}

namespace Vexlings::Game::Battlefield::GUI::Controls {

class WeaponSlot : public Engine::ComponentBase<WeaponSlot, DropZone> {
public:
    // Template settings: the animal, the icon that shows the weapon, and the part of the slot shown
    // only while it holds one.
    Models::AnimalType Animal = Models::AnimalType::Small;
    vx::ObjectRef<EntityMapped::WeaponControl> WeaponIcon;
    vx::ObjectRef<Engine::SceneObject> _weaponApperance;

    template <class V>
    static void Fields(V& v) {
        DropZone::Fields(v);
        v.Value("Animal", &WeaponSlot::Animal);
        v.Link("WeaponIcon", &WeaponSlot::WeaponIcon);
        v.Link("WeaponApperance", &WeaponSlot::_weaponApperance);
    }

    void Awake() override;
    bool IsItemCompatible(Draggable* droppedItem) const override;
    void AcceptItem(Draggable* item) override;

    const std::shared_ptr<Models::Weapon>& AssignedWeapon() const noexcept { return _assignedWeapon; }
    void SetAssignedWeapon(std::shared_ptr<Models::Weapon> weapon);

private:
    std::shared_ptr<Models::Weapon> _assignedWeapon;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls
