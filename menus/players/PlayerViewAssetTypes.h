#pragma once
// The player views and menu widgets that interface templates hold, registered by their type names
// for the bundle reader, so that a shipped template or scene can place them with their values.

namespace Vexlings::Game::Menu::PlayerViewAssetTypes {

// Registers every class once; later calls do nothing.
void Register();

} // namespace Vexlings::Game::Menu::PlayerViewAssetTypes
