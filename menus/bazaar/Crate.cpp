/*
 * Draws a crate card from the logged-in player's data. Count, and IsUnlockable on top of it, read
 * the player afresh on each call and store nothing, so the card shows new amounts only after
 * Refresh is called again.
 */
#include "menus/bazaar/Crate.h"

#include "backend/AuthenticationManager.h"
#include "models/extensions/EconomyExtensions.h"
#include "models/player/PlayerFull.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "base/text/Format.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Menu {

int Crate::Count() const {
    auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    if (!player || !player->AvailableCrates) return 0;
    return (*player->AvailableCrates)[Type];
}

bool Crate::IsUnlockable() const {
    auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    // Keys equal to the cost are enough. The cost is looked up only once a crate is owned.
    return IsAvailable() && player && player->Keys >= Models::Extensions::ExtensionMethods::CrateUnlockAmounts().at(Type);
}

void Crate::Refresh() {
    const int count = Count();
    if (_amountText.alive()) {
        _amountText->SetText(vx::Format("x {0}", count));
        _amountText->gameObject()->SetActive(count > 0);
    }
    // Three looks: faint at alpha 0.2 with no crate, 0.65 with a crate but too few keys, full
    // white when it can be unlocked.
    if (_cratePicture.alive())
        _cratePicture->SetColor(count < 1 ? _unavailableColor : IsUnlockable() ? Engine::Color::white() : _unaffordableColor);
}

void Crate::PulseAmountText() {
    if (_amountText.alive()) Battlefield::GUI::GuiExtensions::Pulse(_amountText.get(), 0.2f, 1.2f, 0.0f, false);
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::Crate);
