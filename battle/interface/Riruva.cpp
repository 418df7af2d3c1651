/*
 * Answers static queries about the advisor's hint, reaching for the singleton only once an
 * instance is known to exist.
 */
#include "battle/interface/Riruva.h"

#include "engine/core/SceneObject.h"

namespace Vexlings::Game::Battlefield::GUI {

bool Riruva::IsHintBeingShown() {
    if (!IsCurrentlyInstanced()) return false;
    const Riruva* advisor = Singleton();
    const Engine::SceneObject* object = advisor->gameObjectPtr();
    // An inactive advisor keeps its stored hint, yet it does not count as shown.
    return object && object->activeInHierarchy() && advisor->_hintCurrentlyShown != nullptr;
}

std::shared_ptr<const Hint> Riruva::HintCurrentlyShown() {
    return IsHintBeingShown() ? Singleton()->_hintCurrentlyShown : nullptr;
}

} // namespace Vexlings::Game::Battlefield::GUI
