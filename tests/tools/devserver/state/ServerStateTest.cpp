// The server's seeded world: accounts with digests only, profiles from the sample players where the
// sample has them, and the signatures of the hub and the blob store.

#include "tools/devserver/state/ServerState.h"

#include "tests/support/data/SampleData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using Vexlings::DevServer::DevServerOptions;
using Vexlings::DevServer::ServerState;
namespace fs = std::filesystem;

// Gives each test its own data folder and options pointing at it. The tests build the ServerState
// themselves, so a test can still add or change files and have them seed the state.
class ServerStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() /
                 ("vx-serverstate-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left a folder under the same process id.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // PlayerFull.json is left out, so no player has a sample profile unless the test writes
        // one.
        for (const auto& file : fs::directory_iterator(Vexlings::Testing::SampleDataDirectory()))
            if (file.path().extension() == ".json" && file.path().filename() != "PlayerFull.json")
                fs::copy_file(file.path(), folder / file.path().filename());
        options.DataFolder = folder;
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    DevServerOptions options;
};

TEST_F(ServerStateTest, SampleProfilesSeedTheirPlayersAndAccountsDecideNameAndRole) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the state is built. Its keys are in lower camel case, and its name and role differ
    // from the account's on purpose.
    std::ofstream(folder / "PlayerFull.json")
        << R"([{"id":1002,"name":"Someone Else","balance":{"coins":12345},"unlockedRacesIds":[1,2],"roles":1}])";
    ServerState state(options);
    // Held to the end of the test, since the references below point into the state.
    auto lock = state.Lock();

    const auto& veteran = *state.PlayerOf(1002);
    EXPECT_EQ(veteran["Balance"]["Coins"], 12345);
    // The keys are renamed, not copied: "balance" becomes "Balance" and the old spelling is gone.
    EXPECT_FALSE(veteran.contains("balance"));
    EXPECT_EQ(veteran["UnlockedRacesIds"], nlohmann::json::array({1, 2}));
    EXPECT_EQ(veteran["Name"], "Veteran");
    EXPECT_EQ(veteran["Roles"], 0);
    // Player 1090 is not in the file written above, so this role comes from the account.
    EXPECT_EQ((*state.PlayerOf(1090))["Roles"], 1);
    // Without a sample profile a player starts as a new one: free items owned, a starting balance.
    const auto& newcomer = *state.PlayerOf(1001);
    EXPECT_EQ(newcomer["Balance"]["Coins"], 5000);
    EXPECT_FALSE(newcomer["UnlockedBlocksIds"].empty());
    EXPECT_EQ(newcomer["StaticDataVersionAvailable"], state.Static.Version());
}

TEST_F(ServerStateTest, SecretsAreKeptAsDigestsAndSignaturesHold) {
    ServerState state(options);
    auto lock = state.Lock();
    const auto* account = state.FindAccount("veteran");
    ASSERT_NE(account, nullptr);
    // The digest must not hold the password as readable text, not even as a part of it.
    EXPECT_EQ(account->Password.Digest.find(options.Accounts[1].Password), std::string::npos);
    EXPECT_TRUE(Vexlings::DevServer::VerifyPassword(options.Accounts[1].Password, account->Password));
    EXPECT_FALSE(Vexlings::DevServer::VerifyPassword("veteran-pass-1003", account->Password));

    // The hub checks below reuse this id: the token is issued for this device and checked against
    // its path.
    const int device = state.DeviceFor(1002, "256|a").Id;
    const auto tokens = state.IssueTokens(1002, device);
    const std::string access = tokens["access_token"];
    ASSERT_TRUE(state.SessionOfAccessToken(access).has_value());
    EXPECT_EQ(state.SessionOfAccessToken(access)->PlayerId, 1002);
    // A refresh token works once.
    EXPECT_TRUE(state.TakeRefreshToken(tokens["refresh_token"]).has_value());
    // The call above used the token up, so the same text now finds nothing.
    EXPECT_FALSE(state.TakeRefreshToken(tokens["refresh_token"]).has_value());

    const std::string hubToken = state.HubTokenFor(device);
    // The resource path is URL-encoded inside the token, and "&sig=" right after the id shows that
    // the id ends there.
    EXPECT_NE(hubToken.find("%2Fdevices%2F" + std::to_string(device) + "&sig="), std::string::npos) << hubToken;
    EXPECT_EQ(state.VerifyHubToken(hubToken, "localhost/devices/" + std::to_string(device)), device);
    // The token is genuine but names the neighbouring device, so a valid signature alone is not
    // enough.
    EXPECT_FALSE(state.VerifyHubToken(hubToken, "localhost/devices/" + std::to_string(device + 1)).has_value());
    std::string tampered = hubToken;
    // The replacement always differs from the last digit: 9 becomes 8, anything else becomes 9.
    tampered.back() = tampered.back() == '9' ? '8' : '9'; // the expiry no longer matches the signature
    EXPECT_FALSE(state.VerifyHubToken(tampered, "localhost/devices/" + std::to_string(device)).has_value());
    // Another server (another key) does not take it.
    ServerState other(options);
    auto otherLock = other.Lock();
    // The same player and device name are registered here too, so the refusal does not come from a
    // server that has no devices.
    other.DeviceFor(1002, "256|a");
    EXPECT_FALSE(other.VerifyHubToken(hubToken, "localhost/devices/" + std::to_string(device)).has_value());
}

} // namespace
