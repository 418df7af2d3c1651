// Log-in, binding and unbinding of an external account through the local social-network SDK,
// against the development backend.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backend/AuthenticationManager.h"
#include "backend/ExternalAccountManager.h"
#include "base/errors/Exception.h"
#include "data/Cache.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/SocialSdk.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"
#include "tools/devserver/security/Secrets.h"
#include "tools/devserver/state/ServerState.h"

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::ExternalAccountManager;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Models::ExternalAccountProvider;

// Digits only, because binding also stores it as a number in the player's FacebookId; 10020030040
// does not fit in 32 bits.
constexpr const char* kUserId = "10020030040";
constexpr const char* kToken = "EAAB-social-token-of-the-test";
// First half of the key under which the server state holds both the known identities and the links
// to players.
constexpr int kFacebook = 1;

// Settings are passed as environment variables of this process. A null value removes the variable
// instead of leaving it set but empty.
void SetSetting(const std::string& key, const char* value) {
    const std::string name = Engine::BuildSettings::EnvironmentVariableName(key);
    if (value) ::setenv(name.c_str(), value, 1);
    else ::unsetenv(name.c_str());
}

class ExternalAccountManagerTest : public Vexlings::Testing::BackendTest {
protected:
    // The device name and the remote-config flag are set before the base SetUp runs, and the
    // backend is used only after it.
    void SetUp() override {
        SetSetting(AuthenticationManager::kDeviceAccountNameSetting, "Pilot");
        withRemoteConfig = true;
        BackendTest::SetUp();
        Engine::SocialSdk::SetInstance(sdk);
        Engine::Analytics::SetInstance(analytics);
        auto lock = backend->State().Lock();
        // The server state holds a digest of the token, so a log-in proves itself only with the
        // token that gives the same digest; "forged-token" does not.
        backend->State().ExternalIdentities[{kFacebook, kUserId}] = Vexlings::DevServer::DigestOf(kToken);
    }
    // The SDK, the analytics and the environment variables are process-wide, so without this they
    // would carry over into the next test.
    void TearDown() override {
        Vexlings::Models::Caching::Cache::Clear();
        Engine::SocialSdk::SetInstance(nullptr);
        Engine::Analytics::SetInstance(nullptr);
        BackendTest::TearDown();
        for (const char* key : {AuthenticationManager::kDeviceAccountNameSetting, "SocialUserId", "SocialAccessToken"})
            SetSetting(key, nullptr);
    }

    // Waits for the player and also for the end of the log-in process, so that no test starts an
    // operation while that process is still running.
    bool LogInAsTheGameDoes() {
        AuthenticationManager::Singleton()->StartLoginProcess();
        return RunUntil([] { return AuthenticationManager::IsLoggedIn() && !AuthenticationManager::Singleton()->IsTryingToLogin(); }) &&
               AuthenticationManager::IsLoggedIn();
    }
    // Runs the operation to its end; the handler's own failure handler keeps errors off the screen.
    std::shared_ptr<Callbacks<>> Run(void (*operation)(ExternalAccountManager::Handler, ExternalAccountProvider)) {
        auto callbacks = std::make_shared<Callbacks<>>();
        // The message stays in the fixture after the call. A success does not reset it, so a test
        // that compares it must clear it before the run.
        callbacks->AddFailureHandler([this](std::string message, std::exception_ptr) { failure = message; });
        operation(callbacks, ExternalAccountProvider::Facebook);
        EXPECT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
        return callbacks;
    }
    // Gives 0 when the identity has no link, which the tests read as unbound. The lock is held for
    // the lookup because the server works on the same state.
    int LinkedPlayer() {
        auto lock = backend->State().Lock();
        const auto link = backend->State().ExternalLinks.find({kFacebook, kUserId});
        return link == backend->State().ExternalLinks.end() ? 0 : link->second;
    }
    int ConnectedEvents() const {
        int count = 0;
        // The comparison adds 1 for a matching event and 0 for another.
        for (const auto& record : analytics->Events()) count += record.Name == "user_signup";
        return count;
    }
    std::size_t Requests(const std::string& method, const std::string& path) const {
        return backend->Captured().Requests(method, path).size();
    }

    // The fixture keeps its own pointers to the local SDK and analytics, so the tests can log the
    // SDK out and read the events after handing both over.
    std::shared_ptr<Engine::LocalSocialSdk> sdk = std::make_shared<Engine::LocalSocialSdk>();
    std::shared_ptr<Engine::LocalAnalytics> analytics = std::make_shared<Engine::LocalAnalytics>();
    std::string failure;
};

TEST_F(ExternalAccountManagerTest, ABoundAccountLogsInThroughTheNetworkUntilItIsUnbound) {
    ASSERT_TRUE(LogInAsTheGameDoes());
    // Kept because the player is dropped below; the log-in through the network must bring back
    // this same player, not another one.
    const std::int32_t playerId = AuthenticationManager::LoggedInPlayer()->Id();
    // With both settings present the SDK's log-in succeeds. They are set only after the log-in by
    // device, so that one does not depend on them.
    SetSetting("SocialUserId", kUserId);
    SetSetting("SocialAccessToken", kToken);

    EXPECT_FALSE(Run(&ExternalAccountManager::BindAccount)->HasFailed()) << failure;
    EXPECT_EQ(LinkedPlayer(), playerId);
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->ExternalLogins, ExternalAccountProvider::Facebook);
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->FacebookId, std::optional<std::int64_t>(10020030040));
    EXPECT_EQ(ConnectedEvents(), 1);

    // Nobody logged in: the network's log-in is exchanged for the game's tokens and the player loads.
    AuthenticationManager::SetLoggedInPlayer(nullptr);
    auto login = std::make_shared<Callbacks<>>();
    AuthenticationManager::Singleton()->UseAuthMethod(Vexlings::LoginMode::Facebook, login);
    ASSERT_TRUE(RunUntil([&] { return login->IsEnded(); }));
    EXPECT_FALSE(login->HasFailed());
    ASSERT_TRUE(AuthenticationManager::IsLoggedIn());
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->Id(), playerId);
    // This is the first exchange of the test: neither the device log-in nor the binding used this
    // endpoint.
    EXPECT_EQ(Requests("POST", "/api/accounts/loginexternal"), 1u);

    // A log-in while a player is logged in asks the server nothing.
    EXPECT_FALSE(Run(&ExternalAccountManager::Login)->HasFailed());
    EXPECT_EQ(Requests("POST", "/api/accounts/loginexternal"), 1u);

    EXPECT_FALSE(Run(&ExternalAccountManager::UnbindAccount)->HasFailed()) << failure;
    EXPECT_EQ(Requests("GET", "/api/accounts/unbindexternal"), 1u);
    EXPECT_EQ(LinkedPlayer(), 0);
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->ExternalLogins, ExternalAccountProvider::Undefined);
    EXPECT_FALSE(AuthenticationManager::LoggedInPlayer()->FacebookId.has_value());

    // The settings still describe a valid network user, but the identity no longer leads to a
    // player, so the log-in has to fail and leave nobody logged in.
    AuthenticationManager::SetLoggedInPlayer(nullptr);
    EXPECT_TRUE(Run(&ExternalAccountManager::Login)->HasFailed());
    EXPECT_FALSE(AuthenticationManager::IsLoggedIn());
}

TEST_F(ExternalAccountManagerTest, AnIdentityNotProvedLinksNothing) {
    ASSERT_TRUE(LogInAsTheGameDoes());
    struct Case {
        const char* name;
        const char* userId;
        const char* token;
        std::size_t bindRequests;
    };
    // With 0 bind requests the failure comes before the server is asked; with 1 the request is
    // sent and the server refuses it, because the token's digest differs from the stored one.
    const Case cases[] = {
        {"the user cancels the network's dialog", nullptr, nullptr, 0},
        {"the network's token is not the user's", kUserId, "forged-token", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row counts its own requests, so those of the log-in and of the row before are
        // dropped.
        backend->Captured().Clear();
        // Ends any network log-in left by the row before, so that this row's settings decide the
        // outcome.
        sdk->LogOut();
        SetSetting("SocialUserId", c.userId);
        SetSetting("SocialAccessToken", c.token);
        failure.clear();
        EXPECT_TRUE(Run(&ExternalAccountManager::BindAccount)->HasFailed());
        // Only the cancelled dialog has its text checked; for the forged token it is enough that
        // the binding fails.
        if (c.bindRequests == 0) {
            EXPECT_EQ(failure, "Unable to connect to Facebook.");
        }
        EXPECT_EQ(Requests("POST", "/api/accounts/bindexternal"), c.bindRequests);
        EXPECT_EQ(LinkedPlayer(), 0);
        EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->ExternalLogins, ExternalAccountProvider::Undefined);
        EXPECT_EQ(ConnectedEvents(), 0);
    }
    // A provider value without an implementation fails before anything is asked.
    EXPECT_THROW(ExternalAccountManager::BindAccount(std::make_shared<Callbacks<>>(), ExternalAccountProvider::Google),
                 vx::NotSupportedException);
}

} // namespace
