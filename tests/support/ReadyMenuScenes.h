// Makes a menu scene ready as it starts, without the start-up scenes: the resource manager stands, a
// player is logged in and the static data count as loaded.
#pragma once

namespace Vexlings::Testing {

void MakeMenuScenesReady();
// Logs the player out again.
void UndoMenuScenesReady();

} // namespace Vexlings::Testing
