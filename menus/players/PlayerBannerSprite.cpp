/*
 * Paints a banner from world sprites: the portrait is looked up by skin and the stored animal
 * type, always at the small size, while the cloth is tinted separately, so either call works
 * without the other.
 */
#include "menus/players/PlayerBannerSprite.h"

#include "assets/ResourceManager.h"
#include "assets/looks/BannerSize.h"
#include "models/staticdata/Skin.h"

#include "base/errors/Exception.h"
#include "engine/core/FieldListCopy.h"

namespace Vexlings::Game::Menu {

void PlayerBannerSprite::SetSkin(const Models::Skin* skin) {
    if (!skin) throw vx::ArgumentNullException("skin");
    AssetsDatabase::ResourceManager::SetBannerPortrait(_portrait, *skin, _animalType, BannerSize::Small);
}

void PlayerBannerSprite::SetBannerColor(Engine::Color color) {
    if (_bannerBackground.alive()) _bannerBackground->SetColor(color);
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::PlayerBannerSprite);
