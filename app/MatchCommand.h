#pragma once
// The "match" command of the game's executable: plays a match headless and prints its outcome.
//   vexlings match --replay FILE [--data DIR] [--fps N] [--log FILE]
// plays the recorded match of FILE (a match record with its attacks, as data/sample/RecordedMatch.json)
// with the static data of DIR (the repository's sample data by default) at N frames a second (30;
// 0: unthrottled, frames far shorter than a physics step) and writes its match log to FILE
// (MatchLogs/match-<id>.log in the data folder by default).
//   vexlings match --ai-vs-ai [--seed N] [--window] [--data DIR] [--fps N] [--log FILE] [--debug-labels]
// plays the computer against itself in the match that the seed chooses (1 by default), headless or
// shown in a window, and prints the turns, the damage each side received, the winner and the match
// log's path.
//   vexlings match --vs-computer [--seed N] [--window] [--data DIR] [--fps N] [--log FILE] [--debug-labels]
// the same match with the person at this device on the left, aiming with the mouse in the window
// (headless, nobody aims: the turn timer skips the person's turns).
// With --debug-labels, both print the amount of every hit where it struck and every animal's hit
// points over it.

#include <string>
#include <vector>

namespace Vexlings::App {

// The exit code: 0 when the match was played to its end, 1 when it failed or did not end, 2 for a
// usage error (with the usage line on the error output).
int RunMatchCommand(const std::string& program, const std::vector<std::string>& arguments);

} // namespace Vexlings::App
