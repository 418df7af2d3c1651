#pragma once
// The device's in-app purchase store as the game sees it: products by id with their localised
// price, purchases reported with the store's receipt and kept pending until the game confirms them.
// The desktop has no purchase store: the local one reports purchasing unavailable unless the setting
// "LocalStoreEnabled" is true, when it sells every product asked for at "LocalStorePrice" (default
// 0.99) in "LocalStoreCurrency" (default "EUR"), and "LocalStoreCancel" true makes the user cancel.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct StoreProduct {
    std::string Id;
    bool AvailableToPurchase = false;
    double LocalizedPrice = 0.0;
    std::string IsoCurrencyCode;
};

struct StorePurchase {
    std::string ProductId;
    std::string TransactionId;
    // The store's whole receipt: JSON with "Store", "TransactionID" and "Payload".
    std::string Receipt;
};

enum class StoreInitializationFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

class PurchaseStore {
public:
    using InitializationResult = std::function<void(std::optional<StoreInitializationFailure>)>;
    using PurchaseReport = std::function<void(StorePurchase)>;
    using FailureReport = std::function<void(std::string reason, bool cancelledByUser)>;

    virtual ~PurchaseStore() = default;
    virtual void Initialize(const std::vector<std::string>& productIds, InitializationResult done) = 0;
    virtual std::optional<StoreProduct> Product(const std::string& id) const = 0;
    // Opens the store's purchase dialog; one of the two reports follows.
    virtual void InitiatePurchase(const std::string& productId, PurchaseReport purchased, FailureReport failed) = 0;
    // Ends a pending transaction: the store no longer reports it.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
    virtual std::vector<StorePurchase> PendingPurchases() const = 0;

    static std::shared_ptr<PurchaseStore> Instance();
    static void SetInstance(std::shared_ptr<PurchaseStore> store);
};

class LocalPurchaseStore final : public PurchaseStore {
public:
    void Initialize(const std::vector<std::string>& productIds, InitializationResult done) override;
    std::optional<StoreProduct> Product(const std::string& id) const override;
    void InitiatePurchase(const std::string& productId, PurchaseReport purchased, FailureReport failed) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    std::vector<StorePurchase> PendingPurchases() const override;

private:
    mutable std::mutex _mutex;
    std::vector<StoreProduct> _products;
    std::vector<StorePurchase> _pending;
};

} // namespace Engine
