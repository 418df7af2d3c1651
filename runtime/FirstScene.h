#pragma once
// The first scene of the program, QuarnetSplashScreen: the start detector, whose waking runs the
// start-up sequence, and the splash controller, which starts the log-in and the static-data load;
// and the Loading scene, where the game waits for what the splash could not finish.

namespace Vexlings::Game::Utils {

class FirstScene {
public:
    FirstScene() = delete;
    // Registers the scene's builder with the engine under its scene name, and the game's layer names.
    // Without the splash controller the scene only boots the engine and the hub, which is all that
    // tests of other parts need.
    static void Register(bool withSplashController = true);
};

} // namespace Vexlings::Game::Utils
