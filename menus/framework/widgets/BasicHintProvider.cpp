/*
 * Resolves the hint collection on demand: one that is alive is returned as it stands, otherwise
 * the search runs again on each call, so the result can still be empty.
 */
#include "menus/framework/widgets/BasicHintProvider.h"

#include "ui/toolkit/advisor/HintCollection.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Menu {

BasicHintProvider::BasicHintProvider() = default;
BasicHintProvider::~BasicHintProvider() = default;

vx::ObjectRef<Battlefield::GUI::HintCollection> BasicHintProvider::Hints() {
    if (!_hints.alive() && gameObjectPtr() != nullptr)
        _hints = gameObjectPtr()->GetComponentInChildren<Battlefield::GUI::HintCollection>(true);
    return _hints;
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::BasicHintProvider);
