/*
 * Switches only the canvas component, leaving its object's active state alone.
 */
#include "utils/components/SequentialCanvasActivator.h"

namespace Vexlings::Game::Utils {

void SequentialCanvasActivator::SetEnabled(Engine::Canvas& element, bool enabled) { element.SetEnabled(enabled); }

} // namespace Vexlings::Game::Utils
