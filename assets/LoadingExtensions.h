#pragma once
// Places what a side brings into the battle scene: the side's object with its Opponent, and the
// side's fighters. Each fighter is an animal with its damageable body and its weapon, standing on
// its side's half of the stage, one per animal type the composition arms.

#include "models/match/ScreenSide.h"
#include "runtime/routines/StepSequence.h"

#include "base/ObjectRef.h"

#include <memory>

namespace Vexlings::Models {
class Composition;
class Player;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::Core {
class Opponent;
}

namespace Vexlings::Game::Utils::LoadingExtensions {

// The side's object "{side} Player" with its Opponent: the player, the side, the race, skin and
// weapons of the composition; locally operated for the logged-in player and the online bot; ready
// for its special move.
vx::ObjectRef<Battlefield::Core::Opponent> LoadOpponent(const Models::Composition& opponentInfo,
                                                         std::shared_ptr<Models::Player> playerInfo, Models::ScreenSide side);

// Places the side's fighters, one step at a time.
Coroutines::StepSequence<void> LoadFortress(vx::ObjectRef<Battlefield::Core::Opponent> opponent,
                                            std::shared_ptr<Models::Composition> composition);

} // namespace Vexlings::Game::Utils::LoadingExtensions
