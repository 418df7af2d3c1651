#include "menus/framework/widgets/BackgroundFlares.h"

#include "models/player/Player.h"
#include "utils/graphics/ColorExtensions.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace Vexlings::Game::Menu {

BackgroundFlares::BackgroundFlares() = default;
BackgroundFlares::~BackgroundFlares() = default;

void BackgroundFlares::SetColors(const Models::Player* player) {
    if (player == nullptr) {
        Engine::Debug::LogError("Player cannot be null", this);
        return;
    }
    const Engine::Color main = Utils::ExtensionMethods::ToColor(player->MainColor);
    Engine::Color secondary = Utils::ExtensionMethods::ToColor(player->SecondaryColor);
    // The alpha is taken as the byte the art stores; a flare drawn fully transparent keeps the
    // player's own alpha rather than hiding the flares.
    const long alpha = _midFlare.alive() ? std::lround(_midFlare->color().a * 255.0f) : 0;
    if (alpha != 0) secondary.a = static_cast<float>(alpha) / 255.0f;
    SetColors(main, secondary);
}

void BackgroundFlares::SetColors(Engine::Color mainColor, Engine::Color secondaryColor) {
    if (_mainFlare.alive()) _mainFlare->SetColor({mainColor.r, mainColor.g, mainColor.b, _mainFlare->color().a});
    if (_midFlare.alive()) _midFlare->SetColor(secondaryColor);
    if (_topmostFlare.alive()) _topmostFlare->SetColor(secondaryColor);
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::BackgroundFlares);
