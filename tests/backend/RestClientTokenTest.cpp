// The REST client against the development backend: the password grant, the bearer token on every
// call, and the renewal of an expired token (refresh grant) with the re-issue of the call.

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParameters.h"
#include "backend/RestClient.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"
#include "utils/extensions/RestExtensions.h"

#include "base/errors/Exception.h"
#include "models/player/PlayerFull.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using Vexlings::Game::ApiProxy::ApiConfig;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::RequestParameters;
using Vexlings::Game::ApiProxy::RestClient;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Models::PlayerFull;
namespace ExtensionMethods = Vexlings::Game::Utils::ExtensionMethods;

class RestClientTokenTest : public Vexlings::Testing::BackendTest {
protected:
    // The profile call with a handler that records how it ended.
    struct ProfileCall {
        std::shared_ptr<Callbacks<std::shared_ptr<PlayerFull>>> callbacks =
            std::make_shared<Callbacks<std::shared_ptr<PlayerFull>>>();
        std::shared_ptr<PlayerFull> player;
        std::exception_ptr failure;
    };
    std::shared_ptr<ProfileCall> CallProfile() {
        auto call = std::make_shared<ProfileCall>();
        // The handler is held by the call, so its steps hold the call weakly.
        std::weak_ptr<ProfileCall> weak = call;
        call->callbacks->AddSuccessWithResultHandler([weak](std::shared_ptr<PlayerFull> player) {
            if (auto held = weak.lock()) held->player = player;
        });
        call->callbacks->AddFailureHandler([weak](std::string, std::exception_ptr e) {
            if (auto held = weak.lock()) held->failure = e;
        });
        ExtensionMethods::CallAsync<std::shared_ptr<PlayerFull>>(
            std::make_shared<RequestParameters>(ApiConfig::Urls::OwnProfile()), call->callbacks);
        return call;
    }

    std::size_t TokenRequests(const std::string& grant) {
        const auto requests = backend->Captured().Requests("POST", "/api/token");
        return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(), [&](const auto& request) {
            return request.Body.find("grant_type=" + grant) != std::string::npos;
        }));
    }
};

TEST_F(RestClientTokenTest, PasswordGrantStoresTheTokensAndTheHubDevice) {
    ASSERT_TRUE(LogIn(backend->Account(0)));

    const auto access = AuthenticationManager::AccessToken();
    ASSERT_TRUE(access.has_value());
    EXPECT_TRUE(AuthenticationManager::RefreshToken().has_value());
    ASSERT_TRUE(AuthenticationManager::IoTToken().has_value());
    // The device the server registered for this log-in is the one the hub token names.
    {
        auto lock = backend->State().Lock();
        ASSERT_EQ(backend->State().Devices.size(), 1u);
        EXPECT_EQ(backend->State().Devices.begin()->first, AuthenticationManager::DeviceId());
    }

    const auto requests = backend->Captured().Requests("POST", "/api/token");
    ASSERT_EQ(requests.size(), 1u);
    const auto& token = requests[0];
    EXPECT_EQ(token.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(token.Header("Authorization"), "");
    EXPECT_EQ(token.Header("X-Device-Guid"), AuthenticationManager::UniqueDeviceGuid());
    EXPECT_FALSE(token.Header("unique-request-guid").empty());
    EXPECT_EQ(token.Body.rfind("username=Newcomer&password=", 0), 0u) << token.Body;
    EXPECT_NE(token.Body.find("&grant_type=password&client_id="), std::string::npos);
    EXPECT_NE(token.Body.find("&client_secret=" + RestClient::ClientSecret()), std::string::npos);

    // Every call then carries the bearer token.
    auto call = CallProfile();
    ASSERT_TRUE(RunUntil([&] { return call->callbacks->IsEnded(); }));
    ASSERT_NE(call->player, nullptr);
    EXPECT_EQ(call->player->Id(), backend->Account(0).PlayerId);
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/player").back().Header("Authorization"), "Bearer " + *access);
}

TEST_F(RestClientTokenTest, WrongPasswordIsARefusalNotAFailure) {
    auto account = backend->Account(0);
    account.Password = "not-the-password";
    EXPECT_FALSE(LogIn(account));
    EXPECT_FALSE(AuthenticationManager::AccessToken().has_value());
    EXPECT_TRUE(game->Log().Contains("Newcomer was unable to login with provided credentials (status code: 400)"));

    // A client the server does not know is an error, not a wrong password.
    ::setenv("VEXLINGS_CLIENT_SECRET", "not-the-secret", 1);
    auto callbacks = std::make_shared<Callbacks<bool>>();
    std::exception_ptr failure;
    callbacks->AddFailureHandler([&](std::string, std::exception_ptr e) { failure = e; });
    RestClient::StartCredentialsLogin({backend->Account(0).UserName, backend->Account(0).Password}, callbacks);
    ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
    ::unsetenv("VEXLINGS_CLIENT_SECRET");
    ASSERT_NE(failure, nullptr);
    EXPECT_NE(vx::ExceptionMessage(failure).find("invalid_client"), std::string::npos) << vx::ExceptionMessage(failure);
}

// Three calls meet 401 together: one refresh grant is sent, the other renewals see the new token
// and end at once, and every call is issued again with the new token.
TEST_F(RestClientTokenTest, ExpiredTokenIsRenewedOnceAndTheCallsReissued) {
    ASSERT_TRUE(LogIn(backend->Account(1)));
    const std::string oldToken = *AuthenticationManager::AccessToken();
    LetRenewalWindowPass();
    {
        auto lock = backend->State().Lock();
        backend->State().ExpireAccessTokens();
    }

    auto first = CallProfile();
    auto second = CallProfile();
    auto third = CallProfile();
    ASSERT_TRUE(RunUntil([&] { return first->callbacks->IsEnded() && second->callbacks->IsEnded() && third->callbacks->IsEnded(); }));

    for (const auto& call : {first, second, third}) {
        EXPECT_EQ(call->failure, nullptr) << vx::ExceptionMessage(call->failure);
        ASSERT_NE(call->player, nullptr);
        EXPECT_EQ(call->player->Id(), backend->Account(1).PlayerId);
    }
    EXPECT_EQ(TokenRequests("refresh_token"), 1u);
    EXPECT_EQ(game->Log().Count("No need to re-authenticate, retrying original request.."), 2);
    const std::string newToken = *AuthenticationManager::AccessToken();
    EXPECT_NE(newToken, oldToken);
    const auto profiles = backend->Captured().Requests("POST", "/api/player");
    ASSERT_EQ(profiles.size(), 6u);
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        EXPECT_EQ(profiles[i].Status, i < 3 ? 401 : 200);
        EXPECT_EQ(profiles[i].Header("Authorization"), "Bearer " + (i < 3 ? oldToken : newToken));
    }
    EXPECT_TRUE(game->Log().Contains("REST POST " + ApiConfig::Urls::OwnProfile().GetUrl() +
                                     "] Unauthorized access to API. Checking for tokens.."));
}

TEST_F(RestClientTokenTest, RenewalOutcomes) {
    struct Case {
        const char* Name;
        bool RevokeRefreshTokens; // the server refuses the refresh grant
        int ExtraRefusals;        // 401 answers to the re-issued call as well
        bool RenewalWindowPassed;
        const char* ExpectedFailure; // null: the call succeeds
        std::size_t ExpectedRefreshGrants;
    };
    const Case cases[] = {
        {"renewed", false, 0, true, nullptr, 1},
        {"re-issue refused again", false, 1, true, "Unable to authenticate with API.", 1},
        // Right after a log-in the token is not renewed: the call is issued again with the same token.
        {"too soon after the log-in", false, 0, false, nullptr, 0},
        // Last: the refusal starts a full log-in, which goes on in the background and asks the server.
        {"refresh token refused", true, 0, true, "Unauthorized connection to the API. A full login is required.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        backend->Server().Reset();
        shownErrors.clear();
        ASSERT_TRUE(LogIn(backend->Account(0)));
        if (c.RenewalWindowPassed) LetRenewalWindowPass();
        backend->Faults().Answer("POST", "/api/player", 401, R"({"message":"Authorization has been denied"})",
                                 "application/json", 1 + c.ExtraRefusals);
        if (c.RevokeRefreshTokens) {
            auto lock = backend->State().Lock();
            backend->State().RevokeRefreshTokens();
        }

        auto call = CallProfile();
        ASSERT_TRUE(RunUntil([&] { return call->callbacks->IsEnded(); }));
        EXPECT_EQ(TokenRequests("refresh_token"), c.ExpectedRefreshGrants);
        if (c.ExpectedFailure == nullptr) {
            EXPECT_EQ(call->failure, nullptr) << vx::ExceptionMessage(call->failure);
            EXPECT_NE(call->player, nullptr);
            EXPECT_EQ(backend->Captured().Requests("POST", "/api/player").size(), 2u);
            continue;
        }
        ASSERT_NE(call->failure, nullptr);
        EXPECT_EQ(vx::ExceptionMessage(call->failure), c.ExpectedFailure);
        EXPECT_THROW(std::rethrow_exception(call->failure), vx::UnauthorizedAccessException);
        if (c.RevokeRefreshTokens) {
            EXPECT_EQ(AuthenticationManager::AccessToken(), std::string(RestClient::LOGIN_REISSUED));
            EXPECT_FALSE(AuthenticationManager::RefreshToken().has_value());
            EXPECT_TRUE(game->Log().Contains("Token renewal error: "));
        }
    }
}

} // namespace
