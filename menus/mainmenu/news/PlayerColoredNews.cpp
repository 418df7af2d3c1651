/*
 * Supplies the card's background colour by looking up the logged-in player on every call, so a
 * login or logout shows the next time the colour is asked for.
 */
#include "menus/mainmenu/news/PlayerColoredNews.h"

#include "backend/AuthenticationManager.h"
#include "models/player/PlayerFull.h"
#include "utils/graphics/ColorExtensions.h"

#include "engine/core/FieldListCopy.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas {

PlayerColoredNews::PlayerColoredNews() = default;
PlayerColoredNews::~PlayerColoredNews() = default;

Engine::Color PlayerColoredNews::GetCustomBackgroundColor() const {
    // MainColor is read only from a non-null player; the base class answers otherwise.
    if (const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer()) return Utils::ExtensionMethods::ToColor(player->MainColor);
    return BaseNewsOnCanvas::GetCustomBackgroundColor();
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas::PlayerColoredNews);
