// The error policies of the endpoints against the development backend: what the player sees of a
// failed call and when the caller hears of it, with and without a failure step of the caller's
// own; the retry box, whose "Retry" issues the call again with a new request GUID; the silence while
// a full log-in is under way; and the HTML page of a platform that is down, which makes the client
// read its remote configuration again.

#include "backend/ApiConfig.h"
#include "backend/ApiServerSideException.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParameters.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"
#include "ui/toolkit/popups/PopupContent.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/exceptions/ConnectivityException.h"
#include "utils/extensions/RestExtensions.h"
#include "utils/settings/RemoteConfig.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Vexlings::Game::ApiProxy::ApiConfig;
using Vexlings::Game::ApiProxy::ApiServerSideException;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::ErrorHandlingAction;
using Vexlings::Game::ApiProxy::RequestParameters;
using Vexlings::Game::ApiProxy::RequestParametersWithData;
using Vexlings::Game::ApiProxy::RestClient;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Battlefield::GUI::Riruva;
namespace ExtensionMethods = Vexlings::Game::Utils::ExtensionMethods;

// The server's refusal as its error body: a connectivity problem with a text for the player.
const std::string kBusy =
    R"({"message":"The arena is busy.","exceptionMessage":"Too many searches","exceptionType":"Vexlings.Exceptions.ConnectivityException","statusCode":503})";

class RestClientPoliciesTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        withRemoteConfig = true;
        BackendTest::SetUp();
        ASSERT_TRUE(LogIn(backend->Account(2)));
    }

    std::shared_ptr<Ostrel::StandardContent> Box() const {
        return std::dynamic_pointer_cast<Ostrel::StandardContent>(Ostrel::PopupManager::Singleton()->CurrentContent());
    }

    // The caller's side of one call: whether it was told of a failure, with what.
    struct Caller {
        std::shared_ptr<Callbacks<>> callbacks = std::make_shared<Callbacks<>>();
        int failures = 0;
        int successes = 0;
        std::exception_ptr failure;
    };
    std::shared_ptr<Caller> MakeCaller(bool ownFailureStep) {
        auto caller = std::make_shared<Caller>();
        std::weak_ptr<Caller> weak = caller;
        caller->callbacks->AddSuccessHandler([weak] {
            if (auto held = weak.lock()) ++held->successes;
        });
        if (ownFailureStep)
            caller->callbacks->AddFailureHandler([weak](std::string, std::exception_ptr e) {
                if (auto held = weak.lock()) {
                    ++held->failures;
                    held->failure = e;
                }
            });
        return caller;
    }
};

// Each policy, with the caller presenting its own failures or not: the displays it brings, the box
// of the retry policy, and the caller hearing of the failure at once or only after "Cancel". The
// server's error body is the client's connectivity exception with the server's text.
TEST_F(RestClientPoliciesTest, EachPolicyShowsWhatItSaysAndTellsTheCallerWhenItSays) {
    struct Case {
        const char* Name;
        ErrorHandlingAction Policy;
        bool OwnFailureStep;
        bool Box;
        int Displays; // error displays: the policy's, then the unhandled failure's
    };
    const Case cases[] = {
        {"do not interfere, own step", ErrorHandlingAction::DoNotInterfere, true, false, 0},
        {"do not interfere", ErrorHandlingAction::DoNotInterfere, false, false, 1},
        {"hide error, own step", ErrorHandlingAction::HideError, true, false, 0},
        {"hide error", ErrorHandlingAction::HideError, false, false, 1},
        {"show error, own step", ErrorHandlingAction::ShowError, true, false, 0},
        // The help advisor shows the error: the unhandled failure adds nothing while it does.
        {"show error", ErrorHandlingAction::ShowError, false, false, 1},
        {"ask for retry, own step", ErrorHandlingAction::AskForRetry, true, false, 0},
        {"ask for retry", ErrorHandlingAction::AskForRetry, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        shownErrors.clear();
        Riruva::HideLastError();
        backend->Faults().Answer("GET", "/api/match/recent", 503, kBusy);
        auto parameters = std::make_shared<RequestParameters>(ApiConfig::Urls::MatchGetRecent());
        parameters->ErrorAction = c.Policy;
        auto caller = MakeCaller(c.OwnFailureStep);
        auto routine = ExtensionMethods::CallAsync(parameters, caller->callbacks);
        ASSERT_TRUE(RunUntil([&] { return caller->callbacks->IsEnded() || Box() != nullptr; }));
        ASSERT_EQ(Box() != nullptr, c.Box);
        if (c.Box) {
            EXPECT_EQ(Box()->Title, "Communication error");
            EXPECT_EQ(Box()->Text, "An error has occurred. The arena is busy.");
            EXPECT_EQ(Box()->ButtonLabels, (std::vector<std::string>{"Retry", "Cancel"}));
            EXPECT_EQ(Box()->Icon, Ostrel::MessageBoxIcon::Error);
            EXPECT_EQ(Box()->DefaultButtonAction, Ostrel::MessageBoxAction::Proceed);
            game->RunFrames(10);
            EXPECT_FALSE(caller->callbacks->IsEnded()) << "the caller waits for the player's answer";
            Ostrel::PopupManager::Singleton()->ButtonPressed(Ostrel::MessageBoxAction::Cancel);
            ASSERT_TRUE(RunUntil([&] { return caller->callbacks->IsEnded(); }));
        }
        EXPECT_TRUE(caller->callbacks->HasFailed());
        EXPECT_EQ(caller->successes, 0);
        EXPECT_EQ(static_cast<int>(shownErrors.size()), c.Displays);
        if (c.OwnFailureStep) {
            EXPECT_EQ(caller->failures, 1);
            const auto* serverSide = [&]() -> const ApiServerSideException* {
                try {
                    std::rethrow_exception(caller->failure);
                } catch (const ApiServerSideException& e) {
                    return &e;
                } catch (...) {
                    return nullptr;
                }
            }();
            ASSERT_NE(serverSide, nullptr);
            EXPECT_EQ(serverSide->StatusCode(), 503);
            EXPECT_THROW(std::rethrow_exception(serverSide->ServerSideException()), Vexlings::Exceptions::ConnectivityException);
        }
        if (c.Policy == ErrorHandlingAction::ShowError && !c.OwnFailureStep) {
            ASSERT_NE(Riruva::HintCurrentlyShown(), nullptr);
            EXPECT_NE(Riruva::HintCurrentlyShown()->Message.find("The arena is busy."), std::string::npos);
        }
    }
}

// "Retry" issues the call again with a new request GUID (a network retry keeps it); the caller's
// handler then completes once, with the outcome of the call issued again.
TEST_F(RestClientPoliciesTest, RetryIssuesTheCallAgainWithANewRequestGuidAndTheCallerCompletesOnce) {
    backend->Faults().Drop("POST", "/api/matchmaking/start", 1);
    backend->Faults().Answer("POST", "/api/matchmaking/start", 503, kBusy, "application/json", 1);
    auto caller = MakeCaller(false);
    ExtensionMethods::CallAsync(std::make_shared<RequestParametersWithData>(ApiConfig::Urls::MatchmakingStart(), 1),
                                caller->callbacks);
    ASSERT_TRUE(RunUntil([&] { return Box() != nullptr; }));
    EXPECT_FALSE(caller->callbacks->IsEnded());
    Ostrel::PopupManager::Singleton()->ButtonPressed(Ostrel::MessageBoxAction::Proceed);
    ASSERT_TRUE(RunUntil([&] { return caller->callbacks->IsEnded(); }));

    EXPECT_FALSE(caller->callbacks->HasFailed());
    EXPECT_EQ(caller->successes, 1);
    EXPECT_TRUE(shownErrors.empty());
    const auto requests = backend->Captured().Requests("POST", "/api/matchmaking/start");
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].Fault, "drop");
    EXPECT_EQ(requests[1].Header("unique-request-guid"), requests[0].Header("unique-request-guid"));
    EXPECT_NE(requests[2].Header("unique-request-guid"), requests[1].Header("unique-request-guid"));
    EXPECT_EQ(requests[2].Status, 200);
}

// A call refused with 401 is issued again after the token's renewal with the same request GUID: the
// server sees one non-repeatable call, whatever its attempts.
TEST_F(RestClientPoliciesTest, TheCallIssuedAgainAfterARenewalKeepsItsRequestGuid) {
    LetRenewalWindowPass();
    backend->Faults().Answer("POST", "/api/matchmaking/start", 401, R"({"message":"Authorization has been denied"})");
    auto caller = MakeCaller(true);
    ExtensionMethods::CallAsync(std::make_shared<RequestParametersWithData>(ApiConfig::Urls::MatchmakingStart(), 1),
                                caller->callbacks);
    ASSERT_TRUE(RunUntil([&] { return caller->callbacks->IsEnded(); }));
    EXPECT_EQ(caller->failure, nullptr);
    const auto requests = backend->Captured().Requests("POST", "/api/matchmaking/start");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Status, 401);
    EXPECT_EQ(requests[1].Status, 200);
    EXPECT_FALSE(requests[0].Header("unique-request-guid").empty());
    EXPECT_EQ(requests[1].Header("unique-request-guid"), requests[0].Header("unique-request-guid"));
    EXPECT_NE(requests[1].Header("Authorization"), requests[0].Header("Authorization"));
}

// While a full log-in is under way, a refused call shows nothing, and under the retry policy its
// caller is not told either: the log-in takes over (here the player logged out by hand, so none
// starts by itself).
TEST_F(RestClientPoliciesTest, ARefusalWhileAFullLogInIsUnderWayShowsNothing) {
    AuthenticationManager::SetManuallyLoggedOut(true);
    LetRenewalWindowPass();
    {
        auto lock = backend->State().Lock();
        backend->State().ExpireAccessTokens();
        backend->State().RevokeRefreshTokens();
    }
    auto first = MakeCaller(false);
    ExtensionMethods::CallAsync(std::make_shared<RequestParameters>(ApiConfig::Urls::MatchGetRecent()), first->callbacks);
    ASSERT_TRUE(RunUntil([] { return AuthenticationManager::AccessToken() == std::string(RestClient::LOGIN_REISSUED); }));
    // A call made now meets the marker at once.
    auto second = MakeCaller(false);
    ExtensionMethods::CallAsync(std::make_shared<RequestParameters>(ApiConfig::Urls::MatchGetRecent()), second->callbacks);
    ASSERT_TRUE(RunUntil([&] { return backend->Captured().Requests("GET", "/api/match/recent").size() == 2; }));
    RunUntil([] { return false; }, 30);
    AuthenticationManager::SetManuallyLoggedOut(false);

    EXPECT_EQ(Box(), nullptr);
    EXPECT_TRUE(shownErrors.empty());
    EXPECT_FALSE(first->callbacks->IsEnded()) << "the retry policy tells its caller nothing";
    EXPECT_FALSE(second->callbacks->IsEnded());
    EXPECT_EQ(backend->Captured().Requests("GET", "/api/match/recent").size(), 2u);
}

// An HTML page instead of the API's answer: the hosting platform speaks, so the remote
// configuration (which may announce a maintenance) is fetched again; the failure names the page.
TEST_F(RestClientPoliciesTest, AnHtmlPageFetchesTheRemoteConfigurationAgain) {
    ASSERT_TRUE(RunUntil([] { return Vexlings::Game::Utils::RemoteConfig::IsLoadingCompleted(); }));
    game->Log().Clear();
    backend->Faults().Answer("GET", "/api/match/recent", 502,
                             "<html>\n<head><title>502 Bad Gateway</title></head>\n<body><h1>Bad Gateway</h1></body></html>",
                             "text/html");
    auto caller = MakeCaller(true);
    ExtensionMethods::CallAsync(std::make_shared<RequestParameters>(ApiConfig::Urls::MatchGetRecent()), caller->callbacks);
    ASSERT_TRUE(RunUntil([&] { return caller->callbacks->IsEnded(); }));
    ASSERT_NE(caller->failure, nullptr);
    EXPECT_EQ(vx::ExceptionMessage(caller->failure), "HTML Page returned. Details:\nTitle: 502 Bad Gateway\nHeader: Bad Gateway\n" +
                                                          ApiConfig::Urls::MatchGetRecent().GetUrl());
    EXPECT_TRUE(game->Log().Contains("Refreshing RemoteConfig.."));
}

} // namespace
