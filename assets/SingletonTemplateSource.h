#pragma once
// The asset database's answers to where the runtime's singletons come from (TemplateHooks): the
// resource manager's interface templates, the bundles' templates, the templates built in code, and
// the current scene's canvas they are placed on.

namespace Vexlings::Game::AssetsDatabase::SingletonTemplateSource {

// Registers the answers with the runtime.
void Register();

} // namespace Vexlings::Game::AssetsDatabase::SingletonTemplateSource
