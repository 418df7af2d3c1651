#pragma once
// The game's classes that bundles hold, registered by their type names before the first bundle is
// read: the components of the templates (the resource manager) and the data assets (sound sets,
// materials, staged block looks, habitats, the asset database, sprite offsets, chat art, button
// looks, frame animations, banners).

namespace Vexlings::Game::AssetsDatabase::GameAssetTypes {

// Registers every class once; later calls do nothing.
void EnsureRegistered();

} // namespace Vexlings::Game::AssetsDatabase::GameAssetTypes
