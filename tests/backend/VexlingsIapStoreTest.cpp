// The gem store against the development backend: a purchase is confirmed with the store only after
// the backend has credited it, and the analytics hear nothing of receipts or tokens.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backend/AuthenticationManager.h"
#include "backend/VexlingsIapStore.h"
#include "data/Cache.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AnalyticsEventLog.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/PurchaseStore.h"
#include "models/economy/Currency.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"
#include "tools/devserver/state/ServerState.h"

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::VexlingsIapStore;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Models::InAppPurchasedGemsType;

// A null value removes the variable instead of setting it to empty, and an existing value is
// overwritten.
void SetSetting(const std::string& key, const char* value) {
    const std::string name = Engine::BuildSettings::EnvironmentVariableName(key);
    if (value) ::setenv(name.c_str(), value, 1);
    else ::unsetenv(name.c_str());
}

class VexlingsIapStoreTest : public Vexlings::Testing::BackendTest {
protected:
    // The settings and the remote config flag go in before the base SetUp, so they already hold
    // when the backend and game come up.
    void SetUp() override {
        SetSetting(AuthenticationManager::kDeviceAccountNameSetting, "Pilot");
        SetSetting("LocalStoreEnabled", "true");
        withRemoteConfig = true;
        BackendTest::SetUp();
        Engine::PurchaseStore::SetInstance(store);
        Engine::Analytics::SetInstance(analytics);
        Engine::AnalyticsSdk::SetInstance(analyticsSdk);
    }
    // The process-wide instances and the cache outlive a test, so they are reset here to keep one
    // test's player, store or events out of the next.
    void TearDown() override {
        Vexlings::Models::Caching::Cache::Clear();
        Engine::PurchaseStore::SetInstance(nullptr);
        Engine::Analytics::SetInstance(nullptr);
        Engine::AnalyticsSdk::SetInstance(nullptr);
        BackendTest::TearDown();
        for (const char* key : {AuthenticationManager::kDeviceAccountNameSetting, "LocalStoreEnabled"}) SetSetting(key, nullptr);
    }
    // Waits for the login process to finish as well as for the logged-in state, so no login step
    // is still running when the test goes on.
    bool LogInAsTheGameDoes() {
        AuthenticationManager::Singleton()->StartLoginProcess();
        return RunUntil([] { return AuthenticationManager::IsLoggedIn() && !AuthenticationManager::Singleton()->IsTryingToLogin(); }) &&
               AuthenticationManager::IsLoggedIn();
    }
    // Hands the operation fresh callbacks and blocks until they end, so the caller can ask
    // HasFailed at once. The failure text is written only on failure and never cleared here: after
    // a success it still holds the message of an earlier run.
    std::shared_ptr<Callbacks<>> Run(const std::function<void(std::shared_ptr<Callbacks<>>)>& operation) {
        auto callbacks = std::make_shared<Callbacks<>>();
        callbacks->AddFailureHandler([this](std::string message, std::exception_ptr) { failure = message; });
        operation(callbacks);
        EXPECT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
        return callbacks;
    }
    // Reads the balance from the server's own state, not the client's copy, and holds the lock
    // until the number is copied out. A missing or non-numeric Gems entry counts as 0. A player
    // must be logged in, since the pointer is used unchecked.
    double ServerGems() {
        auto lock = backend->State().Lock();
        const auto& balance = (*backend->State().PlayerOf(AuthenticationManager::LoggedInPlayer()->Id()))["Balance"];
        return balance.contains("Gems") && balance["Gems"].is_number() ? balance["Gems"].get<double>() : 0.0;
    }

    std::shared_ptr<Engine::LocalPurchaseStore> store = std::make_shared<Engine::LocalPurchaseStore>();
    std::shared_ptr<Engine::LocalAnalytics> analytics = std::make_shared<Engine::LocalAnalytics>();
    std::shared_ptr<Engine::LocalAnalyticsSdk> analyticsSdk = std::make_shared<Engine::LocalAnalyticsSdk>();
    std::string failure;
};

TEST_F(VexlingsIapStoreTest, APurchaseIsConfirmedOnlyOnceTheBackendHasCreditedIt) {
    ASSERT_TRUE(LogInAsTheGameDoes());
    // This local hides the fixture member of the same name: store is the game's shop code,
    // this->store the platform store beneath it.
    VexlingsIapStore store;
    // Buying before EnsureInitialized ends in a failure, not in a wait for the store.
    EXPECT_TRUE(Run([&](auto c) { store.Buy(InAppPurchasedGemsType::GemsMedium, 0, c); })->HasFailed());
    EXPECT_EQ(failure, "Unable to purchase.") << "not initialised";
    ASSERT_FALSE(Run([&](auto c) { store.EnsureInitialized(c); })->HasFailed()) << failure;
    const double gemsBefore = ServerGems();

    // The backend fails: the store keeps the transaction and nothing is credited.
    backend->Faults().Answer("POST", "/api/purchase/iap/googleplay/2/0", 500, "{}");
    failure.clear();
    EXPECT_TRUE(Run([&](auto c) { store.Buy(InAppPurchasedGemsType::GemsMedium, 0, c); })->HasFailed());
    ASSERT_EQ(this->store->PendingPurchases().size(), 1u);
    EXPECT_EQ(ServerGems(), gemsBefore);

    // Reported again, the pending purchase is credited once and then confirmed.
    store.ProcessPendingPurchases();
    // ProcessPendingPurchases takes no callbacks, so the emptied list is the sign that it is done.
    // Confirmation follows the credit, so the balance can be checked straight after.
    ASSERT_TRUE(RunUntil([&] { return this->store->PendingPurchases().empty(); }));
    EXPECT_EQ(ServerGems(), gemsBefore + 300);

    EXPECT_FALSE(Run([&](auto c) { store.Buy(InAppPurchasedGemsType::GemsExtra, 0, c); })->HasFailed()) << failure;
    EXPECT_TRUE(this->store->PendingPurchases().empty());
    // 300 from the recovered purchase plus 10000 from this one; a double credit of the first would
    // give 10600.
    EXPECT_EQ(ServerGems(), gemsBefore + 10300);
    // The client's own player must agree with the server without a new login.
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->Balance->Gems().value_or(vx::Decimal(0)), vx::Decimal(static_cast<int>(gemsBefore) + 10300));

    // Product, price and currency reach the analytics; no receipt, token or transaction.
    int purchases = 0;
    for (const auto& record : analytics->Events()) {
        if (record.Name != "iap_transaction") continue;
        ++purchases;
        const std::string json = Engine::AnalyticsEventLog::ToJson(record);
        EXPECT_EQ(json.find("GPA."), std::string::npos) << json;
        EXPECT_EQ(json.find("Payload"), std::string::npos) << json;
    }
    // Two purchases were credited, so two events are due: the uninitialised attempt and the failed
    // one add none. The count also proves that the checks in the loop ran.
    EXPECT_EQ(purchases, 2);
    for (const auto& record : analyticsSdk->Events()) {
        const std::string json = Engine::AnalyticsEventLog::ToJson(record);
        EXPECT_EQ(json.find("GPA."), std::string::npos) << json;
        // The first letter is left off so that both purchaseToken and PurchaseToken are caught.
        EXPECT_EQ(json.find("urchaseToken"), std::string::npos) << json;
    }
}

TEST_F(VexlingsIapStoreTest, WithoutAStoreOrWhenTheUserCancelsNothingIsBought) {
    ASSERT_TRUE(LogInAsTheGameDoes());
    {
        // The local store instance from SetUp stays installed; removing the setting alone makes
        // the shop unavailable.
        SetSetting("LocalStoreEnabled", nullptr);
        VexlingsIapStore store;
        EXPECT_TRUE(Run([&](auto c) { store.EnsureInitialized(c); })->HasFailed());
        EXPECT_EQ(failure, "Gem Shop is not available: please enable InApp purchases in security settings, and ensure your "
                           "device is up to date.");
    }
    SetSetting("LocalStoreEnabled", "true");
    SetSetting("LocalStoreCancel", "true");
    VexlingsIapStore store;
    ASSERT_FALSE(Run([&](auto c) { store.EnsureInitialized(c); })->HasFailed());
    const double gemsBefore = ServerGems();
    // Cancelling ends the callbacks without a failure, so HasFailed alone does not tell a caller
    // that gems were bought.
    EXPECT_FALSE(Run([&](auto c) { store.Buy(InAppPurchasedGemsType::GemsLow, 0, c); })->HasFailed());
    // TearDown removes only the two settings made in SetUp, so this one is removed here.
    SetSetting("LocalStoreCancel", nullptr);
    EXPECT_EQ(ServerGems(), gemsBefore);
    // An unchanged balance could also follow a refused request; the zero count shows that the
    // backend was not asked at all.
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/purchase/iap/googleplay/1/0").size(), 0u);
}

} // namespace
