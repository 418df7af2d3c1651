#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "backend/AuthenticationManager.h"
#include "backend/RestClient.h"
#include "data/Cache.h"
#include "engine/platform/BuildSettings.h"
#include "models/player/PlayerFull.h"
#include "models/ranking/RankedStatus.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/servers/BackendTest.h"
#include "utils/prefs/Prefs.h"

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Utils::PrefString;
using Vexlings::Game::Utils::Prefs;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AuthenticationManagerTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        ::setenv(Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting).c_str(), "Pilot", 1);
        withRemoteConfig = true;
        BackendTest::SetUp();
    }
    void TearDown() override {
        Vexlings::Models::Caching::Cache::Clear();
        BackendTest::TearDown();
        ::unsetenv(Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting).c_str());
    }

    // The log-in a scene starts, to its end.
    bool LogInAsTheGameDoes() {
        AuthenticationManager::Singleton()->StartLoginProcess();
        return RunUntil([] { return AuthenticationManager::IsLoggedIn() && !AuthenticationManager::Singleton()->IsTryingToLogin(); }) &&
               AuthenticationManager::IsLoggedIn();
    }
    void Restart() {
        game.reset();
        game = std::make_unique<Vexlings::Testing::HeadlessGame>();
        backend->Captured().Clear();
    }
    std::size_t Requests(const std::string& method, const std::string& path) const {
        return backend->Captured().Requests(method, path).size();
    }
};

TEST_F(AuthenticationManagerTest, ANewDeviceRegistersAnAccountWhosePasswordIsASecretOfTheInstall) {
    int completions = 0;
    AuthenticationManager::Singleton()->AuthenticationCompleted.Add([&] { ++completions; });
    ASSERT_TRUE(LogInAsTheGameDoes());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->Name(), "Pilot");
    EXPECT_EQ(AuthenticationManager::PlayerName(), "Pilot");

    const auto authMode = backend->Captured().Requests("POST", "/api/accounts/authmode");
    ASSERT_EQ(authMode.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(authMode[0].Body)["DeviceId"], AuthenticationManager::UniqueDeviceGuid());
    const auto registration = backend->Captured().Requests("POST", "/api/accounts/register");
    ASSERT_EQ(registration.size(), 1u);
    const nlohmann::json body = nlohmann::json::parse(registration[0].Body);
    const std::string secret = body["Password"];
    EXPECT_EQ(secret, AuthenticationManager::DevicePassword());
    EXPECT_EQ(body["ConfirmPassword"], secret);
    EXPECT_EQ(body["IsDeviceBased"], true);
    EXPECT_NE(secret, AuthenticationManager::UniqueDeviceGuid());
    EXPECT_GE(secret.size(), 22u) << "128 bits at least";
    // The device identity is still sent, as the identifier of the device the account is bound to.
    EXPECT_EQ(registration[0].Header("X-Device-Guid"), AuthenticationManager::UniqueDeviceGuid());
    EXPECT_EQ(registration[0].Header("client_id"), std::to_string(static_cast<int>(AuthenticationManager::ClientType())));

    // The secret lives in the protected store only; it never reaches a log line (the fixture checks).
    const std::string plain = ReadFile(dir / "data" / "prefs.txt");
    const std::string protectedText = ReadFile(dir / "data" / "protected-prefs.txt");
    EXPECT_EQ(plain.find(secret), std::string::npos);
    EXPECT_NE(protectedText.find(secret), std::string::npos);
    for (const auto& line : game->Log().Messages()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(AuthenticationManagerTest, EachInstallHasItsOwnSecret) {
    const std::string first = AuthenticationManager::DevicePassword();
    EXPECT_EQ(AuthenticationManager::DevicePassword(), first);
    Prefs::Set(PrefString::DevicePassword, "");
    const std::string second = AuthenticationManager::DevicePassword();
    EXPECT_NE(second, first);
    EXPECT_EQ(second.size(), first.size());
}

TEST_F(AuthenticationManagerTest, ALaterStartLogsInWithTheStoredTokensOrTheDevicesAccount) {
    ASSERT_TRUE(LogInAsTheGameDoes());
    const int playerId = AuthenticationManager::LoggedInPlayer()->Id();

    // Stored tokens: neither the way to log in nor the account is asked for again.
    Restart();
    ASSERT_FALSE(AuthenticationManager::IsLoggedIn());
    ASSERT_TRUE(LogInAsTheGameDoes());
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->Id(), playerId);
    EXPECT_EQ(Requests("POST", "/api/accounts/authmode"), 0u);
    EXPECT_EQ(Requests("POST", "/api/accounts/register"), 0u);

    // Without tokens the server knows this device's account: the password grant with its secret.
    Restart();
    AuthenticationManager::SetAccessToken(std::nullopt);
    AuthenticationManager::SetRefreshToken(std::nullopt);
    ASSERT_TRUE(LogInAsTheGameDoes());
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->Id(), playerId);
    EXPECT_EQ(AuthenticationManager::Singleton()->CurrentLoginMode(), Vexlings::LoginMode::DeviceId);
    EXPECT_EQ(Requests("POST", "/api/accounts/register"), 0u);
    const auto grants = backend->Captured().Requests("POST", "/api/token");
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_NE(grants[0].Body.find("grant_type=password"), std::string::npos);
    EXPECT_TRUE(shownErrors.empty());
}

// Another player logs in on the device, then the device's own account again by its secret: each
// change of player stores the new player's ranked progress (0 for the sample players, who never
// played ranked) and keeps the device account's secret.
TEST_F(AuthenticationManagerTest, PlayersTakeTurnsOnOneDevice) {
    using Vexlings::Game::Utils::PrefInt;
    ASSERT_TRUE(LogInAsTheGameDoes());
    const int devicePlayer = AuthenticationManager::LoggedInPlayer()->Id();
    const std::string secret = AuthenticationManager::DevicePassword();
    Prefs::Set(PrefInt::Ranked_LastDisplayedStatus, 77);

    const auto logIn = [&](const std::string& name, const std::string& password) {
        auto done = std::make_shared<Vexlings::Game::Battlefield::GUI::Callbacks<>>();
        AuthenticationManager::Singleton()->LoginWithUsernameAndPassword(name, password, done);
        EXPECT_TRUE(RunUntil([&] {
            return done->IsEnded() && AuthenticationManager::IsLoggedIn() &&
                   AuthenticationManager::LoggedInPlayer()->Name() == std::optional<std::string>(name);
        })) << name;
        EXPECT_FALSE(done->HasFailed()) << name;
    };
    const auto& veteran = backend->Account(1);
    logIn(veteran.UserName, veteran.Password);
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->Id(), veteran.PlayerId);
    EXPECT_FALSE(AuthenticationManager::LoggedInPlayer()->CurrentRankedStatus);
    EXPECT_EQ(Prefs::Get(PrefInt::Ranked_LastDisplayedStatus, -1), 0);
    EXPECT_EQ(Prefs::Get(PrefInt::LastPlayerId, 0), veteran.PlayerId);
    EXPECT_EQ(AuthenticationManager::DevicePassword(), secret);

    logIn("Pilot", AuthenticationManager::DevicePassword());
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->Id(), devicePlayer);
    EXPECT_EQ(Prefs::Get(PrefInt::Ranked_LastDisplayedStatus, -1), 0);
    EXPECT_TRUE(shownErrors.empty());
    EXPECT_FALSE(game->Log().Contains("Unable to load your profile information"));
}

TEST_F(AuthenticationManagerTest, WithoutAFormOrAConfiguredAccountANewDeviceIsTold) {
    ::unsetenv(Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting).c_str());
    AuthenticationManager::Singleton()->StartLoginProcess();
    ASSERT_TRUE(RunUntil([] { return !AuthenticationManager::Singleton()->IsTryingToLogin(); }));
    EXPECT_FALSE(AuthenticationManager::IsLoggedIn());
    EXPECT_TRUE(game->Log().Contains("ShowLoginForm does not support Register yet"));
    EXPECT_EQ(shownErrors.size(), 1u);
    EXPECT_EQ(Requests("POST", "/api/accounts/register"), 0u);
}

} // namespace
