/*
 * Switches the whole object, so its components and children go with it.
 */
#include "utils/components/SequentialGameObjectActivator.h"

namespace Vexlings::Game::Utils {

void SequentialGameObjectActivator::SetEnabled(Engine::SceneObject& element, bool enabled) { element.SetActive(enabled); }

} // namespace Vexlings::Game::Utils
