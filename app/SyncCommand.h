#pragma once
// The "sync" command of the game's executable: runs a development scene that checks that the
// physics gives the same results on every device, headless, and prints its status text.
//   vexlings sync physics [--frames N]
// drops the object onto the pile of bodies once the pile rests and prints the scene's label after
// N frames (1200 by default) at 30 frames a second; two runs, on any two machines, print the same.
//   vexlings sync fortress [--frames N]
// logs in to the backend of the settings, loads the first fortress of the static data on both
// sides, drops the object onto them once they rest, and prints the status text once all rests
// again (within N frames, 6000 by default; exit 1 when it did not).
//   vexlings sync match ID [--frames N]
// logs in to the backend of the settings, loads the match of that id in the match synchronisation
// scene and plays its recorded attacks one after the other, each once the world rests, for at
// most N frames (20000), then prints the scene's status text and the attacks played.

#include <string>
#include <vector>

namespace Vexlings::App {

// The exit code: 0 when the scene ran, 1 when it failed, 2 for a usage error (with the usage line
// on the error output).
int RunSyncCommand(const std::string& program, const std::vector<std::string>& arguments);

} // namespace Vexlings::App
