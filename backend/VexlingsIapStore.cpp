/*
 * Sells gem packs through the platform's purchase store and has the backend credit them.
 * EnsureInitialized has to succeed before Buy can start a purchase; until then
 * ProcessPendingPurchases finds nothing to do. Both lead to ProcessPurchase, which unpacks the
 * receipt and sends it to the backend. The store is told to forget a transaction only when the
 * backend answers with the rewards, so a failed call leaves the purchase unconfirmed. Progress is
 * reported through counted handlers, where a start must be balanced by a success or a failure.
 */
#include "backend/VexlingsIapStore.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/platform/PurchaseStore.h"
#include "models/economy/GoogleReceipt.h"
#include "models/economy/Reward.h"
#include "models/json/Json.h"
#include "models/json/TypeDescriptor.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "utils/analytics/AnalyticsExtensions.h"
#include "utils/analytics/IapDetails.h"
#include "utils/extensions/RestExtensions.h"

#include <exception>

namespace Vexlings::Game::ApiProxy {

using Battlefield::GUI::Callbacks;
using Models::InAppPurchasedGemsType;
using Utils::CallbacksExtensions;

namespace {

// The store's receipt text, its Google Play payload and the purchase data inside it.
struct StoreReceiptText {
    // JSON inside JSON: this text is parsed again as a GooglePayload.
    std::string Payload;
    std::string Store;
    std::string TransactionID;
    static const Models::TypeDescriptor& Describe() {
        using M = StoreReceiptText;
        static const auto d = Models::TypeDescriptor::For<M>("StoreReceiptText")
                                  .Field("Payload", &M::Payload)
                                  .Field("Store", &M::Store)
                                  .Field("TransactionID", &M::TransactionID)
                                  .Build();
        return d;
    }
};
// The middle layer, whose single field is once more JSON text, parsed as GoogleJson.
struct GooglePayload {
    std::string Json;
    static const Models::TypeDescriptor& Describe() {
        static const auto d = Models::TypeDescriptor::For<GooglePayload>("GooglePayload").Field("Json", &GooglePayload::Json).Build();
        return d;
    }
};
// The innermost layer, from which ProcessPurchase takes the purchase token for the backend.
struct GoogleJson {
    std::string OrderId;
    std::string ProductId;
    std::string PurchaseToken;
    static const Models::TypeDescriptor& Describe() {
        using M = GoogleJson;
        static const auto d = Models::TypeDescriptor::For<M>("GoogleJson")
                                  .Field("OrderId", &M::OrderId)
                                  .Field("ProductId", &M::ProductId)
                                  .Field("PurchaseToken", &M::PurchaseToken)
                                  .Build();
        return d;
    }
};

constexpr const char* kNotInitialized = "IAP system is not initialized.";

// Makes the exception without throwing it, in the form that Fail takes, with the same text for
// both of its arguments.
std::exception_ptr Unallowed(const std::string& text) {
    return std::make_exception_ptr(Exceptions::UnallowedOperationException(text, text));
}

} // namespace

VexlingsIapStore& VexlingsIapStore::Singleton() {
    // The static object lives until the program ends, so the store callbacks that capture this
    // stay valid however late they run.
    static VexlingsIapStore store;
    return store;
}

// The ids are the names under which the store knows the products, and ProcessPurchase finds a
// bought item by them. The table is static, so references and pointers to its items remain valid.
const std::vector<VexlingsIapStore::InAppPurchasedItem>& VexlingsIapStore::AvailableItems() {
    static const std::vector<InAppPurchasedItem> items = {
        {"golden_caps_low", InAppPurchasedGemsType::GemsLow, 50},
        {"golden_caps_medium", InAppPurchasedGemsType::GemsMedium, 300},
        {"golden_caps_high", InAppPurchasedGemsType::GemsHigh, 1000},
        {"golden_caps_extra", InAppPurchasedGemsType::GemsExtra, 10000},
    };
    return items;
}

const VexlingsIapStore::InAppPurchasedItem& VexlingsIapStore::GetPurchaseableItem(InAppPurchasedGemsType type) {
    for (const InAppPurchasedItem& item : AvailableItems())
        if (item.Type == type) return item;
    // An unknown type throws instead of giving a default; in Buy that turns into a failed
    // purchase.
    throw vx::InvalidOperationException(vx::Format("Cannot find any InAppPurchasedItem of type {0}", type));
}

// Completes at once when the store is ready. After a failure the flag stays false, so a later call
// tries again.
void VexlingsIapStore::EnsureInitialized(Handler callbacks) {
    CallbacksExtensions::Start(callbacks);
    if (_initialized) {
        CallbacksExtensions::Succeed(callbacks);
        return;
    }
    std::vector<std::string> ids;
    for (const InAppPurchasedItem& item : AvailableItems()) ids.push_back(item.Id);
    Engine::PurchaseStore::Instance()->Initialize(ids, [this, callbacks](std::optional<Engine::StoreInitializationFailure> failure) {
        if (!failure) {
            Engine::Debug::Log("IAP Initialized");
            // The flag is set before the handler is told, so that a handler which calls Buy
            // straight away passes its check.
            _initialized = true;
            CallbacksExtensions::Succeed(callbacks);
            return;
        }
        // Only PurchasingUnavailable leads to the advice about the device's settings; any other
        // reason is presented as a temporary problem.
        const bool unavailable = *failure == Engine::StoreInitializationFailure::PurchasingUnavailable;
        const std::string message =
            unavailable ? "Gem Shop is not available: please enable InApp purchases in security settings, and ensure your "
                          "device is up to date."
                        : "Unable to initialize InApp Purchases. Please try again later.";
        Engine::Debug::LogWarning(vx::Format("IAP Initialization fail. InitializationFailureReason: {0}",
                                             unavailable ? "PurchasingUnavailable" : "NoProductsAvailable"));
        CallbacksExtensions::Fail(callbacks, message, Unallowed(message));
    });
}

// Reports every outcome through the handler: exceptions thrown while the purchase is being
// prepared are caught and turned into Fail. Once the store has taken over, the start made here
// stays open until ProcessPurchase or the failure callback ends it.
void VexlingsIapStore::Buy(InAppPurchasedGemsType type, std::int32_t specialOfferId, Handler callbacks) {
    auto purchase = CallbacksExtensions::WrapNew(callbacks);
    CallbacksExtensions::Start(purchase);
    try {
        const InAppPurchasedItem& item = GetPurchaseableItem(type);
        Engine::Debug::Log(vx::Format("Starting In-App purchase: {0} - {1}", item.Id, type));
        // Checked before the store is asked for the product, which it knows only after
        // initialization.
        if (!_initialized) throw Exceptions::UnallowedOperationException(kNotInitialized, kNotInitialized);
        auto store = Engine::PurchaseStore::Instance();
        const std::optional<Engine::StoreProduct> product = store->Product(item.Id);
        if (!product) throw Exceptions::UnallowedOperationException("Product not found.", "Product not found.");
        if (!product->AvailableToPurchase)
            throw Exceptions::UnallowedOperationException("Product not available for purchase.", "Product not available for purchase.");
        Engine::Debug::Log(vx::Format("Purchasing product asychronously: '{0}'", item.Id));
        // The callbacks hold the wrapped handler and copies of the offer and item ids, because
        // this method has returned by the time a purchase is decided.
        store->InitiatePurchase(
            item.Id,
            [this, purchase, specialOfferId](Engine::StorePurchase bought) { ProcessPurchase(bought, purchase, specialOfferId); },
            [purchase, id = item.Id](std::string reason, bool cancelled) {
                const std::string text = vx::Format("OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}", id, reason);
                // A purchase the player cancelled completes as a success, so no error is shown; it
                // is logged as a warning only.
                if (cancelled) {
                    Engine::Debug::LogWarning(text);
                    CallbacksExtensions::Succeed(purchase);
                    return;
                }
                Engine::Debug::LogError(text);
                // The store's own reason goes into the log and the exception, while the player
                // reads a general text.
                CallbacksExtensions::Fail(purchase, "Sorry, we are unable to complete this purchase. Please try again later.",
                                          std::make_exception_ptr(vx::InvalidOperationException(reason)));
            });
    } catch (...) {
        CallbacksExtensions::Fail(purchase, "Unable to purchase.", std::current_exception());
    }
}

// Sends purchases that the store still holds as pending to the backend. An uninitialized store
// counts as having none, and the handler then succeeds immediately.
void VexlingsIapStore::ProcessPendingPurchases(Handler callbacks) {
    CallbacksExtensions::Start(callbacks);
    const std::vector<Engine::StorePurchase> pending =
        _initialized ? Engine::PurchaseStore::Instance()->PendingPurchases() : std::vector<Engine::StorePurchase>();
    if (pending.empty()) {
        CallbacksExtensions::Succeed(callbacks);
        return;
    }
    // Each registration counts as one start of the caller's handler, balanced when the backend has
    // answered for it, so the handler completes with the last answer (and fails when one failed).
    for (const Engine::StorePurchase& purchase : pending) {
        auto registration = CallbacksExtensions::WrapNew(callbacks);
        CallbacksExtensions::Start(registration);
        // No special offer is known for a pending purchase at this point, so 0 is passed.
        ProcessPurchase(purchase, registration, 0);
    }
    // Ends the start made at the top. It is held through the loop so that an early answer cannot
    // complete the handler while purchases are still to be registered.
    CallbacksExtensions::Succeed(callbacks);
}

// Expects that the caller has already started the handler once. A failure before the request goes
// out is reported through the catch at the end, and the transaction then remains unconfirmed in
// the store.
void VexlingsIapStore::ProcessPurchase(const Engine::StorePurchase& bought, Handler callbacks, std::int32_t specialOfferId) {
    auto registration = CallbacksExtensions::WrapNew(callbacks);
    try {
        const InAppPurchasedItem* item = nullptr;
        for (const InAppPurchasedItem& candidate : AvailableItems())
            if (candidate.Id == bought.ProductId) item = &candidate;
        // A product that is not in the table is never sent to the backend.
        if (item == nullptr) throw vx::InvalidOperationException(vx::Format("Unable to find purchased item with ID: {0}", bought.ProductId));
        Engine::Debug::Log(vx::Format("Processing purchase on backend ({0} - special offer: {1})", item->Id, specialOfferId));

        // The receipt is opened from the outside in: its Payload holds the text whose Json field
        // holds the purchase token. The order is fixed, since each step parses what the one before
        // it produced.
        const auto receiptText = Models::Extensions::ParseJson<StoreReceiptText>(bought.Receipt);
        const auto payload = Models::Extensions::ParseJson<GooglePayload>(receiptText.Payload);
        const auto purchaseData = Models::Extensions::ParseJson<GoogleJson>(payload.Json);
        const std::optional<Engine::StoreProduct> product = Engine::PurchaseStore::Instance()->Product(item->Id);
        Models::GoogleReceipt receipt;
        receipt.Id = item->Id;
        receipt.TransactionId = bought.TransactionId;
        // A product the store no longer describes is sent with a price of 0 and, below, an empty
        // currency, so that missing details do not stop the purchase from being credited.
        receipt.PricePaid = product ? product->LocalizedPrice : 0.0;
        receipt.IsoCurrencyCode = product ? product->IsoCurrencyCode : std::string();
        // The backend gets the receipt as the store gave it, next to the parts taken out of it.
        receipt.StoreReceipt = bought.Receipt;
        receipt.DeveloperPayload = receiptText.Payload;
        receipt.PurchaseToken = purchaseData.PurchaseToken;

        auto rewards = CallbacksExtensions::WrapNew<std::vector<Models::Reward>>(registration);
        const InAppPurchasedGemsType type = item->Type;
        // Copied because the answer arrives later: the receipt is moved into the request below,
        // and the purchase is only a reference that may be gone by then.
        const std::string transactionId = bought.TransactionId;
        const double price = receipt.PricePaid;
        const std::string currency = receipt.IsoCurrencyCode;
        rewards->AddSuccessWithResultHandler([transactionId, price, currency, productId = item->Id](std::vector<Models::Reward> answer) {
            // Credited by the backend: only now does the store forget the transaction.
            Engine::PurchaseStore::Instance()->ConfirmPendingPurchase(transactionId);
            // The confirmation stands outside this block on purpose: the purchase is already
            // credited, so an exception in the follow-up is logged and does not turn it into a
            // failure.
            try {
                // The rewards are applied to the player one by one, from the handler's own copy of
                // the answer.
                for (Models::Reward& reward : answer) AuthenticationManager::ConsumeReward(&reward);
                Engine::Debug::Log(vx::Format("Purchase completed successully ({0})", productId));
                // The analytics hear what was bought and for how much; the receipt, the purchase
                // token and the transaction stay between the store and the backend.
                Utils::AnalyticsExtensions::Log(
                    Utils::VexlingsAnalyticsEvent::GemsPurchased,
                    IapDetails("Gems Store", static_cast<float>(price), IapDetails::PurchasedItem{productId}, "Gems", {}, {}, currency));
            } catch (...) {
                Engine::Debug::LogException(vx::Exception("The purchase is credited, but its follow-up failed", std::current_exception()));
            }
        });
        const char* storeName = "googleplay";
        // The receipt is moved into the request and must not be read after this call. The gem type
        // travels as its integer value, so renumbering the enumeration would change what the
        // backend receives.
        Utils::ExtensionMethods::CallAsync<std::vector<Models::Reward>>(
            std::make_shared<RequestParametersWithData>(ApiConfig::Urls::ProcessIap(), std::move(receipt), storeName,
                                                        static_cast<int>(type), specialOfferId),
            rewards);
        // The start made by the purchase ends here: the purchase completes with the backend's answer.
        CallbacksExtensions::Succeed(callbacks);
    } catch (...) {
        CallbacksExtensions::Fail(registration, "Unable to complete this purchase.", std::current_exception());
    }
}

} // namespace Vexlings::Game::ApiProxy
