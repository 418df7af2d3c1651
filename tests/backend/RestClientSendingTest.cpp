// Sending against the development backend and its fault scripts: network failures (dropped
// connections, held answers) are retried without limit, with the time-outs 10, 20, 30 s and
// back-offs drawn in slots of 0.75 s on the engine clock; a host's failed requests probe it one at a
// time; the connection signal goes once each way; a non-repeatable call keeps its request GUID on
// every attempt; a token request holds the other requests back without counting as a problem.

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/BlobCategory.h"
#include "backend/CloudStorageConfig.h"
#include "backend/RequestParameters.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"
#include "tools/devserver/blob/BlobStore.h"
#include "utils/extensions/RestExtensions.h"

#include "base/text/Format.h"
#include "base/text/Parse.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/platform/BuildSettings.h"
#include "engine/render/Texture2D.h"
#include "models/player/PlayerFull.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::ApiConfig;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::BlobCategory;
using Vexlings::Game::ApiProxy::ErrorHandlingAction;
using Vexlings::Game::ApiProxy::RequestParameters;
using Vexlings::Game::ApiProxy::RequestParametersWithData;
using Vexlings::Game::ApiProxy::RestClient;
using Vexlings::Game::Battlefield::GUI::Callbacks;
namespace ExtensionMethods = Vexlings::Game::Utils::ExtensionMethods;

const std::string kRouteTables = Engine::BuildSettings::EnvironmentVariableName("NetworkRouteTables");
const std::string kStorageHost = Engine::BuildSettings::EnvironmentVariableName("StorageHost");
const std::string kProblemFreeHosts = Engine::BuildSettings::EnvironmentVariableName("HostsNotToBeConsideredProblematic");

struct Retry {
    double Delay;
    int Trials;
    int Timeout;
};

class RestClientSendingTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        Engine::Random::InitState(20240);
        RestClient::Singleton()->ConnectionStatusChanged.Add([this](bool connected) { signals.push_back(connected); });
    }
    void TearDown() override {
        ::unsetenv(kRouteTables.c_str());
        ::unsetenv(kStorageHost.c_str());
        ::unsetenv(kProblemFreeHosts.c_str());
        BackendTest::TearDown();
    }

    // The calls of the test, each with a handler that records how it ended.
    struct Call {
        std::shared_ptr<Callbacks<>> callbacks = std::make_shared<Callbacks<>>();
        std::exception_ptr failure;
    };
    std::shared_ptr<Call> Send(std::shared_ptr<RequestParameters> parameters) {
        auto call = std::make_shared<Call>();
        std::weak_ptr<Call> weak = call;
        call->callbacks->AddFailureHandler([weak](std::string, std::exception_ptr e) {
            if (auto held = weak.lock()) held->failure = e;
        });
        ExtensionMethods::CallAsync(std::move(parameters), call->callbacks);
        return call;
    }

    // The retries the log told of, in order.
    std::vector<Retry> Retries() const {
        static const std::regex line(
            R"(Unable to properly send a request to API\. Retrying in ([0-9.]+) seconds, (\d+) trial\(s\) performed, (\d+)s timeout\.)");
        std::vector<Retry> retries;
        for (const auto& message : game->Log().Messages()) {
            std::smatch match;
            if (std::regex_search(message, match, line))
                retries.push_back({std::stod(match[1]), std::stoi(match[2]), std::stoi(match[3])});
        }
        return retries;
    }

    static bool IsSlotCount(double delay, int failures) {
        const double slots = delay / RestClient::EXPONENTIAL_BACKOFF_SLOT_TIME;
        const int limit = std::min(1 << std::min(failures, 10), RestClient::EXPONENTIAL_BACKOFF_MAX_SLOTS_TO_WAIT);
        return std::abs(slots - std::round(slots)) < 1e-9 && slots >= 0 && slots < limit;
    }

    std::vector<bool> signals;
};

// Three dropped connections, then the answer: the same request goes out four times with its request
// GUID, each retry after a delay of whole slots below the bound of its count, and the time-out of
// the failed attempt grows from 10 to 20 to 30 s; the caller hears of the success only; the API
// counts as unreachable from the first failure to the answer, and the signal goes once each way.
TEST_F(RestClientSendingTest, DroppedConnectionsAreSentAgainUntilTheAnswerComes) {
    // A player who plays no match may search for one.
    ASSERT_TRUE(LogIn(backend->Account(2)));
    backend->Faults().Drop("POST", "/api/matchmaking/start", 3);
    auto client = RestClient::Singleton();
    std::vector<bool> problems;
    auto call = Send(std::make_shared<RequestParametersWithData>(ApiConfig::Urls::MatchmakingStart(), 1));
    ASSERT_TRUE(RunUntil([&] {
        problems.push_back(client->IsCurrentlyExperiencingConnectionProblems());
        return call->callbacks->IsEnded();
    }));

    EXPECT_EQ(call->failure, nullptr);
    const auto requests = backend->Captured().Requests("POST", "/api/matchmaking/start");
    ASSERT_EQ(requests.size(), 4u);
    const std::string guid = requests[0].Header("unique-request-guid");
    EXPECT_FALSE(guid.empty());
    for (const auto& request : requests) EXPECT_EQ(request.Header("unique-request-guid"), guid);
    EXPECT_EQ(requests.back().Status, 200);

    const std::vector<Retry> retries = Retries();
    ASSERT_EQ(retries.size(), 3u);
    const int timeouts[] = {10, 20, 30};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(retries[i].Trials, i + 1);
        EXPECT_EQ(retries[i].Timeout, timeouts[i]);
        EXPECT_TRUE(IsSlotCount(retries[i].Delay, i + 1)) << retries[i].Delay;
    }
    EXPECT_TRUE(std::find(problems.begin(), problems.end(), true) != problems.end());
    EXPECT_FALSE(client->IsCurrentlyExperiencingConnectionProblems());
    EXPECT_FALSE(client->HasConnectionProblems());
    EXPECT_EQ(signals, (std::vector<bool>{false, true}));
    EXPECT_TRUE(shownErrors.empty());

    // The back-off is the engine's seeded draw: the same seed, the same delays.
    Engine::Random::InitState(20240);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(RestClient::CalculateRandomExponentialBackoff(i + 1), retries[i].Delay);
    // From the sixth failure on a delay is at most 59 slots.
    for (int i = 0; i < 200; ++i) EXPECT_LE(RestClient::CalculateRandomExponentialBackoff(12), 59 * 0.75);
}

// A held answer is a network failure once the attempt's time-out has passed on the engine clock;
// an error answer after it counts as an answer and ends the problems like a success.
TEST_F(RestClientSendingTest, AnAttemptWithoutAnswerEndsAtItsTimeOutAndAnErrorAnswerEndsTheProblems) {
    ASSERT_TRUE(LogIn(backend->Account(1)));
    backend->Faults().Stall("POST", "/api/player/timezone", 1);
    backend->Faults().Answer("POST", "/api/player/timezone", 500, "boom", "text/plain", 1);
    auto call = Send(std::make_shared<RequestParametersWithData>(ApiConfig::Urls::Timezone(), 60));
    game->RunFrame();
    for (int i = 0; i < 1000 && backend->Faults().StalledCount() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(backend->Faults().StalledCount(), 1);
    // The held request's worker is not waited for: these frames pass the engine clock alone.
    const int framesOfTimeout = static_cast<int>(10.0 / game->Driver().frameDuration());
    game->RunFrames(framesOfTimeout - 3);
    EXPECT_FALSE(call->callbacks->IsEnded());
    EXPECT_TRUE(Retries().empty());
    game->RunFrames(10);
    backend->Faults().ReleaseStalls();
    ASSERT_TRUE(RunUntil([&] { return call->callbacks->IsEnded(); }));

    const std::vector<Retry> retries = Retries();
    ASSERT_EQ(retries.size(), 1u);
    EXPECT_EQ(retries[0].Timeout, 10);
    ASSERT_NE(call->failure, nullptr);
    EXPECT_NE(vx::ExceptionMessage(call->failure).find("500: boom"), std::string::npos);
    EXPECT_EQ(signals, (std::vector<bool>{false, true}));
    EXPECT_FALSE(RestClient::Singleton()->HasConnectionProblems());
}

// Two requests to the host fail together: both join its list in that order; only the first probes
// again, the second waits for it even when its own back-off is over, and probes once it has its answer.
TEST_F(RestClientSendingTest, AfterAFailureOnlyTheOldestFailedRequestProbesItsHost) {
    ASSERT_TRUE(LogIn(backend->Account(1)));
    backend->Faults().Drop("POST", "/api/player/savedevicesettings", 2);
    auto first = Send(std::make_shared<RequestParametersWithData>(ApiConfig::Urls::SaveDeviceSettings(), 1));
    auto second = Send(std::make_shared<RequestParametersWithData>(ApiConfig::Urls::SaveDeviceSettings(), 2));
    ASSERT_TRUE(RunUntil([&] { return first->callbacks->IsEnded() && second->callbacks->IsEnded(); }));

    EXPECT_EQ(first->failure, nullptr);
    EXPECT_EQ(second->failure, nullptr);
    const auto requests = backend->Captured().Requests("POST", "/api/player/savedevicesettings");
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].Fault, "drop");
    EXPECT_EQ(requests[1].Fault, "drop");
    // The first request's retry went out before the second's.
    EXPECT_EQ(requests[2].Body, "1");
    EXPECT_EQ(requests[3].Body, "2");
    const std::string url = ApiConfig::Urls::SaveDeviceSettings().GetUrl();
    EXPECT_TRUE(game->Log().Contains("] Connection problems: waiting for previous requests to complete (" + url + ")"));
    EXPECT_EQ(signals, (std::vector<bool>{false, true}));
}

// Without a network a request waits without any attempt and joins no list; a host of this machine
// needs no network; once the network is back the request goes out.
TEST_F(RestClientSendingTest, WithoutANetworkRequestsWaitExceptToThisMachine) {
    ASSERT_TRUE(LogIn(backend->Account(1)));
    const std::string noRoute = (dir / "no-route").string();
    const std::string route = (dir / "route").string();
    std::ofstream(noRoute) << "Iface\tDestination\tGateway\tFlags\n";
    std::ofstream(route) << "Iface\tDestination\tGateway\tFlags\neth0\t00000000\t010200C0\t0003\n";
    ::setenv(kRouteTables.c_str(), noRoute.c_str(), 1);

    // 0.0.0.0 is no loopback host: nothing listens there on this port, and nothing is sent at all.
    auto away = std::make_shared<RequestParameters>(ApiConfig::Urls::OnlineFriends());
    away->Url = "https://0.0.0.0:9/api/player/onlinefriends";
    auto waiting = Send(away);
    auto local = Send(std::make_shared<RequestParameters>(ApiConfig::Urls::MatchGetRecent()));
    ASSERT_TRUE(RunUntil([&] { return local->callbacks->IsEnded(); }));
    game->RunFrames(30);
    EXPECT_FALSE(waiting->callbacks->IsEnded());
    EXPECT_TRUE(Retries().empty());
    EXPECT_FALSE(RestClient::Singleton()->HasConnectionProblems());
    EXPECT_TRUE(game->Log().Contains("REST GET https://0.0.0.0:9/api/player/onlinefriends] Connection problems: waiting for "
                                     "previous requests to complete ()"));

    ::setenv(kRouteTables.c_str(), route.c_str(), 1);
    ASSERT_TRUE(RunUntil([&] { return !Retries().empty(); }));
    EXPECT_TRUE(RestClient::Singleton()->HasConnectionProblems());
    EXPECT_EQ(signals, (std::vector<bool>{false}));
    EXPECT_FALSE(waiting->callbacks->IsEnded()) << "a request without its host is never a failure";
}

// The blob store's host is one whose failures never make the game's API count as unreachable: a
// failed download holds back the other downloads from it, but the game stays connected.
TEST_F(RestClientSendingTest, AFailedDownloadFromTheBlobStoreLeavesTheGameConnected) {
    ::setenv(kStorageHost.c_str(), ("http://localhost:" + std::to_string(backend->Server().Port())).c_str(), 1);
    const auto picture = vx::MakeObject<Engine::Texture2D>(2, 2);
    const auto png = picture->EncodeToPNG();
    for (const char* name : {"fortress-image/12.png", "fortress-image/13.png"})
        backend->Server().Blobs().Put(name, {std::string(png.begin(), png.end()), "image/png", "max-age=300", 1'700'000'000});
    backend->Faults().Drop("GET", "/user-data/fortress-image/12.png", 1);
    auto client = RestClient::Singleton();
    std::vector<bool> problems;
    std::vector<bool> hostBlocked;
    int images = 0;
    std::vector<std::shared_ptr<Callbacks<RestClient::TexturePtr>>> downloads;
    const auto download = [&](int id) {
        auto callbacks = std::make_shared<Callbacks<RestClient::TexturePtr>>();
        callbacks->AddSuccessWithResultHandler([&images](RestClient::TexturePtr image) { images += image.alive() ? 1 : 0; });
        client->GetImage(BlobCategory::FortressImage, id, Vexlings::Game::ApiProxy::ImageExtension::Png, callbacks,
                         RestClient::CacheOperation::NoCache, ErrorHandlingAction::HideError);
        downloads.push_back(callbacks);
    };
    const auto observe = [&] {
        problems.push_back(client->IsCurrentlyExperiencingConnectionProblems());
        hostBlocked.push_back(client->HasConnectionProblems());
    };
    download(12);
    ASSERT_TRUE(RunUntil([&] {
        observe();
        return !Retries().empty();
    }));
    // The first download has failed: the next one from that host waits for it.
    download(13);
    ASSERT_TRUE(RunUntil([&] {
        observe();
        return downloads[0]->IsEnded() && downloads[1]->IsEnded();
    }));
    EXPECT_EQ(images, 2);
    EXPECT_TRUE(std::find(hostBlocked.begin(), hostBlocked.end(), true) != hostBlocked.end());
    EXPECT_TRUE(std::find(problems.begin(), problems.end(), true) == problems.end());
    EXPECT_TRUE(signals.empty());
    EXPECT_TRUE(game->Log().Contains("Connection problems: waiting for previous requests to complete (http://localhost:"));
}

// The first token request of a client goes out like any other; a later one holds back the other
// requests to the API until its answer has come, so that none goes out with the token it replaces,
// and it does not make the API count as unreachable.
TEST_F(RestClientSendingTest, ALaterTokenRequestHoldsTheOthersBackWithoutAConnectionProblem) {
    ASSERT_TRUE(LogIn(backend->Account(1)));
    EXPECT_FALSE(game->Log().Contains("Connection problems"));
    LetRenewalWindowPass();
    game->Log().Clear();
    const std::string oldToken = *AuthenticationManager::AccessToken();
    auto refresh = RestClient::StartAccessTokenRefresh(oldToken);
    auto call = Send(std::make_shared<RequestParameters>(ApiConfig::Urls::MatchGetRecent()));
    std::vector<bool> problems;
    ASSERT_TRUE(RunUntil([&] {
        problems.push_back(RestClient::Singleton()->IsCurrentlyExperiencingConnectionProblems());
        return call->callbacks->IsEnded();
    }));
    EXPECT_EQ(call->failure, nullptr);
    const std::string newToken = *AuthenticationManager::AccessToken();
    EXPECT_NE(newToken, oldToken);
    const auto recent = backend->Captured().Requests("GET", "/api/match/recent");
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].Header("Authorization"), "Bearer " + newToken);
    EXPECT_TRUE(game->Log().Contains("Connection problems: waiting for previous requests to complete (" +
                                     ApiConfig::Urls::Token().GetUrl() + ")"));
    EXPECT_TRUE(std::find(problems.begin(), problems.end(), true) == problems.end());
    EXPECT_TRUE(signals.empty());
    EXPECT_FALSE(RestClient::Singleton()->HasConnectionProblems());
}

} // namespace
