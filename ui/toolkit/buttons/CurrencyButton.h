#pragma once
// The standard button carrying a price in coins, gems or keys: it shows the price in the amount
// style of its currency, takes that currency's background, is usable only when the logged-in player
// can afford the price (gem prices always are, more gems can be bought), and on tall buttons shows
// with its progress fill how close the player is to affording it.

#include "ui/toolkit/buttons/CurrencyButtonType.h"
#include "ui/toolkit/buttons/VexlingsButton.h"

#include "models/economy/Currency.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Vexlings::Game::Battlefield::GUI {

class CurrencyButton final : public Engine::ComponentBase<CurrencyButton, VexlingsButton> {
public:
    using CurrencyButtonType = GUI::CurrencyButtonType;

    // Below this height the affordability fill is not shown.
    static constexpr float kMinHeightForAffordability = 92.0f;

    template <class V>
    static void Fields(V& v) {
        VexlingsButton::Fields(v);
        v.Kept("Price", &CurrencyButton::_price);
        v.Kept("Keys", &CurrencyButton::_keys);
        v.Kept("Type", &CurrencyButton::_type);
        v.Link("AvailabilityProgress", &CurrencyButton::_availabilityProgress);
    }

    CurrencyButton() = default;

    const std::optional<Models::Currency>& Price() const noexcept { return _price; }
    std::optional<std::int32_t> Keys() const noexcept { return _keys; }
    CurrencyButtonType Type() const noexcept { return _type; }

    // A coin price keeps its coins only; the caller's price is copied, never changed (prices such
    // as Currency::Free are shared).
    void SetPrice(std::optional<Models::Currency> price);
    void SetKeys(std::optional<std::int32_t> keys);
    void Refresh();

    vx::Decimal RawCost() const;
    vx::Decimal RawAvailability() const;
    float AffordabilityRatio() const;
    std::string PriceDescription() const;
    vx::ObjectRef<Engine::Sprite> ButtonSprite() const;
    bool ShouldBeInteractable() const;
    bool AffordabilityShown() const;

    Engine::Color DisabledTextColor() const override { return {0.8f, 0.8f, 0.8f, 0.25f}; }

    void Awake() override;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    void RefreshAffordability();

    std::optional<Models::Currency> _price;
    std::optional<std::int32_t> _keys;
    CurrencyButtonType _type = CurrencyButtonType::Undefined;
    vx::ObjectRef<Engine::SceneObject> _availabilityProgress;
};

} // namespace Vexlings::Game::Battlefield::GUI
