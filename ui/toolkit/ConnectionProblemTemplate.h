#pragma once
// The connection indicator's built-in interface template, with placeholder art: in the top right
// corner of a canvas of its own, the connection icon with its arrow under a pulsing group, and
// below it the maintenance notice with its countdown. Put into the interface bundle when the bundle
// holds none.

namespace Vexlings::Game::Battlefield::GUI {

class ConnectionProblemTemplate {
public:
    ConnectionProblemTemplate() = delete;

    // The asset path of the template in the interface bundle.
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/connectionproblem.prefab";

    static void EnsureRegistered();
};

} // namespace Vexlings::Game::Battlefield::GUI
