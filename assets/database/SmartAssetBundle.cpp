/*
 * Fetches the shared transparent sprite from the resource manager here, so that the header's
 * templates need not include that manager.
 */
#include "assets/database/SmartAssetBundle.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"

namespace Vexlings::Game::AssetsDatabase::smart_bundle_detail {

vx::ObjectRef<Engine::Sprite> TransparentSprite() { return ResourceManager::Singleton()->TransparentSprite; }

} // namespace Vexlings::Game::AssetsDatabase::smart_bundle_detail
