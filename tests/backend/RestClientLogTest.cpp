// No log line of the client or of the server carries a password or a token, whatever road a call
// takes: log-in, refused log-in, renewal, refused renewal, failed calls that carried credentials,
// and a signed blob address, retried and failed.
// (Every test on the backend fixture scans its own lines as well; this one walks the roads that
// write the most.)

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/BlobCategory.h"
#include "backend/CloudStorageConfig.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"
#include "utils/extensions/RestExtensions.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::ApiConfig;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::RequestParameters;
using Vexlings::Game::ApiProxy::RequestParametersWithData;
using Vexlings::Game::ApiProxy::RestClient;
using Vexlings::Game::Battlefield::GUI::Callbacks;
namespace ExtensionMethods = Vexlings::Game::Utils::ExtensionMethods;

class RestClientLogTest : public Vexlings::Testing::BackendTest {
protected:
    void Run(std::shared_ptr<RequestParameters> parameters) {
        auto callbacks = std::make_shared<Callbacks<>>();
        callbacks->AddFailureHandler([](std::string, std::exception_ptr) {});
        ExtensionMethods::CallAsync(std::move(parameters), callbacks);
        ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
    }
};

TEST_F(RestClientLogTest, NoLogLineHoldsAPasswordOrAToken) {
    auto wrong = backend->Account(1);
    wrong.Password = "wrong-but-secret-password";
    EXPECT_FALSE(LogIn(wrong));
    ASSERT_TRUE(LogIn(backend->Account(0)));

    // A blob signature travels in a URL's query, which no log line carries: neither the retry of a
    // dropped download nor the failure that follows.
    auto signature = std::make_shared<Callbacks<std::string>>();
    std::string sas;
    signature->AddSuccessWithResultHandler([&sas](std::string value) { sas = std::move(value); });
    ExtensionMethods::CallAsync<std::string>(std::make_shared<RequestParameters>(ApiConfig::Urls::GetBlobSas()), signature);
    ASSERT_TRUE(RunUntil([&] { return signature->IsEnded(); }));
    ASSERT_NE(sas.find("sig="), std::string::npos);
    const auto missing = Vexlings::Game::ApiProxy::CloudStorageConfig::GetResourceAbsoluteUrl(
        Vexlings::Game::ApiProxy::BlobCategory::VocalMessage, "missing.pcm", Vexlings::Game::ApiProxy::ErrorHandlingAction::HideError,
        Vexlings::Game::ApiProxy::HttpMethod::Get);
    auto signedRequest = std::make_shared<RequestParameters>(missing);
    signedRequest->Url += "?" + sas;
    signedRequest->AnonymousAccess = true;
    backend->Faults().Drop("GET", "/user-data/vocal-message/missing.pcm", 1);
    Run(signedRequest);
    EXPECT_TRUE(game->Log().Contains("REST GET " + missing.GetUrl() + "] Unable to properly send a request to API."));
    EXPECT_TRUE(game->Log().Contains("404 while calling GET " + missing.GetUrl() + ", sending nothing"));

    // A registration that fails (the nickname is taken) carried a password.
    const std::string registration = nlohmann::json{{"UserName", "Newcomer"},
                                                    {"Password", "registration-secret-1"},
                                                    {"ConfirmPassword", "registration-secret-1"},
                                                    {"IsDeviceBased", false}}
                                         .dump();
    auto parameters = std::make_shared<RequestParametersWithData>(
        ApiConfig::Urls::RegisterAccount(), std::vector<std::uint8_t>(registration.begin(), registration.end()));
    parameters->AdditionalHeaders = {{"client_id", "256"},
                                     {"client_secret", RestClient::ClientSecret()},
                                     {"X-Device-Guid", AuthenticationManager::UniqueDeviceGuid()}};
    Run(parameters);
    EXPECT_TRUE(game->Log().Contains("while calling POST " + ApiConfig::Urls::RegisterAccount().GetUrl() +
                                     ", sending >> HIDDEN CONTENT <<"));

    // A renewal, then a refused one.
    LetRenewalWindowPass();
    {
        auto lock = backend->State().Lock();
        backend->State().ExpireAccessTokens();
    }
    Run(std::make_shared<RequestParameters>(ApiConfig::Urls::OwnProfile()));
    LetRenewalWindowPass();
    {
        auto lock = backend->State().Lock();
        backend->State().ExpireAccessTokens();
        backend->State().RevokeRefreshTokens();
    }
    Run(std::make_shared<RequestParameters>(ApiConfig::Urls::OwnProfile()));
    EXPECT_EQ(AuthenticationManager::AccessToken(), std::string(RestClient::LOGIN_REISSUED));

    // The scan has something to find and somewhere to look.
    const auto secrets = backend->Secrets();
    EXPECT_GE(secrets.size(), 10u);
    EXPECT_NE(std::find(secrets.begin(), secrets.end(), "registration-secret-1"), secrets.end());
    EXPECT_NE(std::find(secrets.begin(), secrets.end(), "wrong-but-secret-password"), secrets.end());
    std::vector<std::string> lines = game->Log().Messages();
    const auto serverLines = backend->Server().Log().Lines();
    lines.insert(lines.end(), serverLines.begin(), serverLines.end());
    EXPECT_GE(lines.size(), 20u);
    EXPECT_TRUE(backend->LinesWithSecrets(lines).empty());
    // The check itself finds a secret where there is one.
    EXPECT_EQ(backend->LinesWithSecrets({"token " + secrets.back()}).size(), 1u);
}

} // namespace
