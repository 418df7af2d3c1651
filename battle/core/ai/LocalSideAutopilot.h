#pragma once
// The computer at the controls of the sides a person on this device plays: at each of their turns,
// once the turn is framed and the side may aim, it calculates a shot and hands it to the side the
// way the battle interface hands a person's shot, so the side's own (local) operator performs it
// and sends it to the other device. It serves the headless online run, where nobody aims.

namespace Vexlings::Game::Battlefield::Core {
class Match;
}

namespace Vexlings::Game::Battlefield::Core::AI {

class LocalSideAutopilot {
public:
    LocalSideAutopilot() = delete;
    // From now on until the battle goes; taking the same battle again changes nothing.
    static void TakeControls(Match& match);
};

} // namespace Vexlings::Game::Battlefield::Core::AI
