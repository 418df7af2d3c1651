/*
 * Holds the one switch shared by the whole program, initially off.
 */
#include "battle/interface/debug/DebugLabels.h"

namespace Vexlings::Game::Battlefield::GUI {

bool DebugLabels::Shown = false;

} // namespace Vexlings::Game::Battlefield::GUI
