/*
 * Looks its parent up once, on waking, so an object of that name has to be findable by then.
 */
#include "menus/framework/widgets/DynamicParenting.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Menu {

void DynamicParenting::Awake() {
    vx::ObjectRef<Engine::SceneObject> parent = Engine::SceneObject::Find(_objectToBecomeChildOf);
    if (!parent.alive()) {
        Engine::Debug::LogError("Cannot find desired parent: " + _objectToBecomeChildOf, this);
        return;
    }
    gameObject()->SetParent(parent, false);
    // Set after the parenting, so that the coordinates count in the new parent's space.
    gameObject()->transform().SetLocalPosition(_localCoordinates);
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::DynamicParenting);
