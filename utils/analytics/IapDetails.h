#pragma once
// The details of one completed in-app purchase of the gem store, as the purchase analytics report it.

#include <string>
#include <utility>

namespace Vexlings::Game::ApiProxy {

struct IapDetails {
    // The purchased product of the store.
    struct PurchasedItem {
        std::string Id;
        friend bool operator==(const PurchasedItem&, const PurchasedItem&) = default;
    };

    std::string Context;
    float LocalizedPrice = 0.0f;
    PurchasedItem Item;
    std::string ItemType;
    std::string TransactionId;
    std::string Receipt;
    std::string CurrencyCode;

    IapDetails(std::string context, float localizedPrice, PurchasedItem item, std::string itemType,
               std::string transactionId, std::string receipt, std::string currencyCode)
        : Context(std::move(context)), LocalizedPrice(localizedPrice), Item(std::move(item)),
          ItemType(std::move(itemType)), TransactionId(std::move(transactionId)), Receipt(std::move(receipt)),
          CurrencyCode(std::move(currencyCode)) {}

    friend bool operator==(const IapDetails&, const IapDetails&) = default;
};

} // namespace Vexlings::Game::ApiProxy
