#pragma once
// The battle interface's classes that templates hold, registered by their type names for the
// bundle reader: the in-match mission rows' tracking parts that come with a layout of their own.

namespace Vexlings::Game::Battlefield::GUI::InterfaceAssetTypes {

// Registers every class once; later calls do nothing.
void Register();

} // namespace Vexlings::Game::Battlefield::GUI::InterfaceAssetTypes
