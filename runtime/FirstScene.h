#pragma once
// The first scene of the program, QuarnetSplashScreen: until the splash controller exists it holds
// only the start detector, whose waking runs the start-up sequence.

namespace Vexlings::Game::Utils {

class FirstScene {
public:
    FirstScene() = delete;
    // Registers the scene's builder with the engine under its scene name, and the game's layer names.
    static void Register();
};

} // namespace Vexlings::Game::Utils
