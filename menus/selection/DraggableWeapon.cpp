/*
 * Ties dragging to a weapon the player may use, and lifts the card's clipping for the length of a
 * drag. SetWeapon decides whether the behaviour is enabled, OnBeginDrag turns the mask off, and
 * Reset turns it back on whenever the icon is sent back.
 */
#include "menus/selection/DraggableWeapon.h"

#include "models/extensions/ModelsExtensions.h"
#include "models/staticdata/Weapon.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

namespace Vexlings::Game::Battlefield::GUI::Controls {

// Weapons are compared by pointer, not by content. A null weapon makes the icon unavailable but
// leaves the container's children as they are.
void DraggableWeapon::SetWeapon(std::shared_ptr<Models::Weapon> weapon) {
    if (weapon == _weapon) return;
    _weapon = std::move(weapon);
    _isAvailable = false;
    if (_weapon) {
        if (WeaponContainer.alive()) GuiExtensions::RemoveAllChildren(WeaponContainer.get());
        _isAvailable = Utils::ModelsExtensions::IsAvailableForUse(_weapon.get());
    }
    // A disabled behaviour takes no drag, and no image below it takes the pointer.
    SetEnabled(_isAvailable);
}

void DraggableWeapon::SetMaskOn(bool on) {
    if (const auto mask = gameObjectPtr()->GetComponent<Engine::Mask>()) mask->SetEnabled(on);
    if (const auto background = gameObjectPtr()->GetComponent<Engine::Image>()) background->SetEnabled(on);
}

void DraggableWeapon::OnBeginDrag(Engine::PointerEventData& eventData) {
    // The base method also refuses a disabled drag, but it returns without saying so, and the mask
    // would then go off with no drag to bring it back.
    if (IsDraggingDisabled()) return;
    Draggable::OnBeginDrag(eventData);
    // The icon travels whole, not clipped by its card's frame.
    SetMaskOn(false);
}

void DraggableWeapon::Reset(bool revertToInitialParent) {
    Draggable::Reset(revertToInitialParent);
    SetMaskOn(true);
}

void DraggableWeapon::ReleaseReferences() {
    Draggable::ReleaseReferences();
    _weapon.reset();
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::DraggableWeapon);
