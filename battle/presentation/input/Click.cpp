/*
 * Turns announced presses and releases into the MouseDown and MouseUp events of that input's id,
 * so subscribers listen to one id.
 */
#include "battle/presentation/input/Click.h"

#include "runtime/events/SafeInvoke.h"

namespace Vexlings::Game::Battlefield {

void Click::HandleNewInputInternal(const FingerInfo& info) { Utils::ExtensionMethods::SafeInvoke((*this)[info.Id].MouseDown, info); }

void Click::HandleTerminatedInputInternal(const FingerInfo& info) { Utils::ExtensionMethods::SafeInvoke((*this)[info.Id].MouseUp, info); }

} // namespace Vexlings::Game::Battlefield
