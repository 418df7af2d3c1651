#pragma once
// The gem store: four consumable gem packs sold through the device's purchase store. A purchase the
// store reports is registered with the backend, which credits it and answers with the rewards; only
// then is the store's transaction confirmed, so a purchase the backend has not credited stays
// pending and is registered again when the store reports it again.

#include "models/economy/InAppPurchasedGemsType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct StorePurchase;
}

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
}

namespace Vexlings::Game::ApiProxy {

class VexlingsIapStore {
public:
    using Handler = std::shared_ptr<Battlefield::GUI::Callbacks<void>>;

    struct InAppPurchasedItem {
        std::string Id;
        Models::InAppPurchasedGemsType Type;
        std::int32_t GemAmount;
    };

    static VexlingsIapStore& Singleton();
    // The pack of the type; InvalidOperationException for a type without one.
    static const InAppPurchasedItem& GetPurchaseableItem(Models::InAppPurchasedGemsType type);
    static const std::vector<InAppPurchasedItem>& AvailableItems();

    bool IsInitialized() const noexcept { return _initialized; }
    // Initialises the purchase store with the packs when needed; the handler hears how it ends.
    void EnsureInitialized(Handler callbacks);
    // Buys the pack, as part of the special offer when its id is not 0. The handler completes when
    // the backend has credited the purchase (or the player cancelled in the store's dialog).
    void Buy(Models::InAppPurchasedGemsType type, std::int32_t specialOfferId, Handler callbacks);
    // Registers the purchases the store still holds pending (from an earlier run) with the backend;
    // each is confirmed with the store once credited. The handler completes when the backend has
    // answered for all of them (at once when the store holds none or is not initialised).
    void ProcessPendingPurchases(Handler callbacks = nullptr);

private:
    void ProcessPurchase(const Engine::StorePurchase& purchase, Handler callbacks, std::int32_t specialOfferId);

    bool _initialized = false;
};

} // namespace Vexlings::Game::ApiProxy
