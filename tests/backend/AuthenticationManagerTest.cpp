#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <any>
#include <functional>
#include <sstream>
#include <string>

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "menus/bazaar/GemPurchasePanel.h"
#include "menus/accounts/AuthenticationPanel.h"
#include "backend/RequestParameters.h"
#include "backend/RestClient.h"
#include "data/Cache.h"
#include "base/codec/Base64.h"
#include "base/errors/Exception.h"
#include "engine/core/scene/SceneManager.h"
#include "data/GameData.h"
#include "lobby/LobbyClient.h"
#include "ui/toolkit/rewards/RewardManager.h"
#include "engine/core/Time.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "runtime/callbacks/Callbacks.h"
#include "utils/extensions/RestExtensions.h"
#include "engine/platform/BuildSettings.h"
#include "models/economy/Crates.h"
#include "models/economy/Currency.h"
#include "models/economy/Reward.h"
#include "models/missions/Mission.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Block.h"
#include "models/ranking/RankedStatus.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/servers/BackendTest.h"
#include "tools/devserver/state/ServerState.h"
#include "utils/prefs/Prefs.h"
#include "ui/toolkit/popups/PopupContent.h"
#include "ui/toolkit/popups/PopupManager.h"

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::RestClient;
using Vexlings::Game::Battlefield::GUI::Callbacks;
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

// The plain preference file damaged (cut short, or a folder in its place) and the refresh token no
// longer valid: the stored player name is gone, but the device's identity and its account's secret
// are in the protected store, and the server knows the account by its device. The device logs in
// to its own account; registering its name again would be refused on every start.
TEST_F(AuthenticationManagerTest, ADamagedPlainPreferenceFileDoesNotLockTheDeviceOutOfItsAccount) {
    ASSERT_TRUE(LogInAsTheGameDoes());
    const int playerId = AuthenticationManager::LoggedInPlayer()->Id();
    const std::string device = AuthenticationManager::UniqueDeviceGuid();
    const std::filesystem::path plain = dir / "data" / "prefs.txt";
    const struct {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"cut mid-line", [&] { std::filesystem::resize_file(plain, ReadFile(plain).find('\n') + 4); }},
        {"replaced by a folder", [&] {
             std::filesystem::remove(plain);
             std::filesystem::create_directories(plain / "inside");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.reset();
        ASSERT_TRUE(std::filesystem::exists(plain));
        c.damage();
        {
            auto lock = backend->State().Lock();
            backend->State().ExpireAccessTokens();
            backend->State().RevokeRefreshTokens();
        }
        Restart();
        EXPECT_EQ(AuthenticationManager::PlayerName(), "");
        ASSERT_TRUE(LogInAsTheGameDoes());
        EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->Id(), playerId);
        EXPECT_EQ(AuthenticationManager::UniqueDeviceGuid(), device);
        EXPECT_EQ(Requests("POST", "/api/accounts/register"), 0u);
        EXPECT_FALSE(game->Log().Contains("User name taken"));
        EXPECT_TRUE(shownErrors.empty());
        shownErrors.clear();
    }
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

// The failures the log-in tests above expect to stay away do reach the log when they happen, so a
// reworded message cannot make those checks pass unseen.
TEST_F(AuthenticationManagerTest, AFailedLogInLogsWhatWentWrong) {
    const struct {
        const char* name;
        std::function<void()> arrange;
        const char* logged;
    } cases[] = {
        {"the device account's name belongs to another player",
         [&] {
             ::setenv(Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting).c_str(),
                      backend->Account(1).UserName.c_str(), 1);
         },
         "User name taken"},
        {"the profile cannot be read", [&] { backend->Faults().Answer("POST", "/api/player", 500, "{}", "application/json", -1); },
         "Unable to load your profile information"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        ::setenv(Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting).c_str(), "Pilot", 1);
        c.arrange();
        AuthenticationManager::Singleton()->StartLoginProcess();
        EXPECT_TRUE(RunUntil([&] { return game->Log().Contains(c.logged); }, 1200));
        EXPECT_FALSE(AuthenticationManager::IsLoggedIn());
        backend->Faults().Clear();
    }
}

// A new device with no account configured for an unattended run asks the person: the log-in waits
// with the registration form open, and nothing is registered until the form is sent.
TEST_F(AuthenticationManagerTest, WithoutAConfiguredAccountANewDeviceIsShownTheRegistrationForm) {
    ::unsetenv(Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting).c_str());
    AuthenticationManager::Singleton()->StartLoginProcess();
    ASSERT_TRUE(RunUntil([] { return Vexlings::Game::Menu::AuthenticationPanel::CurrentlyOpenedForm() ==
                                     Vexlings::Game::Menu::LoginFormType::Register; }));
    game->RunFrames(30);
    EXPECT_TRUE(AuthenticationManager::Singleton()->IsTryingToLogin());
    EXPECT_FALSE(AuthenticationManager::IsLoggedIn());
    EXPECT_FALSE(Ostrel::PopupManager::IsCurrentlyInstanced() && Ostrel::PopupManager::Singleton()->CurrentContent());
    EXPECT_TRUE(shownErrors.empty());
    EXPECT_EQ(Requests("POST", "/api/accounts/register"), 0u);
}

// The road from an empty data folder, in the order the log-in goes: the device's type from its
// fingerprint, the server's way for this device, a new device account, the profile, the time zone;
// the log-in completes once. A restart with the stored tokens renews them and loads the profile,
// and asks for nothing else.
TEST_F(AuthenticationManagerTest, AFirstStartGoesTheWholeRoadAndARestartOnlyRenewsTheTokens) {
    const auto paths = [this] {
        std::vector<std::string> sent;
        // The device's type is measured once per process, so whether it is asked depends on the tests before.
        for (const auto& request : backend->Captured().Requests())
            if (request.Path != "/api/accounts/clienttype") sent.push_back(request.Method + " " + request.Path);
        return sent;
    };
    int completions = 0;
    AuthenticationManager::Singleton()->AuthenticationCompleted.Add([&] { ++completions; });
    ASSERT_TRUE(LogInAsTheGameDoes());
    // The time zone sent is kept once the server has taken it.
    ASSERT_TRUE(RunUntil([] { return Prefs::Get(Vexlings::Game::Utils::PrefInt::Timezone, 1500) != 1500; }));
    EXPECT_EQ(paths(), (std::vector<std::string>{"POST /api/accounts/authmode", "POST /api/accounts/register",
                                                 "POST /api/player", "POST /api/player/timezone"}));
    EXPECT_EQ(completions, 1);
    EXPECT_NE(AuthenticationManager::DeviceId(), 0);

    Restart();
    int restartCompletions = 0;
    AuthenticationManager::Singleton()->AuthenticationCompleted.Add([&] { ++restartCompletions; });
    ASSERT_TRUE(LogInAsTheGameDoes());
    RunUntil([] { return false; }, 10);
    EXPECT_EQ(paths(), (std::vector<std::string>{"POST /api/token", "POST /api/player"}));
    EXPECT_NE(backend->Captured().Requests("POST", "/api/token")[0].Body.find("grant_type=refresh_token"), std::string::npos);
    EXPECT_EQ(restartCompletions, 1);
    EXPECT_TRUE(shownErrors.empty());
}

// A renewal the server refuses requires a full log-in: the log-in starts again by itself and, the
// device's account being known, logs in with it; the refused call fails without a word.
TEST_F(AuthenticationManagerTest, ARefusedRenewalStartsTheLogInAgain) {
    int completions = 0;
    AuthenticationManager::Singleton()->AuthenticationCompleted.Add([&] { ++completions; });
    ASSERT_TRUE(LogInAsTheGameDoes());
    LetRenewalWindowPass();
    {
        auto lock = backend->State().Lock();
        backend->State().ExpireAccessTokens();
        backend->State().RevokeRefreshTokens();
    }
    backend->Captured().Clear();
    auto call = std::make_shared<Callbacks<>>();
    std::exception_ptr failure;
    call->AddFailureHandler([&](std::string, std::exception_ptr e) { failure = e; });
    Vexlings::Game::Utils::ExtensionMethods::CallAsync(
        std::make_shared<Vexlings::Game::ApiProxy::RequestParameters>(Vexlings::Game::ApiProxy::ApiConfig::Urls::MatchGetRecent()),
        call);
    ASSERT_TRUE(RunUntil([&] { return call->IsEnded() && completions == 2; }));

    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(vx::ExceptionMessage(failure), "Unauthorized connection to the API. A full login is required.");
    EXPECT_TRUE(AuthenticationManager::IsLoggedIn());
    EXPECT_NE(AuthenticationManager::AccessToken(), std::string(RestClient::LOGIN_REISSUED));
    const auto grants = backend->Captured().Requests("POST", "/api/token");
    ASSERT_EQ(grants.size(), 2u);
    EXPECT_NE(grants[0].Body.find("grant_type=refresh_token"), std::string::npos);
    EXPECT_NE(grants[1].Body.find("grant_type=password"), std::string::npos);
    EXPECT_EQ(Requests("POST", "/api/accounts/authmode"), 1u);
    EXPECT_EQ(Requests("POST", "/api/accounts/register"), 0u);
    EXPECT_TRUE(shownErrors.empty());
    EXPECT_EQ(Ostrel::PopupManager::Singleton()->CurrentContent(), nullptr);
}

// The log-out tells the server the player is offline, then clears the static-data cache, the
// tokens and the player's name and device id (the device's secret and identity stay), destroys the
// logged-in services and opens the Loading scene, where the next log-in asks for user name and
// password.
TEST_F(AuthenticationManagerTest, LogOutClearsTheAccountOffTheDeviceAndReturnsToLoading) {
    ASSERT_TRUE(LogInAsTheGameDoes());
    const int playerId = AuthenticationManager::LoggedInPlayer()->Id();
    const std::string secret = AuthenticationManager::DevicePassword();
    const std::string identity = AuthenticationManager::UniqueDeviceGuid();
    const auto cacheFile = dir / "data" / "DataCache" / "Block.cache";
    std::filesystem::create_directories(cacheFile.parent_path());
    std::ofstream(cacheFile) << "[]";
    backend->Captured().Clear();

    auto caller = std::make_shared<Callbacks<>>();
    bool succeeded = false;
    caller->AddSuccessHandler([&] { succeeded = true; });
    AuthenticationManager::Singleton()->Logout(caller);
    ASSERT_TRUE(RunUntil([] { return Vexlings::Game::Utils::ExecutionFlow::ActiveScene() == Vexlings::Game::Utils::Scene::Loading; }));
    ASSERT_TRUE(RunUntil([&] { return game->Log().Contains("Auth method in use: UserPassword"); }));

    EXPECT_TRUE(succeeded);
    const auto offline = backend->Captured().Requests("POST", "/api/binarymessage");
    ASSERT_EQ(offline.size(), 1u);
    EXPECT_EQ(offline[0].Header("Content-Type"), "application/octet-stream");
    ASSERT_GE(offline[0].Body.size(), 7u);
    EXPECT_EQ(static_cast<std::uint8_t>(offline[0].Body[0]), 9) << "a presence";
    EXPECT_EQ(static_cast<std::uint8_t>(offline[0].Body[1]) | (static_cast<std::uint8_t>(offline[0].Body[2]) << 8), playerId);
    EXPECT_EQ(static_cast<std::uint8_t>(offline[0].Body[5]), 5) << "Offline";
    {
        auto lock = backend->State().Lock();
        EXPECT_EQ(backend->State().Presence.at(playerId)["Status"], 5);
    }
    EXPECT_TRUE(game->Log().Contains("User logged out"));
    EXPECT_TRUE(AuthenticationManager::ManuallyLoggedOut());
    EXPECT_FALSE(AuthenticationManager::IsLoggedIn());
    EXPECT_FALSE(AuthenticationManager::AccessToken().has_value());
    EXPECT_FALSE(AuthenticationManager::RefreshToken().has_value());
    EXPECT_FALSE(AuthenticationManager::IoTToken().has_value());
    EXPECT_EQ(AuthenticationManager::DeviceId(), 0);
    EXPECT_EQ(AuthenticationManager::PlayerName(), "");
    EXPECT_EQ(AuthenticationManager::DevicePassword(), secret);
    EXPECT_EQ(AuthenticationManager::UniqueDeviceGuid(), identity);
    EXPECT_FALSE(std::filesystem::exists(cacheFile));
    // Nothing but the offline presence went to the server: the new log-in waits for the player.
    EXPECT_EQ(backend->Captured().Requests().size(), 1u);
    AuthenticationManager::SetManuallyLoggedOut(false);
}

// The log-in's error box: "Retry" runs the log-in again from its start (outside the splash, which
// leaves that to the next scene).
TEST_F(AuthenticationManagerTest, RetryInTheErrorBoxStartsTheLogInAgain) {
    const std::string setting = Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting);
    ::setenv(setting.c_str(), "Pilot", 1);
    // The server refuses the first question of the log-in.
    backend->Faults().Answer("POST", "/api/accounts/authmode", 400, R"({"message":"refused"})", "application/json", 1);
    // The Loading scene starts the log-in as every menu scene does.
    Engine::SceneManager::LoadScene(Vexlings::Game::Utils::ToString(Vexlings::Game::Utils::Scene::Loading));
    auto* popups = Ostrel::PopupManager::Singleton();
    ASSERT_TRUE(RunUntil([&] { return popups->CurrentContent() != nullptr; }));
    popups->ButtonPressed(Ostrel::MessageBoxAction::Proceed);
    ASSERT_TRUE(RunUntil([] { return AuthenticationManager::IsLoggedIn(); }));
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->Name(), "Pilot");
    EXPECT_EQ(Requests("POST", "/api/accounts/authmode"), 2u);
    EXPECT_EQ(Requests("POST", "/api/accounts/register"), 1u);
}

// A token answer whose hub token names no device is refused whole: no token and no device id are
// stored, so the stored tokens and device always belong to one log-in.
TEST_F(AuthenticationManagerTest, AHubTokenThatNamesNoDeviceStoresNothing) {
    const std::string hubToken = "SharedAccessSignature sr=vexlings-hub&sig=c2lnbmF0dXJlLW9mLWEtaHViLXRva2Vu";
    const std::vector<std::uint8_t> bytes(hubToken.begin(), hubToken.end());
    const nlohmann::json answer = {{"access_token", "access-token-without-a-device-0001"},
                                   {"refresh_token", "refresh-token-without-a-device-0001"},
                                   {"iot_token", vx::Base64Encode(bytes)}};
    backend->Faults().Answer("POST", "/api/token", 200, answer.dump());
    EXPECT_FALSE(LogIn(backend->Account(0)));
    EXPECT_FALSE(AuthenticationManager::AccessToken().has_value());
    EXPECT_FALSE(AuthenticationManager::RefreshToken().has_value());
    EXPECT_FALSE(AuthenticationManager::IoTToken().has_value());
    EXPECT_EQ(AuthenticationManager::DeviceId(), 0);
    EXPECT_THROW(AuthenticationManager::SetIoTToken(hubToken), vx::FormatException);
    EXPECT_FALSE(AuthenticationManager::IoTToken().has_value());
    AuthenticationManager::SetIoTToken("SharedAccessSignature sr=hub%2fDevices%2f7042&sig=abc");
    EXPECT_EQ(AuthenticationManager::DeviceId(), 7042);
}

// A new version of the game is out: the question waits for the Loading scene, nobody counts as
// logged in until the player has answered, and "Not now" completes the log-in.
TEST_F(AuthenticationManagerTest, ANewVersionIsAnnouncedInTheLoadingSceneBeforeTheLogInCompletes) {
    {
        auto lock = backend->State().Lock();
        backend->State().LatestClientVersion = AuthenticationManager::RunningGameVersion() + 1;
    }
    int completions = 0;
    AuthenticationManager::Singleton()->AuthenticationCompleted.Add([&] { ++completions; });
    AuthenticationManager::Singleton()->StartLoginProcess();
    ASSERT_TRUE(RunUntil([] { return AuthenticationManager::LoggedInPlayer() != nullptr; }));
    RunUntil([] { return false; }, 10);
    auto* popups = Ostrel::PopupManager::Singleton();
    EXPECT_EQ(popups->CurrentContent(), nullptr) << "asked in the Loading scene only";
    EXPECT_FALSE(AuthenticationManager::IsLoggedIn());
    EXPECT_EQ(completions, 0);

    Engine::SceneManager::LoadScene(Vexlings::Game::Utils::ToString(Vexlings::Game::Utils::Scene::Loading));
    ASSERT_TRUE(RunUntil([&] { return popups->CurrentContent() != nullptr; }));
    const auto box = std::dynamic_pointer_cast<Ostrel::StandardContent>(popups->CurrentContent());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title, "New version available");
    EXPECT_EQ(box->ButtonLabels, (std::vector<std::string>{"Update", "Not now"}));
    EXPECT_EQ(box->Icon, Ostrel::MessageBoxIcon::NewClientVersionAvailable);
    EXPECT_FALSE(AuthenticationManager::IsLoggedIn());
    popups->ButtonPressed(Ostrel::MessageBoxAction::Cancel);
    ASSERT_TRUE(RunUntil([] { return AuthenticationManager::IsLoggedIn(); }));
    EXPECT_EQ(completions, 1);
}

} // namespace

namespace {

// While the authentication manager lives, a lobby whose first connection failed for good offers to
// connect again or to quit: "Retry" starts connecting to the message hub anew.
TEST_F(AuthenticationManagerTest, AFailedFirstLobbyConnectionOffersToConnectAgain) {
    using Vexlings::Game::ApiProxy::LobbyClient;
    AuthenticationManager::Singleton();
    ASSERT_TRUE(LobbyClient::IsCurrentlyInstanced()) << "the manager makes the lobby client as it wakes";
    Vexlings::Game::Utils::ExtensionMethods::SafeInvoke(LobbyClient::Singleton()->InitialConnectionFailed);
    auto* popups = Ostrel::PopupManager::Singleton();
    ASSERT_TRUE(RunUntil([&] { return popups->CurrentContent() != nullptr; }));
    const auto box = std::dynamic_pointer_cast<Ostrel::StandardContent>(popups->CurrentContent());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title, "Connection failed");
    EXPECT_EQ(box->Text, "Initial connection to game lobby has failed");
    EXPECT_EQ(box->ButtonLabels, (std::vector<std::string>{"Retry", "Quit"}));
    EXPECT_EQ(box->Icon, Ostrel::MessageBoxIcon::Error);
    ASSERT_EQ(LobbyClient::Singleton()->Hub(), nullptr) << "no connection was attempted yet";
    popups->ButtonPressed(Ostrel::MessageBoxAction::Proceed);
    EXPECT_TRUE(RunUntil([] { return LobbyClient::Singleton()->Hub() != nullptr; }));
    EXPECT_FALSE(Vexlings::Game::Utils::ExecutionFlow::IsApplicationShuttingDown());
}

// A level-up holds the reward show for its moment, 2.8 s of real time, and is announced once per
// level: the same level again holds nothing.
TEST_F(AuthenticationManagerTest, ALevelUpHoldsTheRewardShowForItsMoment) {
    using Vexlings::Game::Menu::RewardManager;
    std::vector<std::pair<int, int>> announced;
    const decltype(AuthenticationManager::LevelUp)::Handler listener(
        [&](std::int16_t previous, std::int16_t level) { announced.emplace_back(previous, level); });
    AuthenticationManager::LevelUp.Add(listener);
    const int before = RewardManager::PendingReceiversCount();
    const double start = Engine::Time::unscaledTimeAsDouble();
    AuthenticationManager::NotifyLevelUp(Vexlings::Models::Player::LevelToXp(7));
    AuthenticationManager::NotifyLevelUp(Vexlings::Models::Player::LevelToXp(7));
    EXPECT_EQ(RewardManager::PendingReceiversCount(), before + 1);
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{6, 7}}));
    ASSERT_TRUE(RunUntil([&] { return RewardManager::PendingReceiversCount() == before; }, 2000));
    EXPECT_GE(Engine::Time::unscaledTimeAsDouble() - start, 2.8 - 0.05);
    AuthenticationManager::LevelUp.Remove(listener);
    AuthenticationManager::NotifyLevelUp(Vexlings::Models::Player::LevelToXp(8));
    EXPECT_EQ(announced.size(), 1u) << "the test's listener is gone";
}

// The loaded profile's fortress ratings replace those the game data held, an earlier player's.
TEST_F(AuthenticationManagerTest, ALoadedProfileHandsItsFortressRatingsToTheGameData) {
    using Vexlings::Game::Data::GameData;
    constexpr std::int32_t kEarlierPlayersFortress = 987654;
    GameData::Singleton()->PurchasedFortressRatings[kEarlierPlayersFortress] = Vexlings::Models::FortressRatings{};
    ASSERT_TRUE(LogInAsTheGameDoes());
    const auto& held = GameData::Singleton()->PurchasedFortressRatings;
    const auto& loaded = AuthenticationManager::LoggedInPlayer()->FortressRatings;
    EXPECT_EQ(held.count(kEarlierPlayersFortress), 0u);
    EXPECT_EQ(held.size(), loaded.size());
    for (const auto& rating : loaded) EXPECT_EQ(held.count(rating.FortressId), 1u);
}

} // namespace

namespace {

// Each kind of reward changes the logged-in player as the server meant it to.
TEST_F(AuthenticationManagerTest, EachRewardChangesTheLoggedInPlayerByItsType) {
    using Vexlings::Models::Reward;
    using Vexlings::Models::RewardCause;
    using Vexlings::Models::RewardType;
    ASSERT_TRUE(LogInAsTheGameDoes());
    const auto player = AuthenticationManager::LoggedInPlayer();
    player->Balance = Vexlings::Models::Currency(vx::Decimal(100), std::nullopt);
    player->ExperiencePoints = 0;
    player->Keys = 1;
    player->AvailableCrates.reset();
    player->UnlockedWeaponsIds.clear();
    player->UnlockedBannersIds.clear();
    const int designSlots = player->TotalFortressDesignSlotsOwned;

    struct Row {
        const char* name;
        RewardType type;
        std::int32_t content;
        std::function<bool()> changed;
    };
    const std::vector<Row> rows = {
        {"coins", RewardType::Coins, 25, [&] { return player->Balance->Coins() == vx::Decimal(125); }},
        {"gems to an absent amount", RewardType::Gems, 5, [&] { return !player->Balance->Gems().has_value(); }},
        {"spent coins", RewardType::Coins, -20, [&] { return player->Balance->Coins() == vx::Decimal(105); }},
        {"keys", RewardType::Keys, 2, [&] { return player->Keys == 3; }},
        {"experience", RewardType::Experience, 40, [&] { return player->ExperiencePoints == 40; }},
        {"a crate", RewardType::Crate, static_cast<int>(Vexlings::Models::CrateType::Silver),
         [&] { return player->AvailableCrates && (*player->AvailableCrates)[Vexlings::Models::CrateType::Silver] == 1; }},
        {"a weapon", RewardType::UnlockedWeapon, 77, [&] { return player->UnlockedWeaponsIds == std::vector<std::int32_t>{77}; }},
        {"a banner", RewardType::UnlockedBanner, 12, [&] { return player->UnlockedBannersIds == std::vector<std::int32_t>{12}; }},
        {"a design slot", RewardType::UnlockedFortressDesignSlot, 0,
         [&] { return player->TotalFortressDesignSlotsOwned == designSlots + 1; }},
        {"purchase slots: the content plus the four of every player", RewardType::UnlockedFortressPurchaseSlots, 2,
         [&] { return player->TotalFortressPurchaseSlotsOwned == 6; }},
    };
    for (const Row& row : rows) {
        Reward reward(row.type, RewardCause::Purchase, row.content, std::nullopt, "");
        AuthenticationManager::ConsumeReward(&reward);
        EXPECT_TRUE(row.changed()) << row.name;
    }

    // Experience keeps what the player had before, for the bar that counts it in.
    Reward experience(RewardType::Experience, RewardCause::MatchWon, 10, std::nullopt, "");
    AuthenticationManager::ConsumeReward(&experience);
    EXPECT_EQ(std::any_cast<std::int32_t>(experience.AdditionalInfo), 40);
    // A payment is reported as spent once, however often the reward is handed over.
    Reward payment(RewardType::Gems, RewardCause::Purchase, -3, std::nullopt, "");
    AuthenticationManager::ConsumeReward(&payment);
    EXPECT_TRUE(payment.IsLoggedToAnalytics);
    EXPECT_THROW(AuthenticationManager::ConsumeReward(nullptr), vx::ArgumentNullException);
    Reward unknown(static_cast<RewardType>(200), RewardCause::Purchase, 1, std::nullopt, "");
    EXPECT_THROW(AuthenticationManager::ConsumeReward(&unknown), vx::NotImplementedException);
}

} // namespace

namespace {

// A purchase goes through the server, whose answer comes back as rewards: the item and the
// payment change the logged-in player as those rewards say.
TEST_F(AuthenticationManagerTest, APurchaseChangesThePlayerByTheRewardsTheServerAnswers) {
    ASSERT_TRUE(LogInAsTheGameDoes());
    const auto player = AuthenticationManager::LoggedInPlayer();
    {
        auto lock = backend->State().Lock();
        (*backend->State().PlayerOf(player->Id()))["Balance"]["Coins"] = 500;
    }
    player->Balance = Vexlings::Models::Currency(vx::Decimal(500), std::nullopt);
    player->UnlockedBlocksIds.clear();

    // Wooden Crate (block 102) costs 100 coins in the sample data.
    Vexlings::Models::Block block;
    block.SetId(102);
    std::size_t seen = 0;
    auto callbacks = std::make_shared<Callbacks<>>();
    AuthenticationManager::PurchaseItem(
        &block, Vexlings::Models::Currency(vx::Decimal(100), std::nullopt),
        [&seen](std::vector<Vexlings::Models::Reward>& rewards) {
            seen = rewards.size();
            throw vx::InvalidOperationException("a step that fails does not stop the purchase");
        },
        callbacks);
    ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
    EXPECT_FALSE(callbacks->HasFailed());
    EXPECT_EQ(seen, 2u);
    EXPECT_EQ(player->UnlockedBlocksIds, std::vector<std::int32_t>{102});
    EXPECT_EQ(player->Balance->Coins(), vx::Decimal(400));

    // The same again is refused: nothing of the player changes.
    auto refused = std::make_shared<Callbacks<>>();
    refused->AddFailureHandler([](std::string, std::exception_ptr) {});
    AuthenticationManager::PurchaseItem(&block, Vexlings::Models::Currency(vx::Decimal(100), std::nullopt), nullptr, refused);
    ASSERT_TRUE(RunUntil([&] { return refused->IsEnded(); }));
    EXPECT_TRUE(refused->HasFailed());
    EXPECT_EQ(player->Balance->Coins(), vx::Decimal(400));
    EXPECT_EQ(player->UnlockedBlocksIds, std::vector<std::int32_t>{102});
}

} // namespace

namespace {

// A replaced mission takes its predecessor's place and is announced; the same object again, or a
// mission the player does not have, changes nothing.
TEST_F(AuthenticationManagerTest, AReplacedMissionTakesThePlaceOfTheOldOne) {
    using Vexlings::Models::Mission;
    ASSERT_TRUE(LogInAsTheGameDoes());
    auto& missions = AuthenticationManager::LoggedInPlayer()->ActiveMissions;
    auto old = std::make_shared<Mission>();
    old->SetId(31);
    auto other = std::make_shared<Mission>();
    other->SetId(32);
    missions = {other, old};
    int announced = 0;
    const decltype(AuthenticationManager::ActiveMissionReplaced)::Handler listener(
        [&announced](std::shared_ptr<Mission>, std::shared_ptr<Mission>) { ++announced; });
    AuthenticationManager::ActiveMissionReplaced.Add(listener);

    auto replacement = std::make_shared<Mission>();
    replacement->SetId(31);
    AuthenticationManager::ReplaceActiveMission(old, replacement);
    EXPECT_EQ(missions[1], replacement);
    EXPECT_EQ(announced, 1);
    AuthenticationManager::ReplaceActiveMission(old, replacement);
    EXPECT_EQ(announced, 1) << "already in its place";
    auto stranger = std::make_shared<Mission>();
    stranger->SetId(99);
    AuthenticationManager::ReplaceActiveMission(stranger, replacement);
    EXPECT_EQ(missions[0], other);
    EXPECT_EQ(announced, 1);
    AuthenticationManager::ActiveMissionReplaced.Remove(listener);
}

} // namespace

namespace {

// Purchase slots owned count the four every player has: after a reward of 2 extra slots the next
// pack is bought as purchase 3, once the player agrees.
TEST_F(AuthenticationManagerTest, ASlotPurchaseIsAskedForAndNamedByTheSlotsOwned) {
    using Vexlings::Models::Reward;
    ASSERT_TRUE(LogInAsTheGameDoes());
    Reward slots(Vexlings::Models::RewardType::UnlockedFortressPurchaseSlots, Vexlings::Models::RewardCause::Purchase, 2,
                 std::nullopt, "");
    AuthenticationManager::ConsumeReward(&slots);
    ASSERT_EQ(AuthenticationManager::LoggedInPlayer()->TotalFortressPurchaseSlotsOwned, 6);

    auto* popups = Ostrel::PopupManager::Singleton();
    const auto ask = [&](Ostrel::MessageBoxAction answer) {
        auto callbacks = std::make_shared<Callbacks<>>();
        callbacks->AddFailureHandler([](std::string, std::exception_ptr) {});
        AuthenticationManager::UnlockNewSlots(callbacks, Vexlings::Models::Currency(std::nullopt, vx::Decimal(50)), nullptr);
        EXPECT_TRUE(RunUntil([&] { return popups->CurrentContent() != nullptr; }));
        const auto box = std::dynamic_pointer_cast<Ostrel::StandardContent>(popups->CurrentContent());
        EXPECT_NE(box, nullptr);
        if (box) {
            EXPECT_EQ(box->Title, "Unlock new slots");
            EXPECT_EQ(box->ButtonLabels, (std::vector<std::string>{"Yeah, unlock!", "Whoops, no"}));
        }
        popups->ButtonPressed(answer);
        return callbacks;
    };
    ask(Ostrel::MessageBoxAction::Cancel);
    game->RunFrames(5);
    EXPECT_EQ(Requests("POST", "/api/purchase/item"), 0u) << "a refusal buys nothing";

    const auto bought = ask(Ostrel::MessageBoxAction::Proceed);
    ASSERT_TRUE(RunUntil([&] { return bought->IsEnded(); }));
    const auto posted = backend->Captured().Requests("POST", "/api/purchase/item");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(posted[0].Body)["ItemId"], 3);

    // Short of the gems the price asks, the player is offered the gem shop, and nothing is asked.
    game->RunFrames(5);
    AuthenticationManager::LoggedInPlayer()->Balance->SetGems(vx::Decimal(10));
    AuthenticationManager::LoggedInPlayer()->ExperiencePoints = Vexlings::Models::Player::LevelToXp(5);
    AuthenticationManager::UnlockNewSlots(nullptr, Vexlings::Models::Currency(std::nullopt, vx::Decimal(50)), nullptr);
    EXPECT_TRUE(RunUntil([] { return Vexlings::Game::Menu::GemPurchasePanel::IsOpened(); }));
    const auto shown = std::dynamic_pointer_cast<Ostrel::StandardContent>(popups->CurrentContent());
    EXPECT_TRUE(shown == nullptr || shown->Title != "Unlock new slots");
    game->RunFrames(5);
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/purchase/item").size(), 1u);
}

} // namespace
