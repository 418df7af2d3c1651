#pragma once
// The development setting that prints numbers over the battlefield: the amount of every hit where it
// struck, and every animal's hit points over it. Off unless the match is started with it; looks only.

namespace Vexlings::Game::Battlefield::GUI {

class DebugLabels {
public:
    DebugLabels() = delete;

    static bool Shown;
    // Seconds of wall-clock time a hit's label stays.
    static constexpr float HIT_LABEL_DURATION = 1.5f;
};

} // namespace Vexlings::Game::Battlefield::GUI
