#pragma once
// The first scene of the program, QuarnetSplashScreen: the start detector, whose waking runs the
// start-up sequence, and the splash controller, which starts the log-in and the static-data load;
// and the Loading scene, where the game waits for what the splash could not finish.
// Registering it is where the program puts its subsystems together: each registers the classes its
// bundles hold and its share of the start-up sequence from here.

namespace Vexlings::Game::Utils {

class FirstScene {
public:
    FirstScene() = delete;
    // Registers the scene's builder with the engine under its scene name, the game's layer names,
    // every subsystem's asset classes and the subsystems' start-up steps. Without the splash
    // controller the scene only boots the engine and the hub, which is all that tests of other
    // parts need.
    static void Register(bool withSplashController = true);
    // What each subsystem registers for the others: the classes its bundles hold (by their type
    // names), its share of the start-up sequence and its answers to the hooks of the floors below
    // it. Register does it; a program that runs parts of the game without the first scene (the
    // content checker, the test programs) calls it itself. Repeating it changes nothing.
    static void RegisterSubsystems();
};

} // namespace Vexlings::Game::Utils
