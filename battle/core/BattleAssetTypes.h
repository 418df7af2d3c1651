#pragma once
// The battle's classes that templates hold, registered by their type names for the bundle reader:
// the stage's bounds, the behaviours of blocks and of the firework rocket, the races' special moves
// and their parts, the flying detector, and the pooled effects.

namespace Vexlings::Game::Battlefield::Core::BattleAssetTypes {

// Registers every battle class once; later calls do nothing.
void Register();

} // namespace Vexlings::Game::Battlefield::Core::BattleAssetTypes
