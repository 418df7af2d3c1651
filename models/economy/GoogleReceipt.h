#pragma once
// A Google Play purchase as the backend registers it: the product, the store's transaction, the
// price paid, the store's whole receipt and the purchase token the backend verifies with the store.

#include <cstdint>
#include <string>

namespace Vexlings::Models {

class TypeDescriptor;

// IapReceiptType values.
enum class IapReceiptType : std::uint8_t { Unknown = 0, AppStore = 1, GooglePlay = 2 };

class GoogleReceipt {
public:
    std::string Id;
    std::string TransactionId;
    double PricePaid = 0.0;
    std::string IsoCurrencyCode;
    std::string StoreReceipt;
    std::string DeveloperPayload;
    std::string PurchaseToken;
    std::int32_t Type = static_cast<std::int32_t>(IapReceiptType::GooglePlay);

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
