#pragma once
// The battle's answers to what the runtime and the shared helpers ask of the simulation: the
// physics world's clock and sleep, the running match with its turn and seeded generator, and which
// objects take damage and how much they still bear.

namespace Vexlings::Game::Battlefield::Core::SimulationHookAnswers {

// Registers the answers with the runtime (SimulationHooks).
void Register();

} // namespace Vexlings::Game::Battlefield::Core::SimulationHookAnswers
