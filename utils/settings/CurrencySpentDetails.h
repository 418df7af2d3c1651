#pragma once
// A payment in a currency for an item, as the analytics events describe it.

#include <string>
#include <utility>

#include "models/economy/RewardType.h"

namespace Vexlings::Game::Utils {

struct CurrencySpentDetails {
    Models::RewardType CurrencyType = Models::RewardType::Experience;
    std::string UnlockedItemType;
    std::string ItemId;
    float Price = 0.0f;

    CurrencySpentDetails(Models::RewardType currencyType, std::string unlockedItemType, std::string itemId, float price)
        : CurrencyType(currencyType), UnlockedItemType(std::move(unlockedItemType)), ItemId(std::move(itemId)),
          Price(price) {}

    friend bool operator==(const CurrencySpentDetails&, const CurrencySpentDetails&) = default;
};

} // namespace Vexlings::Game::Utils
