// The development backend's message hub as a device meets it: SASL ANONYMOUS over AMQPS, the
// put-token exchange on "$cbs", the device-bound link, frames posted by the other device through
// the REST endpoint "binarymessage", settlement recorded, refusals, and link drops.

#include "tools/devserver/hub/MessageHub.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParametersWithData.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"
#include "tests/support/servers/HubTestClient.h"
#include "utils/extensions/RestExtensions.h"

#include "base/codec/Base64.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Vexlings::DevServer::DeliveryOutcome;
using Vexlings::Game::ApiProxy::ApiConfig;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::RequestParametersWithData;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Testing::HubTestClient;
namespace ExtensionMethods = Vexlings::Game::Utils::ExtensionMethods;

// A shot input: type 10, the input prefix (match, turn, action, no next player, not a bot, sync
// check 0), then animal, angle and power.
std::vector<std::uint8_t> ShootFrame(int matchId, std::int16_t turn, std::int16_t angle, std::uint8_t power) {
    // The finished frame is 28 bytes: 1 for the type, 4 + 2 + 4 + 4 + 1 + 8 for the prefix and 1 +
    // 2 + 1 for the shot. The fields carry no lengths or tags, so their order and widths are the
    // format.
    std::vector<std::uint8_t> frame = {10};
    // Writes the lowest byte first. An angle of -45 becomes 0xFFD3 as 16 bits and goes out as D3
    // FF.
    const auto put = [&](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) frame.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    put(static_cast<std::uint32_t>(matchId), 4);
    put(static_cast<std::uint16_t>(turn), 2);
    put(0, 4);
    // Four bytes of FF are -1 when read back as a signed 32-bit number.
    put(0xFFFFFFFFu, 4);
    put(0, 1);
    put(0, 8);
    put(1, 1);
    put(static_cast<std::uint16_t>(angle), 2);
    put(power, 1);
    return frame;
}

// Plays both ends of a match: the game's own client posts frames over REST as account 0, while a
// HubTestClient stands in for the device of account 1 and receives them from the hub.
class MessageHubTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, so that whatever it starts already sees the flag;
        // LogInElsewhere verifies a server certificate and needs TLS.
        useTls = true;
        BackendTest::SetUp();
    }

    struct DeviceLogin {
        int DeviceId = 0;
        std::string HubToken;
    };
    // A log-in of another device, made with a plain HTTPS client that verifies the server.
    DeviceLogin LogInElsewhere(const Vexlings::DevServer::SeedAccount& account) {
        httplib::Client client(backend->BaseUrl());
        client.set_ca_cert_path(backend->AuthorityFile().c_str());
        client.enable_server_certificate_verification(true);
        // The values are joined as they stand, without percent-encoding, so the seed accounts and
        // the secret must hold no '&', '+' or '%'.
        const std::string form = "username=" + account.UserName + "&password=" + account.Password +
                                 "&grant_type=password&client_id=256&client_secret=" +
                                 backend->Server().Options().ClientSecret;
        const auto answer = client.Post("/api/token", {{"X-Device-Guid", "256|other-device"}}, form,
                                        "application/x-www-form-urlencoded");
        EXPECT_TRUE(answer && answer->status == 200);
        // ASSERT macros cannot be used in a function that returns a value, so a failed log-in is
        // recorded by the EXPECT above and handed back as device 0 with an empty token. The
        // calling test carries on.
        if (!answer || answer->status != 200) return {};
        const auto tokens = nlohmann::json::parse(answer->body);
        // The answer carries the hub token in Base64; the put-token exchange takes the decoded
        // text, which is also where a test finds "&sig=".
        const auto decoded = vx::Base64Decode(tokens["iot_token"].get<std::string>());
        DeviceLogin login;
        login.HubToken.assign(decoded.begin(), decoded.end());
        auto lock = backend->State().Lock();
        // Takes the first device listed for the player, which is the one just logged in as long as
        // the account has not logged in from another device earlier in the test.
        login.DeviceId = backend->State().DevicesOf(account.PlayerId).front();
        return login;
    }

    HubTestClient::Settings HubSettings() { return {backend->HubPort(), backend->AuthorityFile(), "localhost"}; }
    std::string Audience(int deviceId) { return "localhost/devices/" + std::to_string(deviceId); }
    std::string TokenType() { return backend->Server().Options().HubTokenType; }

    // The game's own client posts a frame as the logged-in player.
    void PostFrame(const std::vector<std::uint8_t>& frame) {
        auto parameters = std::make_shared<RequestParametersWithData>(ApiConfig::Urls::DirectBinaryMessagesSending(), frame);
        parameters->ContentType = "application/octet-stream";
        auto callbacks = std::make_shared<Callbacks<>>();
        std::exception_ptr failure;
        callbacks->AddFailureHandler([&](std::string, std::exception_ptr e) { failure = e; });
        ExtensionMethods::CallAsync(parameters, callbacks);
        // A failed ASSERT leaves PostFrame but not the test that called it. Waiting for the end
        // also keeps the locals captured by reference alive until the handlers have run.
        ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
        // The message after << is evaluated only when the assertion fails, so ExceptionMessage is
        // not called with a null exception.
        ASSERT_EQ(failure, nullptr) << vx::ExceptionMessage(failure);
    }

    // Polls for about two seconds (200 rounds of 10 ms), because the hub records a settlement some
    // time after the device sends it. The index counts captured deliveries from 0, and one not
    // captured yet counts as not settled.
    bool WaitForOutcome(std::size_t delivery, DeliveryOutcome outcome) {
        for (int i = 0; i < 200; ++i) {
            const auto deliveries = backend->Captured().Deliveries();
            if (deliveries.size() > delivery && deliveries[delivery].Outcome == outcome) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(MessageHubTest, DeviceReceivesTheFrameTheOtherDevicePosted) {
    const DeviceLogin rival = LogInElsewhere(backend->Account(1));
    HubTestClient device(HubSettings());
    const auto answer = device.PutToken(rival.HubToken, Audience(rival.DeviceId), TokenType());
    EXPECT_EQ(answer.StatusCode, 200);
    EXPECT_EQ(answer.Description, "OK");
    ASSERT_TRUE(device.OpenDeviceLink(rival.DeviceId));

    // The other player, on the game's client, shoots in the match they both play.
    ASSERT_TRUE(LogIn(backend->Account(0)));
    const auto frame = ShootFrame(backend->Server().Options().SeedMatchId, 3, -45, 200);
    PostFrame(frame);

    const auto received = device.Receive();
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->Body, std::string(frame.begin(), frame.end()));
    EXPECT_EQ(received->Properties.at("messageType"), "binarymessage");
    EXPECT_FALSE(received->MessageId.empty());
    device.Accept();
    ASSERT_TRUE(WaitForOutcome(0, DeliveryOutcome::Accepted));
    const auto deliveries = backend->Captured().Deliveries();
    // A single delivery, addressed to the rival, is what shows that the sender's device was sent
    // nothing. The short receive below shows that the rival gets no second copy after accepting.
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].DeviceId, rival.DeviceId);
    EXPECT_EQ(deliveries[0].MessageId, received->MessageId);
    EXPECT_TRUE(deliveries[0].Sent);
    // The sender's own device gets nothing back.
    EXPECT_FALSE(device.Receive(std::chrono::milliseconds(100)).has_value());
    const auto putTokens = backend->Captured().PutTokens();
    ASSERT_EQ(putTokens.size(), 1u);
    EXPECT_EQ(putTokens[0].DeviceId, rival.DeviceId);
}

TEST_F(MessageHubTest, TokensThatDoNotHoldAreRefusedAndOpenNoLink) {
    const DeviceLogin rival = LogInElsewhere(backend->Account(1));
    const DeviceLogin tester = LogInElsewhere(backend->Account(0));
    std::string forged = rival.HubToken;
    // "&sig=" is five characters long, so + 6 is the second character of the signature, and the
    // XOR flips its lowest bit. The token must contain "&sig=": otherwise npos + 6 wraps round to
    // 5 and another part is changed.
    forged[forged.find("&sig=") + 6] ^= 1;
    struct Case {
        const char* Name;
        std::string Token;
        std::string Audience;
        std::string Type;
        int ScriptedRefusal; // 0: none
        int ExpectedStatus;
    };
    // Each row departs in one point from an exchange that would succeed for the rival's device. In
    // the last row token, audience and type all hold, so the 403 can come only from the script.
    const Case cases[] = {
        {"forged signature", forged, Audience(rival.DeviceId), TokenType(), 0, 401},
        {"another device's token", tester.HubToken, Audience(rival.DeviceId), TokenType(), 0, 401},
        {"no token", "", Audience(rival.DeviceId), TokenType(), 0, 401},
        {"unknown token type", rival.HubToken, Audience(rival.DeviceId), "other:token", 0, 400},
        {"scripted refusal", rival.HubToken, Audience(rival.DeviceId), TokenType(), 403, 403},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The scripted refusal has to be used up by this one exchange, since the put-token after
        // the loop expects 200.
        if (c.ScriptedRefusal != 0) backend->Faults().RefusePutToken(c.ScriptedRefusal, "Forbidden");
        // A new connection for each case, so that no case inherits what an earlier one was
        // granted.
        HubTestClient device(HubSettings());
        EXPECT_EQ(device.PutToken(c.Token, c.Audience, c.Type).StatusCode, c.ExpectedStatus);
        EXPECT_FALSE(device.OpenDeviceLink(rival.DeviceId));
    }
    // A connection authorised for one device opens no other device's link.
    HubTestClient device(HubSettings());
    ASSERT_EQ(device.PutToken(tester.HubToken, Audience(tester.DeviceId), TokenType()).StatusCode, 200);
    // Tried before the tester's own link, so the next line also shows that a refused link leaves
    // the connection usable.
    EXPECT_FALSE(device.OpenDeviceLink(rival.DeviceId));
    EXPECT_TRUE(device.OpenDeviceLink(tester.DeviceId));
}

TEST_F(MessageHubTest, FramesWaitForTheDeviceAndALostLinkGetsThemAgain) {
    // The rival logs in before the frame is posted, so its device is already known to the backend,
    // though it has no link to the hub yet.
    const DeviceLogin rival = LogInElsewhere(backend->Account(1));
    ASSERT_TRUE(LogIn(backend->Account(0)));
    const int match = backend->Server().Options().SeedMatchId;
    // Posted while the device is away: the frame waits for its link.
    PostFrame(ShootFrame(match, 1, 30, 150));
    ASSERT_EQ(backend->Captured().Deliveries().size(), 1u);
    EXPECT_FALSE(backend->Captured().Deliveries()[0].Sent);

    // Kept outside the block, because the first client is destroyed at its end and the id is
    // compared after reconnecting.
    std::string firstId;
    {
        HubTestClient device(HubSettings());
        ASSERT_EQ(device.PutToken(rival.HubToken, Audience(rival.DeviceId), TokenType()).StatusCode, 200);
        ASSERT_TRUE(device.OpenDeviceLink(rival.DeviceId));
        const auto received = device.Receive();
        ASSERT_TRUE(received.has_value());
        firstId = received->MessageId;
        // Not settled: the hub drops the link before the device answers.
        backend->Hub().DropDeviceLink(rival.DeviceId);
        // The drop reaches the client with a delay, so this waits up to about two seconds for it
        // to notice.
        for (int i = 0; i < 200 && !device.IsClosed(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(device.IsClosed());
    }

    HubTestClient again(HubSettings());
    ASSERT_EQ(again.PutToken(rival.HubToken, Audience(rival.DeviceId), TokenType()).StatusCode, 200);
    ASSERT_TRUE(again.OpenDeviceLink(rival.DeviceId));
    const auto resent = again.Receive();
    ASSERT_TRUE(resent.has_value());
    // The same id shows that the unsettled delivery itself was sent again, not a new copy of the
    // frame.
    EXPECT_EQ(resent->MessageId, firstId);
    again.Reject();
    // Still index 0: sending again adds no entry, so the frame posted next is index 1.
    ASSERT_TRUE(WaitForOutcome(0, DeliveryOutcome::Rejected));

    // A rejected frame is not sent again; the next one is.
    PostFrame(ShootFrame(match, 2, 10, 255));
    const auto next = again.Receive();
    ASSERT_TRUE(next.has_value());
    // Had the rejected frame been queued again, it could have arrived here first, under the old
    // id.
    EXPECT_NE(next->MessageId, firstId);
    again.Accept();
    EXPECT_TRUE(WaitForOutcome(1, DeliveryOutcome::Accepted));
}

} // namespace
