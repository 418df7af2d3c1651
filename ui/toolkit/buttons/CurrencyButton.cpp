/*
 * Ties a button's look and usability to one price, held as a type plus either a currency amount or
 * a key count. SetPrice and SetKeys store the price, choose the type and call Refresh, which
 * derives sprite, interactability, text and affordability fill from that type. Coin and key prices
 * are compared with the logged-in player's holdings at that moment, so a later change of balance
 * shows only after another Refresh.
 */
#include "ui/toolkit/buttons/CurrencyButton.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "runtime/ValueHelpers.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "assets/looks/ButtonResources.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Application.h"
#include "engine/core/FieldListCopy.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Models::Extensions::ExtensionMethods::ThrowNotSupportedException;

// Throws rather than returning null, so refreshing a coin or key price needs a logged-in player.
// Gem prices return from the affordability checks before reaching this.
std::shared_ptr<Models::PlayerFull> Player() {
    auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    if (!player) throw vx::InvalidOperationException("No player is logged in");
    return player;
}

vx::Decimal Required(const std::optional<vx::Decimal>& amount, CurrencyButtonType type) {
    if (!amount) throw ThrowNotSupportedException(type);
    return *amount;
}

} // namespace

// Takes the parent of the fill, so that hiding it hides the fill together with whatever surrounds
// it. Without a fill or a parent the linked object stays as it was.
void CurrencyButton::Awake() {
    VexlingsButton::Awake();
    if (ProgressBar.alive() && ProgressBar->gameObjectPtr()->parentPtr())
        _availabilityProgress = vx::ObjectRef<Engine::SceneObject>(ProgressBar->gameObjectPtr()->parentPtr());
}

void CurrencyButton::SetPrice(std::optional<Models::Currency> price) {
    // Held by value: the button's own copy loses the gems, the caller's price stays whole.
    _price = std::move(price);
    // Coins win when both amounts are present: 100 coins and 5 gems become a price of 100 coins.
    // With neither amount the type keeps its former value.
    if (_price && _price->Coins()) {
        _type = CurrencyButtonType::Coins;
        _price->SetGems(std::nullopt);
    } else if (_price && _price->Gems()) {
        _type = CurrencyButtonType::Gems;
    }
    Refresh();
}

void CurrencyButton::SetKeys(std::optional<std::int32_t> keys) {
    _keys = keys;
    _type = CurrencyButtonType::Keys;
    Refresh();
}

vx::Decimal CurrencyButton::RawCost() const {
    switch (_type) {
    case CurrencyButtonType::Keys:
        if (!_keys) throw ThrowNotSupportedException(_type);
        return vx::Decimal(*_keys);
    case CurrencyButtonType::Gems: return Required(_price ? _price->Gems() : std::nullopt, _type);
    case CurrencyButtonType::Coins: return Required(_price ? _price->Coins() : std::nullopt, _type);
    default: throw ThrowNotSupportedException(_type);
    }
}

vx::Decimal CurrencyButton::RawAvailability() const {
    switch (_type) {
    case CurrencyButtonType::Coins: {
        const auto player = Player();
        // A missing balance or coin amount counts as zero, so the price is merely out of reach and
        // nothing throws.
        return player->Balance && player->Balance->Coins() ? *player->Balance->Coins() : vx::Decimal::Zero;
    }
    case CurrencyButtonType::Gems: {
        const auto player = Player();
        return player->Balance && player->Balance->Gems() ? *player->Balance->Gems() : vx::Decimal::Zero;
    }
    case CurrencyButtonType::Keys: return vx::Decimal(Player()->Keys);
    default: throw ThrowNotSupportedException(_type);
    }
}

float CurrencyButton::AffordabilityRatio() const {
    switch (_type) {
    case CurrencyButtonType::Coins:
    case CurrencyButtonType::Keys: {
        const double cost = RawCost().ToDouble();
        const double available = RawAvailability().ToDouble();
        // Keeps a free price from dividing by zero and counts it as fully affordable.
        if (cost <= 0.0) return 1.0f;
        // With 50 coins against a cost of 200 this is 0.25; with 500 it is capped at 1.
        return static_cast<float>(std::clamp(available / cost, 0.0, 1.0));
    }
    case CurrencyButtonType::Gems: return 1.0f;
    default: throw ThrowNotSupportedException(_type);
    }
}

bool CurrencyButton::ShouldBeInteractable() const {
    switch (_type) {
    case CurrencyButtonType::Coins:
    // Compares the exact decimals instead of the ratio, whose rounding to float could reach 1 just
    // short of the cost.
    case CurrencyButtonType::Keys: return RawAvailability() >= RawCost();
    case CurrencyButtonType::Gems: return true;
    default: return false;
    }
}

std::string CurrencyButton::PriceDescription() const {
    switch (_type) {
    case CurrencyButtonType::Coins:
    case CurrencyButtonType::Gems: {
        if (!_price) throw ThrowNotSupportedException(_type);
        return GuiExtensions::GetPriceDescription(*_price);
    }
    case CurrencyButtonType::Keys:
        if (!_keys) throw ThrowNotSupportedException(_type);
        return GuiExtensions::GetPriceDescription(*_keys);
    default: throw ThrowNotSupportedException(_type);
    }
}

vx::ObjectRef<Engine::Sprite> CurrencyButton::ButtonSprite() const {
    using AssetsDatabase::ResourceManager;
    // Without a resource manager the result is an empty reference, so callers must accept having
    // no sprite.
    if (!ResourceManager::IsCurrentlyInstanced()) return {};
    ResourceManager* resources = ResourceManager::Singleton();
    switch (_type) {
    case CurrencyButtonType::Coins: return resources->CoinButton;
    case CurrencyButtonType::Gems: return resources->GemButton;
    case CurrencyButtonType::Keys: return resources->KeyButton;
    default: return resources->MenuButton.alive() ? resources->MenuButton->DisabledBackground : vx::ObjectRef<Engine::Sprite>();
    }
}

// Needs a type to be set first, as PriceDescription throws for Undefined. The sprite goes both to
// the button's default and to its image, so the new currency shows at once.
void CurrencyButton::Refresh() {
    const vx::ObjectRef<Engine::Sprite> sprite = ButtonSprite();
    SetDefaultSprite(sprite);
    if (image().alive()) image()->SetSprite(sprite);
    SetInteractable(ShouldBeInteractable());
    SetText(PriceDescription());
    RefreshAffordability();
}

bool CurrencyButton::AffordabilityShown() const {
    return _availabilityProgress.alive() && _availabilityProgress->activeSelf();
}

void CurrencyButton::RefreshAffordability() {
    if (!_availabilityProgress.alive()) return;
    const auto rect = gameObjectPtr()->GetComponent<Engine::RectTransform>();
    // Returns before the label margins are touched, so a low button keeps the ones it has.
    if (!rect || rect->rect().height < kMinHeightForAffordability) {
        _availabilityProgress->SetActive(false);
        return;
    }
    const float ratio = AffordabilityRatio();
    // Both ends are left out: 0 of 200 has nothing to fill and 200 of 200 is already affordable.
    // Gem prices have a ratio of 1 and therefore never show the fill.
    const bool show = ratio > 0.0f && ratio < 1.0f;
    _availabilityProgress->SetActive(show);
    if (Label.alive()) {
        // The uneven margins, 14 above and 28 below, push the label up to make room while the fill
        // shows; 18 on both sides centres it again.
        GuiExtensions::SetMargin(Label.get(), show ? 14.0f : 18.0f, GuiExtensions::TmpMargin::Up);
        GuiExtensions::SetMargin(Label.get(), show ? 28.0f : 18.0f, GuiExtensions::TmpMargin::Bottom);
    }
    if (show) SetProgress(ratio);
}

// The base transition must come first, because the currency sprite set afterwards has to replace
// whatever the transition put on the image. Outside play mode and during shutdown the base result
// stands and ButtonSprite is not called.
void CurrencyButton::DoStateTransition(SelectionState state, bool instant) {
    VexlingsButton::DoStateTransition(state, instant);
    // The disabled look keeps the sprite the transition gave it; every other state wears the currency.
    if (Engine::Application::isPlaying() && !Utils::ExecutionFlow::IsApplicationShuttingDown() &&
        state != SelectionState::Disabled && image().alive())
        image()->SetSprite(ButtonSprite());
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::CurrencyButton);
