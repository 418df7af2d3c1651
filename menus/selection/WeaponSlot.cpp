#include "menus/selection/WeaponSlot.h"

#include "menus/selection/DraggableWeapon.h"
#include "menus/selection/WeaponControl.h"
#include "models/staticdata/Weapon.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::GUI::Controls {

void WeaponSlot::Awake() {
    Mode = DropMode::Stack;
    if (_weaponApperance.alive()) _weaponApperance->SetActive(false);
}

bool WeaponSlot::IsItemCompatible(Draggable* droppedItem) const { return dynamic_cast<DraggableWeapon*>(droppedItem) != nullptr; }

void WeaponSlot::AcceptItem(Draggable* item) {
    SetAssignedWeapon(static_cast<DraggableWeapon*>(item)->Weapon());
    // The slot keeps the weapon, not the icon: the icon goes home to its card.
    item->Reset(true);
}

void WeaponSlot::SetAssignedWeapon(std::shared_ptr<Models::Weapon> weapon) {
    _assignedWeapon = std::move(weapon);
    if (WeaponIcon.alive()) WeaponIcon->SetRelatedEntity(_assignedWeapon);
    if (_weaponApperance.alive()) _weaponApperance->SetActive(_assignedWeapon != nullptr);
    GuiExtensions::Pulse(gameObjectPtr());
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::WeaponSlot);
