// Where the REST client may send: HTTPS with the server's certificate verified against the trusted
// authorities, plain HTTP to a loopback host only.

#include "backend/TransportSecurity.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParameters.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"
#include "tests/support/servers/LoopbackHttpServer.h"
#include "tests/support/servers/TestCertificates.h"
#include "utils/exceptions/ConnectivityException.h"
#include "utils/extensions/RestExtensions.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using Vexlings::Game::ApiProxy::ApiConfig;
using Vexlings::Game::ApiProxy::RequestParameters;
using Vexlings::Game::ApiProxy::TransportSecurity;
using Vexlings::Game::Battlefield::GUI::Callbacks;
namespace ExtensionMethods = Vexlings::Game::Utils::ExtensionMethods;

TEST(TransportSecurityTest, PlainHttpOnlyForLoopbackHosts) {
    struct Case {
        const char* Url;
        bool Allowed;
    };
    const Case cases[] = {
        {"http://127.0.0.1:5080/api/player", true},
        {"http://127.10.20.30/api", true},
        {"http://localhost:80/api", true},
        {"HTTP://LOCALHOST/api", true},
        {"http://[::1]:8080/api", true},
        {"https://api.example.org/api", true},
        {"https://10.1.2.3/api", true},
        {"http://api.example.org/api", false},
        {"http://0.0.0.0:5080/api", false},
        {"http://128.0.0.1/api", false},
        {"http://127.0.0.1.example.org/api", false},
        {"http://127.0.0.256/api", false},
        {"http://localhost.example.org/api", false},
        // The user part is not the host.
        {"http://127.0.0.1@api.example.org/api", false},
        {"http://[::2]/api", false},
        {"ftp://127.0.0.1/file", false},
        {"file:///etc/passwd", false},
        {"127.0.0.1/api", false},
    };
    for (const Case& c : cases) {
        // All rows share the same two expectations, so the trace is what tells which URL failed.
        SCOPED_TRACE(c.Url);
        if (c.Allowed) {
            EXPECT_NO_THROW(TransportSecurity::EnsureAllowed(c.Url));
        } else {
            EXPECT_THROW(TransportSecurity::EnsureAllowed(c.Url), vx::InvalidOperationException);
        }
    }
    // User part, port, path and query are dropped but the case is kept, so Host.Example comes back
    // as written. The brackets of an IPv6 host go too, leaving ::1.
    EXPECT_EQ(TransportSecurity::HostOf("https://user@Host.Example:443/path?q=1"), "Host.Example");
    EXPECT_EQ(TransportSecurity::HostOf("http://[::1]:80/"), "::1");
}

class TransportSecurityBackendTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        useTls = true;
        BackendTest::SetUp();
    }

    // Returns null when the call succeeded, else the exception it ended with. The handler writes
    // to a local by reference, so the wait for the end has to come before the return. A wait that
    // runs out also leaves null, but then the EXPECT has already failed the test.
    std::exception_ptr CallProfile(std::shared_ptr<RequestParameters> parameters) {
        auto callbacks = std::make_shared<Callbacks<>>();
        std::exception_ptr failure;
        callbacks->AddFailureHandler([&](std::string, std::exception_ptr e) { failure = e; });
        ExtensionMethods::CallAsync(std::move(parameters), callbacks);
        EXPECT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
        return failure;
    }
};

TEST_F(TransportSecurityBackendTest, HttpsAnswersOnlyWithTheServerVerified) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the port open.
    ASSERT_EQ(backend->BaseUrl().rfind("https://127.0.0.1:", 0), 0u);
    ASSERT_TRUE(LogIn(backend->Account(0)));
    EXPECT_EQ(CallProfile(std::make_shared<RequestParameters>(ApiConfig::Urls::OwnProfile())), nullptr);
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/player").size(), 1u);

    // An authority the server's certificate does not come from: every attempt stops before any
    // request goes out, and the request waits, sent again, until the server can be trusted.
    const auto stranger = Vexlings::Testing::TestCertificates::Create(dir / "stranger");
    ::setenv("VEXLINGS_API_CA_FILE", stranger.AuthorityFile.c_str(), 1);
    // CallProfile would block until the call ends, and this one must stay open while the wrong
    // authority is set, so the callbacks are built here.
    auto callbacks = std::make_shared<Callbacks<>>();
    std::exception_ptr failure;
    callbacks->AddFailureHandler([&](std::string, std::exception_ptr e) { failure = e; });
    ExtensionMethods::CallAsync(std::make_shared<RequestParameters>(ApiConfig::Urls::OwnProfile()), callbacks);
    // Two log entries, not one, show that the call was tried again after its first failure.
    ASSERT_TRUE(RunUntil([&] { return game->Log().Count("Unable to properly send a request to API") >= 2; }));
    EXPECT_FALSE(callbacks->IsEnded());
    // The single request is still the one from the verified call above.
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/player").size(), 1u);
    ::setenv("VEXLINGS_API_CA_FILE", backend->AuthorityFile().c_str(), 1);
    // No new call is made: the waiting one completes once the right authority is back, which
    // brings the count from 1 to 2.
    ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
    EXPECT_EQ(failure, nullptr) << vx::ExceptionMessage(failure);
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/player").size(), 2u);
}

TEST_F(TransportSecurityBackendTest, PlainHttpToAnotherHostIsNeverSent) {
    // Something listens on this machine, so a request that went out would be answered.
    Vexlings::Testing::LoopbackHttpServer local;
    // Only the URL is replaced, so the target is all that differs from a call that works.
    auto parameters = std::make_shared<RequestParameters>(ApiConfig::Urls::OwnProfile());
    parameters->Url = "http://0.0.0.0:" + std::to_string(local.Port()) + "/api/player";
    // A forbidden target ends the call with a failure, unlike the untrusted certificate above,
    // which keeps it waiting.
    const auto failure = CallProfile(parameters);
    ASSERT_NE(failure, nullptr);
    EXPECT_THROW(std::rethrow_exception(failure), vx::InvalidOperationException);
    EXPECT_NE(vx::ExceptionMessage(failure).find("must use HTTPS"), std::string::npos) << vx::ExceptionMessage(failure);
    // Together with the listener, this shows the refusal came before sending and was not a
    // connection error.
    EXPECT_TRUE(local.Requests().empty());
}

} // namespace
