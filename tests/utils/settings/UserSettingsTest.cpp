/*
 * Runs the user settings against a headless game and a loopback HTTP backend, checking both the
 * local value and what is sent to the server. A test logs a player in, changes flags through
 * UserSettings, then lets frames and worker threads run until the POSTs have reached the backend.
 * The backend and its request list outlive the single test, so the fixture remembers how many
 * requests were there before and looks only at later ones. Error boxes are collected through a
 * GuiExtensions event, and the logged-in player is global state that has to be reset after each
 * test.
 */
#include "utils/settings/UserSettings.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "models/player/PlayerFull.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/servers/LoopbackHttpServer.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/settings/GlobalSettings.h"
#include "utils/settings/Settings.h"

#include "base/errors/Exception.h"
#include "engine/core/ThreadPool.h"
#include "engine/prefs/PreferenceStores.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Assets::Vexlings::Scripts::Utils::UserSettings;
using Vexlings::AccountSettings;
using Vexlings::DeviceSettings;
using Vexlings::GlobalSettings;
using Vexlings::Settings;
using Vexlings::Game::ApiProxy::ApiConfig;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::GUI::GuiExtensions;
using Vexlings::Models::PlayerFull;
using Vexlings::Testing::HeadlessGame;
using Vexlings::Testing::LoopbackHttpServer;

constexpr const char* kDevicePath = "/api/player/savedevicesettings";
constexpr const char* kAccountPath = "/api/player/saveaccountsettings";

// One loopback backend serves the whole suite; the API host is read once per engine run, so each
// test points it here before its run starts.
LoopbackHttpServer& Backend() {
    // Allocated once and never deleted, so the server keeps its address for every test and no
    // destructor runs at program exit.
    static LoopbackHttpServer* server = new LoopbackHttpServer();
    return *server;
}

class UserSettingsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Backend(); }

    // The order matters: data folder and API host are set in the environment before the game is
    // created, because its run picks them up. The answers and the request baseline follow, before
    // a test can send anything.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("vx-usersettings-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        ::setenv("VEXLINGS_DATA_DIR", dir.c_str(), 1);
        // Drops preferences held in memory from an earlier test, so that this one starts from its
        // own empty folder.
        Engine::Prefs::Store().Unload();
        ::setenv("VEXLINGS_API_HOST", Backend().BaseUrl().c_str(), 1);
        game = std::make_unique<HeadlessGame>();
        Answer(200);
        requestsBefore = Backend().Requests().size();
        // The handler captures the fixture, so it must not stay registered after the test;
        // TearDown clears the event first.
        GuiExtensions::ErrorMessageShown.Add([this](std::string text, bool useRiruva) {
            messageBoxes.push_back(text);
            EXPECT_FALSE(useRiruva);
        });
    }
    void TearDown() override {
        GuiExtensions::ErrorMessageShown.Clear();
        // The player is held outside the fixture and would otherwise still be logged in when the
        // next test starts.
        AuthenticationManager::SetLoggedInPlayer(nullptr);
        game.reset();
        ::unsetenv("VEXLINGS_DATA_DIR");
        ::unsetenv("VEXLINGS_API_HOST");
        std::filesystem::remove_all(dir);
    }

    // False when another suite of this program fixed the host to a backend of its own first: the
    // requests then go there, out of this suite's sight.
    static bool RequestsReachThisBackend() {
        return ApiConfig::Urls::SaveDeviceSettings().GetUrl() == Backend().BaseUrl() + kDevicePath;
    }

    // Gives both save endpoints the same status and an empty body. SetUp chooses 200; a test calls
    // this again to make the saves fail.
    static void Answer(int status) {
        for (const char* path : {kDevicePath, kAccountPath})
            Backend().On("POST", path, LoopbackHttpServer::Response{status, ""});
    }

    // Returns the same object that is registered as the logged-in player, so a test sees changes
    // made by UserSettings directly through the returned pointer.
    std::shared_ptr<PlayerFull> LogIn(DeviceSettings device, AccountSettings account = AccountSettings::NotSet) {
        auto player = std::make_shared<PlayerFull>();
        player->SetId(77);
        player->DeviceSettings = device;
        player->AccountSettings = account;
        AuthenticationManager::SetLoggedInPlayer(player);
        return player;
    }

    // The requests received since the test started, once every exchange under way has ended.
    std::vector<LoopbackHttpServer::Request> Posted(int frames = 10) {
        // Waiting and running frames alternate because an exchange needs both: workers finish
        // their part, then a frame handles the outcome and may queue more work.
        for (int i = 0; i < frames; ++i) {
            Engine::ThreadPool::Shared().WaitIdle();
            game->RunFrame();
        }
        Engine::ThreadPool::Shared().WaitIdle();
        auto all = Backend().Requests();
        // Skips the requests of earlier tests: with 5 received before and 6 now, just the last one
        // is returned.
        return {all.begin() + static_cast<std::ptrdiff_t>(requestsBefore), all.end()};
    }

    std::filesystem::path dir;
    std::unique_ptr<HeadlessGame> game;
    std::size_t requestsBefore = 0;
    std::vector<std::string> messageBoxes;
};

// No player is logged in here, so the volumes do not depend on an account. The three defaults
// differ from each other, which would reveal a mixed-up setting.
TEST_F(UserSettingsTest, VolumesDefaultAndPersistOnTheDevice) {
    EXPECT_EQ(UserSettings::BattlefieldSfxVolume(), -6.0f);
    EXPECT_EQ(UserSettings::BattlefieldBgmVolume(), -15.0f);
    EXPECT_EQ(UserSettings::BattlefieldVocalVolume(), -3.0f);
    UserSettings::SetBattlefieldSfxVolume(-1.5f);
    UserSettings::SetBattlefieldBgmVolume(-80.0f);
    UserSettings::SetBattlefieldVocalVolume(0.0f);
    EXPECT_EQ(UserSettings::BattlefieldSfxVolume(), -1.5f);
    EXPECT_EQ(UserSettings::BattlefieldBgmVolume(), -80.0f);
    EXPECT_EQ(UserSettings::BattlefieldVocalVolume(), 0.0f);
}

TEST_F(UserSettingsTest, DeviceFlagsChangeAndPostOnlyOnARealChange) {
    ASSERT_TRUE(RequestsReachThisBackend()) << "the API host must point at this suite's backend";
    struct Case {
        const char* name;
        DeviceSettings initial;
        DeviceSettings setting;
        bool isEnabled;
        DeviceSettings expected;
        // The expected request body, or nullopt when no request may be sent. The body is the whole
        // flag value after the change in decimal, not the flag that was changed.
        std::optional<std::string> posted;
    };
    const auto both = DeviceSettings::VocalMessages | DeviceSettings::FriendRequestNotifications;
    // VocalMessages is 1 and FriendRequestNotifications 2, so both make 3; disabling the first
    // leaves 3 & ~1 = 2, which is posted. DefaultSettings has every bit set and is posted as -1;
    // clearing it gives 0. The last three cases leave the value as it was (3 | 1 = 3, 0 with a bit
    // cleared = 0, 3 & ~0 = 3), so nothing is sent.
    const std::vector<Case> cases = {
        {"enable", DeviceSettings::NotSet, DeviceSettings::VocalMessages, true, DeviceSettings::VocalMessages, "1"},
        {"disable one of two", both, DeviceSettings::VocalMessages, false, DeviceSettings::FriendRequestNotifications,
         "2"},
        {"clear every flag", DeviceSettings::DefaultSettings, DeviceSettings::DefaultSettings, false,
         DeviceSettings::NotSet, "0"},
        // Turning a group off clears it also when only part of it was on.
        {"clear a partly set group", both, DeviceSettings::DefaultSettings, false, DeviceSettings::NotSet, "0"},
        {"enable a partly set group", DeviceSettings::VocalMessages, both, true, both, "3"},
        {"set every flag", DeviceSettings::NotSet, DeviceSettings::DefaultSettings, true,
         DeviceSettings::DefaultSettings, "-1"},
        {"already set", both, DeviceSettings::VocalMessages, true, both, std::nullopt},
        {"already clear", DeviceSettings::NotSet, DeviceSettings::RankedSeasonNotifications, false,
         DeviceSettings::NotSet, std::nullopt},
        {"NotSet", both, DeviceSettings::NotSet, false, both, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto player = LogIn(c.initial);
        // Moves the baseline for each case; otherwise the posts of earlier cases would be counted
        // again.
        requestsBefore = Backend().Requests().size();
        UserSettings::Set(c.setting, c.isEnabled);
        EXPECT_EQ(player->DeviceSettings, c.expected); // at once, before the server answers
        const auto posted = Posted();
        if (c.posted) {
            ASSERT_EQ(posted.size(), 1u);
            EXPECT_EQ(posted[0].Path, kDevicePath);
            EXPECT_EQ(posted[0].Body, *c.posted);
        } else {
            EXPECT_TRUE(posted.empty());
        }
        // While logged in, NotSet reads as true whatever the flags are, which is why the next
        // check makes an exception for it.
        EXPECT_TRUE(UserSettings::Get(DeviceSettings::NotSet));
        EXPECT_EQ(UserSettings::Get(c.setting), c.isEnabled || c.setting == DeviceSettings::NotSet);
    }
    EXPECT_TRUE(messageBoxes.empty());

    // The profile's vocal-message switch goes the same way.
    const auto player = LogIn(DeviceSettings::NotSet);
    requestsBefore = Backend().Requests().size();
    player->SetAreVocalMessagesEnabled(true);
    EXPECT_TRUE(player->AreVocalMessagesEnabled());
    const auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Body, "1");
}

// Without a player even NotSet reads false, unlike in the logged-in case, and setting flags is
// silently skipped.
TEST_F(UserSettingsTest, LoggedOutDeviceFlagsReadFalseAndSendNothing) {
    EXPECT_FALSE(UserSettings::Get(DeviceSettings::VocalMessages));
    EXPECT_FALSE(UserSettings::Get(DeviceSettings::NotSet));
    UserSettings::Set(DeviceSettings::VocalMessages, true);
    UserSettings::Set(DeviceSettings::DefaultSettings, false);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(UserSettingsTest, AccountFlagsChangeAndPostOnlyOnARealChange) {
    ASSERT_TRUE(RequestsReachThisBackend()) << "the API host must point at this suite's backend";
    const auto player = LogIn(DeviceSettings::NotSet);
    UserSettings::Set(AccountSettings::DefaultSettings, true); // the value of NotSet
    UserSettings::Set(AccountSettings::NotDiscoverableByName, false);
    EXPECT_TRUE(Posted().empty());

    UserSettings::Set(AccountSettings::NotDiscoverableByName, true);
    EXPECT_EQ(player->AccountSettings, AccountSettings::NotDiscoverableByName);
    EXPECT_TRUE(UserSettings::Get(AccountSettings::NotDiscoverableByName));
    // Repeats the change before any frame has run: the flag is already set locally, so one request
    // must come out of the two calls.
    UserSettings::Set(AccountSettings::NotDiscoverableByName, true);
    const auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Path, kAccountPath);
    EXPECT_EQ(posted[0].Body, "1");
    EXPECT_FALSE(game->Log().Contains("while not logged in"));
}

// Setting a flag reads the current value first, and each of the two steps logs its own message
// when nobody is logged in.
TEST_F(UserSettingsTest, LoggedOutAccountFlagsLogAndChangeNothing) {
    UserSettings::Set(AccountSettings::NotDiscoverableByName, true);
    EXPECT_EQ(game->Log().Count("Accessing AccountSettings while not logged in"), 1);
    EXPECT_EQ(game->Log().Count("Trying to set AccountSettings while not logged in"), 1);

    game->Log().Clear();
    // Logged out, the flag already counts as clear, so the call ends after the read and the second
    // message does not appear.
    UserSettings::Set(AccountSettings::NotDiscoverableByName, false);
    EXPECT_EQ(game->Log().Count("Accessing AccountSettings while not logged in"), 1);
    EXPECT_EQ(game->Log().Count("Trying to set AccountSettings while not logged in"), 0);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(UserSettingsTest, FailedSaveKeepsTheChangeAndShowsTheMessageBox) {
    ASSERT_TRUE(RequestsReachThisBackend()) << "the API host must point at this suite's backend";
    // Replaces the 200 answers registered by SetUp.
    Answer(500);
    const auto player = LogIn(DeviceSettings::NotSet);
    UserSettings::Set(DeviceSettings::GameInvitationNotifications, true);
    ASSERT_TRUE(game->RunUntil(
        [&] {
            // Lets the workers finish before looking, so the outcome does not depend on how fast
            // the exchange runs compared with the frames.
            Engine::ThreadPool::Shared().WaitIdle();
            return !messageBoxes.empty();
        },
        60));
    EXPECT_EQ(messageBoxes, std::vector<std::string>{UserSettings::SAVE_FAILED_MESSAGE});
    EXPECT_EQ(std::string(UserSettings::SAVE_FAILED_MESSAGE),
              "Unable to save your updated preferences to game servers.<small>Please check your connection and try "
              "again later.</small>");
    // The local value is not rolled back when the server refuses the save.
    EXPECT_EQ(player->DeviceSettings, DeviceSettings::GameInvitationNotifications);
    EXPECT_TRUE(game->Log().Contains("500 while calling POST"));

    UserSettings::Set(AccountSettings::NotDiscoverableByName, true);
    ASSERT_TRUE(game->RunUntil(
        [&] {
            Engine::ThreadPool::Shared().WaitIdle();
            return messageBoxes.size() == 2;
        },
        60));
    EXPECT_EQ(messageBoxes[1], UserSettings::SAVE_FAILED_MESSAGE);
    EXPECT_EQ(player->AccountSettings, AccountSettings::NotDiscoverableByName);
    // Called for the frames it runs, not for its result: a late extra box would have time to show
    // up before the count.
    Posted();
    EXPECT_EQ(messageBoxes.size(), 2u); // no second box from the client's own retry presentation
}

TEST_F(UserSettingsTest, GlobalSettingsOnlyWhileLoggedIn) {
    // A try block instead of EXPECT_THROW, because the message text is checked too.
    try {
        Settings::Global();
        ADD_FAILURE() << "no error while logged out";
    } catch (const vx::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot access to Global Shared Settings when not logged in");
    }
    const auto player = LogIn(DeviceSettings::NotSet);
    player->GlobalSettings = std::make_shared<GlobalSettings>();
    // Compares pointers: the very object held by the player is handed out, not a copy.
    EXPECT_EQ(Settings::Global(), player->GlobalSettings);
    // The player object and its settings still exist here; being logged out is enough to make the
    // access throw.
    AuthenticationManager::SetLoggedInPlayer(nullptr);
    EXPECT_THROW(Settings::Global(), vx::InvalidOperationException);
}

} // namespace
