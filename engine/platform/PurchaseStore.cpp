#include "engine/platform/PurchaseStore.h"

#include "engine/platform/BuildSettings.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/ServiceSlot.h"

#include "base/types/Guid.h"

#include <algorithm>
#include <cstdlib>

namespace Engine {

namespace {

ServiceSlot<PurchaseStore> g_instance([]() -> std::shared_ptr<PurchaseStore> { return std::make_shared<LocalPurchaseStore>(); });

bool SettingIsTrue(const char* key) { return BuildSettings::Get(key) == "true"; }

std::string RandomHex() { return vx::Guid::NewGuid().ToString("N"); }

} // namespace

std::shared_ptr<PurchaseStore> PurchaseStore::Instance() { return g_instance.Get(); }

void PurchaseStore::SetInstance(std::shared_ptr<PurchaseStore> store) { g_instance.Set(std::move(store)); }

void LocalPurchaseStore::Initialize(const std::vector<std::string>& productIds, InitializationResult done) {
    std::optional<StoreInitializationFailure> failure;
    if (!SettingIsTrue("LocalStoreEnabled")) failure = StoreInitializationFailure::PurchasingUnavailable;
    else if (productIds.empty()) failure = StoreInitializationFailure::NoProductsAvailable;
    if (!failure) {
        const double price = std::strtod(BuildSettings::Get("LocalStorePrice", "0.99").c_str(), nullptr);
        const std::string currency = BuildSettings::Get("LocalStoreCurrency", "EUR");
        std::lock_guard lock(_mutex);
        _products.clear();
        for (const std::string& id : productIds) _products.push_back({id, true, price, currency});
    }
    if (done) done(failure);
}

std::optional<StoreProduct> LocalPurchaseStore::Product(const std::string& id) const {
    std::lock_guard lock(_mutex);
    for (const StoreProduct& product : _products)
        if (product.Id == id) return product;
    return std::nullopt;
}

void LocalPurchaseStore::InitiatePurchase(const std::string& productId, PurchaseReport purchased, FailureReport failed) {
    if (!Product(productId)) {
        if (failed) failed("ProductUnavailable", false);
        return;
    }
    if (SettingIsTrue("LocalStoreCancel")) {
        if (failed) failed("UserCancelled", true);
        return;
    }
    // Google Play's published form: the payload's "json" holds the purchase data as text.
    StorePurchase purchase;
    purchase.ProductId = productId;
    purchase.TransactionId = "GPA." + RandomHex().substr(0, 16);
    const std::string purchaseData = "{\"orderId\":" + JsonString(purchase.TransactionId) +
                                     ",\"productId\":" + JsonString(productId) +
                                     ",\"purchaseState\":0,\"purchaseToken\":" + JsonString(RandomHex()) + "}";
    const std::string payload = "{\"json\":" + JsonString(purchaseData) + ",\"signature\":\"\"}";
    purchase.Receipt = "{\"Store\":\"GooglePlay\",\"TransactionID\":" + JsonString(purchase.TransactionId) +
                       ",\"Payload\":" + JsonString(payload) + "}";
    {
        std::lock_guard lock(_mutex);
        _pending.push_back(purchase);
    }
    if (purchased) purchased(std::move(purchase));
}

void LocalPurchaseStore::ConfirmPendingPurchase(const std::string& transactionId) {
    std::lock_guard lock(_mutex);
    std::erase_if(_pending, [&](const StorePurchase& p) { return p.TransactionId == transactionId; });
}

std::vector<StorePurchase> LocalPurchaseStore::PendingPurchases() const {
    std::lock_guard lock(_mutex);
    return _pending;
}

} // namespace Engine
