#include "battle/core/Opponent.h"

#include "battle/entities/Animal.h"

namespace Vexlings::Game::Battlefield::Core {

Opponent::Opponent() = default;
Opponent::Opponent(const Opponent& other) = default;
Opponent::~Opponent() = default;

} // namespace Vexlings::Game::Battlefield::Core
