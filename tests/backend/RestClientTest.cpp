/*
 * Sends typed and untyped calls through CallAsync to a loopback HTTP server and checks both ends:
 * what the server received, and what the caller's handler, the returned routine, the log and the
 * shown errors tell. The usual course is to script an answer with server.On, build the parameters
 * with ParametersFor, start the call, pump frames with RunUntil until the handler has ended and
 * then compare. Handlers write into locals of the test body by reference, so these are read after
 * the pump has returned. Captured requests add up over a test, which lets table-driven tests count
 * them across their cases.
 */
#include "backend/RestClient.h"

#include "ui/toolkit/advisor/Riruva.h"

#include "backend/ApiConfig.h"
#include "backend/RequestParameters.h"
#include "backend/RequestParametersWithData.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/routines/RoutineScheduler.h"
#include "tests/support/ShownErrorsTest.h"
#include "tests/support/servers/LoopbackHttpServer.h"
#include "ui/toolkit/popups/PopupContent.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/exceptions/ConnectivityException.h"
#include "utils/prefs/Prefs.h"
#include "utils/extensions/RestExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Utf.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Random.h"
#include "engine/core/ThreadPool.h"
#include "engine/prefs/PreferenceStores.h"
#include "models/economy/Currency.h"
#include "models/json/Json.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <future>
#include <optional>
#include <regex>
#include <string>
#include <thread>

namespace {

using Vexlings::ClientType;
using Vexlings::Game::ApiProxy::ApiConfig;
using Vexlings::Game::ApiProxy::ErrorHandlingAction;
using Vexlings::Game::ApiProxy::HttpMethod;
using Vexlings::Game::ApiProxy::ParameterlessApiEndpoint;
using Vexlings::Game::ApiProxy::RequestParameters;
using Vexlings::Game::ApiProxy::RequestParametersWithData;
using Vexlings::Game::ApiProxy::RestClient;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Models::Currency;
using Vexlings::Testing::LoopbackHttpServer;
namespace ExtensionMethods = Vexlings::Game::Utils::ExtensionMethods;
using Vexlings::Game::Utils::PrefString;
using Vexlings::Game::Utils::Prefs;

// Each test runs a headless game over its own data folder, next to a loopback server that plays the
// backend. A request's exchange runs on a worker; the frame driver waits for the workers between
// frames, so engine time passes only by frames and never depends on how fast the exchange is.
class RestClientTest : public Vexlings::Testing::ShownErrorsTest {
protected:
    // The folder, the environment variable and the preference stores are put in order before the
    // base SetUp, so that whatever the base starts already meets this test's own empty state.
    void SetUp() override {
        // Process id and test name together keep test processes running side by side apart:
        // process 4711 running HeaderWithLineBreakIsRefused gets
        // vx-rest-4711-HeaderWithLineBreakIsRefused.
        dir = std::filesystem::temp_directory_path() /
              ("vx-rest-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an aborted run could carry the same name.
        std::filesystem::remove_all(dir);
        ::setenv("VEXLINGS_DATA_DIR", dir.c_str(), 1);
        // Both stores are reached through static accessors and are therefore shared by the tests
        // of one process; values held for the previous test's folder must not carry over into this
        // one.
        Engine::Prefs::Store().Unload();
        Engine::ProtectedPrefs::Store().Unload();
        ShownErrorsTest::SetUp();
    }
    // Undoes SetUp in reverse: the base finishes while the variable and the folder still exist,
    // and the folder goes last.
    void TearDown() override {
        ShownErrorsTest::TearDown();
        ::unsetenv("VEXLINGS_DATA_DIR");
        std::filesystem::remove_all(dir);
    }

    // Parameters of a table endpoint, sent to the loopback server at the endpoint's path.
    template <class TParameters = RequestParameters, class... Body>
    std::shared_ptr<TParameters> ParametersFor(const ParameterlessApiEndpoint& endpoint, Body... body) {
        auto parameters = std::make_shared<TParameters>(endpoint, std::move(body)...);
        // Only the Url is exchanged, after construction, so what the constructor took from the
        // endpoint stays in force. The path survives too, which is why tests script the server
        // with plain paths such as /api/player/savedevicesettings.
        parameters->Url = server.Rebase(parameters->Url);
        return parameters;
    }

    // Pumps frames until done holds or maxFrames have run, and passes on whether it held; callers
    // assert the result, since the values they read next are meaningless after a pump that gave
    // up.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 60) {
        return game->RunUntil(
            [&] {
                // Waiting before the condition is checked means that a finished exchange is seen
                // in the same frame on fast and slow machines. It also means this helper must not
                // be used while a server handler holds an answer back: the worker would wait for
                // the handler and the test for the worker. Such phases call game->RunUntil or
                // RunFrames directly.
                Engine::ThreadPool::Shared().WaitIdle();
                return done();
            },
            maxFrames);
    }

    std::filesystem::path dir;
    // GoogleTest builds a new fixture object for each test, so routes and captured requests start
    // empty every time.
    LoopbackHttpServer server;
};

// Follows the same answer through both kinds of handler: Callbacks<Currency> is given the parsed
// value, Callbacks<> hears of the success alone, and the routine's Result holds the value either
// way.
TEST_F(RestClientTest, TypedAnswerReachesTheHandlerOnTheMainThread) {
    server.On("POST", "/api/player/savedevicesettings", LoopbackHttpServer::Response{200, R"({"Coins":5,"Gems":12})"});
    // The optional tells a handler that never ran from one that received an amount of zero.
    std::optional<Currency> received;
    // A default-constructed id belongs to no running thread, so the later comparison fails if the
    // handler was not called.
    std::thread::id handlerThread;
    bool onMainThread = false;
    auto callbacks = std::make_shared<Callbacks<Currency>>();
    callbacks->AddSuccessWithResultHandler([&](Currency result) {
        received = result;
        handlerThread = std::this_thread::get_id();
        onMainThread = Engine::MainThreadDispatcher::IsMainThread();
    });

    auto routine = ExtensionMethods::CallAsync<Currency>(ParametersFor(ApiConfig::Urls::SaveDeviceSettings()), callbacks);

    ASSERT_NE(routine, nullptr);
    ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
    EXPECT_FALSE(callbacks->HasFailed());
    ASSERT_TRUE(received.has_value());
    EXPECT_TRUE(received->SameValue(Currency(vx::Decimal(5), vx::Decimal(12))));
    EXPECT_EQ(handlerThread, std::this_thread::get_id());
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(routine->Result().SameValue(*received));

    // A POST endpoint called without data sends an empty JSON-typed body.
    const auto requests = server.Requests();
    // Counted before the second call below, which adds a request of its own.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Body, "");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(requests[0].Header("Accept"), "application/json");

    // With a plain handler the answer is still read, and the handler hears of the success only.
    auto plain = std::make_shared<Callbacks<>>();
    bool plainSucceeded = false;
    plain->AddSuccessHandler([&] { plainSucceeded = true; });
    auto second = ExtensionMethods::CallAsync<Currency>(ParametersFor(ApiConfig::Urls::SaveDeviceSettings()), plain);
    ASSERT_TRUE(RunUntil([&] { return plain->IsEnded(); }));
    EXPECT_TRUE(plainSucceeded);
    EXPECT_TRUE(second->Result().SameValue(*received));
}

TEST_F(RestClientTest, PostedBodyAndHeadersArriveAsTheServerExpects) {
    // One row of the header table: the inputs are the stored token and the two request settings
    // that can override it, the rest is what the server must see.
    struct Case {
        const char* Name;
        const ParameterlessApiEndpoint& Endpoint;
        const char* StoredToken;
        bool AnonymousAccess;
        // nullopt leaves the choice to the stored token; a value is sent as it stands, without a
        // Bearer prefix.
        std::optional<std::string> Authorization;
        const char* ExpectedAuthorization; // null: no header
        bool ExpectsRequestGuid;
    };
    // The rows differ from the first by one aspect each and together fix the precedence: an
    // authorization of the request's own beats the stored token, anonymous access suppresses the
    // token, and an empty stored token yields no header rather than a bare "Bearer ". The last row
    // changes the endpoint instead, to one whose calls carry a request GUID.
    const Case cases[] = {
        {"bearer token", ApiConfig::Urls::SaveAccountSettings(), "token-123", false, std::nullopt, "Bearer token-123",
         false},
        {"no token stored", ApiConfig::Urls::SaveAccountSettings(), "", false, std::nullopt, nullptr, false},
        {"anonymous", ApiConfig::Urls::SaveAccountSettings(), "token-123", true, std::nullopt, nullptr, false},
        {"own authorization", ApiConfig::Urls::SaveAccountSettings(), "token-123", false, "Basic abc", "Basic abc",
         false},
        {"non-repeatable", ApiConfig::Urls::MatchLog(), "token-123", false, std::nullopt, "Bearer token-123", true},
    };
    // An empty body is enough here because these calls ask for no typed result.
    server.On("POST", "/api/player/saveaccountsettings", LoopbackHttpServer::Response{200, ""});
    server.On("POST", "/api/log/addmatchlog", LoopbackHttpServer::Response{200, ""});
    // The second amount is left out on purpose, so the body also covers a Currency with an absent
    // value.
    const Currency body(vx::Decimal(7), std::nullopt);
    // Lower-case hexadecimal in groups of 8, 4, 4, 4 and 12 digits, without braces; regex_match
    // demands that the whole header has this form.
    const std::regex guidForm("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");

    // The server keeps the requests of earlier rows, so row one expects 1 in total and row five
    // expects 5; a request sent twice would break the count.
    std::size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set for each row before its call, because the preference outlasts the row and would
        // otherwise hand its token to the next one.
        Prefs::Set(PrefString::AccessToken, c.StoredToken);
        auto parameters = ParametersFor<RequestParametersWithData>(c.Endpoint, body);
        parameters->AnonymousAccess = c.AnonymousAccess;
        parameters->Authorization = c.Authorization;
        parameters->AdditionalHeaders = {{"X-First", "1"}, {"X-Second", "2"}};
        auto callbacks = std::make_shared<Callbacks<>>();

        ExtensionMethods::CallAsync(parameters, callbacks);
        ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
        EXPECT_FALSE(callbacks->HasFailed());

        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), ++seen);
        const auto& request = requests.back();
        EXPECT_EQ(request.Method, "POST");
        EXPECT_EQ(request.Header("Content-Type"), "application/json");
        // The text comparison pins the exact serialized form, the parse after it that this form
        // reads back to the same value.
        EXPECT_EQ(request.Body, Vexlings::Models::Extensions::ToJson(body));
        EXPECT_TRUE(Vexlings::Models::Extensions::ParseJson<Currency>(request.Body).SameValue(body));
        EXPECT_EQ(request.Header("X-First"), "1");
        EXPECT_EQ(request.Header("X-Second"), "2");
        // Presence is checked apart from the value, so rows expecting null prove that no header
        // went out, not even an empty one.
        EXPECT_EQ(request.HasHeader("Authorization"), c.ExpectedAuthorization != nullptr);
        if (c.ExpectedAuthorization) {
            EXPECT_EQ(request.Header("Authorization"), c.ExpectedAuthorization);
        }
        EXPECT_EQ(request.HasHeader("unique-request-guid"), c.ExpectsRequestGuid);
        if (c.ExpectsRequestGuid) {
            EXPECT_TRUE(std::regex_match(request.Header("unique-request-guid"), guidForm));
            // The parameters object, still shared with the test, holds the GUID that was sent, so
            // the header can be compared with its source and not just with its form.
            ASSERT_TRUE(parameters->UniqueGuid.has_value());
            EXPECT_EQ(request.Header("unique-request-guid"), parameters->UniqueGuid->ToString());
        }
    }
}

// Which failures are presented by the client follows the request's error policy and whether the
// caller's handler has a failure step of its own; either way the failure reaches the handler (under
// the retry policy once the player declines to retry), with a message that says what went wrong,
// and nothing is thrown to the caller. (A refused connection is no failure at all: it is sent
// again until the server answers, see RestClientSendingTest.)
TEST_F(RestClientTest, ServerErrorsFailTheHandlerAsThePolicySays) {
    // ExpectedDisplays counts the entries one row adds to shownErrors, and ExpectedShownPart is
    // searched for in the last of them; with zero displays the text is not looked at.
    struct Case {
        const char* Name;
        ErrorHandlingAction Policy;
        bool OwnFailureStep;
        bool AsksForRetry;
        int ExpectedDisplays;
        const char* ExpectedShownPart;
    };
    // A handler without a failure step shows a failure that reaches nobody once more, by itself,
    // unless the help advisor already shows an error (the show-error policy put it there).
    const Case cases[] = {
        {"own failure step", ErrorHandlingAction::AskForRetry, true, false, 0, ""},
        {"ask for retry, declined", ErrorHandlingAction::AskForRetry, false, true, 1, "An error has occurred"},
        {"show error", ErrorHandlingAction::ShowError, false, false, 1,
         "There has been a problem communicating with game servers"},
        {"hide error", ErrorHandlingAction::HideError, false, false, 1, "An error has occurred"},
        {"do not interfere", ErrorHandlingAction::DoNotInterfere, false, false, 1,
         "There has been a problem communicating with game servers"},
    };
    // A 500 is an answer and not a network failure, so the client does not send these requests
    // again by itself.
    server.On("POST", "/api/player/savedevicesettings", LoopbackHttpServer::Response{500, "boom", "text/plain"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The list belongs to the fixture and would otherwise still contain what earlier rows
        // displayed.
        shownErrors.clear();
        // The help advisor's error hint of the case before stays on screen until closed.
        Vexlings::Game::Battlefield::GUI::Riruva::HideLastError();
        auto parameters = ParametersFor(ApiConfig::Urls::SaveDeviceSettings());
        parameters->ErrorAction = c.Policy;
        std::exception_ptr failure;
        // A counter beside the stored exception, so that a handler called twice for one failure is
        // noticed.
        int failures = 0;
        auto callbacks = std::make_shared<Callbacks<Currency>>();
        // Whether this step is registered is itself the input: the first two rows share the policy
        // AskForRetry and differ just here, yet only the second brings up the question to the
        // player.
        if (c.OwnFailureStep)
            callbacks->AddFailureHandler([&](std::string, std::exception_ptr e) {
                ++failures;
                failure = e;
            });
        bool succeeded = false;
        callbacks->AddSuccessWithResultHandler([&](Currency) { succeeded = true; });

        // Declared outside the macro because ASSERT_NO_THROW wraps its statement in a block of its
        // own, and the routine is needed further down.
        std::shared_ptr<Vexlings::Game::Utils::Coroutines::Coroutine<std::shared_ptr<RequestParameters>, Currency>> routine;
        ASSERT_NO_THROW(routine = ExtensionMethods::CallAsync<Currency>(parameters, callbacks));
        auto* popups = Ostrel::PopupManager::Singleton();
        if (c.AsksForRetry) {
            // The call cannot end on its own here, so the pump waits for the popup instead of the
            // handler.
            ASSERT_TRUE(RunUntil([&] { return popups->CurrentContent() != nullptr; }));
            const auto box = std::dynamic_pointer_cast<Ostrel::StandardContent>(popups->CurrentContent());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->Title, "Communication error");
            EXPECT_EQ(box->Text, "An error has occurred. There has been a problem communicating with game servers.");
            EXPECT_FALSE(callbacks->IsEnded()) << "the caller hears of the failure once the player declines to retry";
            // Cancel is the player declining; only after it does the failure travel on to the
            // handler, which the next pump waits for.
            popups->ButtonPressed(Ostrel::MessageBoxAction::Cancel);
        }
        ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));

        EXPECT_TRUE(callbacks->HasFailed());
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(shownErrors.size(), static_cast<std::size_t>(c.ExpectedDisplays));
        // EXPECT_EQ above lets the test continue on a mismatch, so back() needs its own guard
        // against an empty list.
        if (c.ExpectedDisplays > 0 && !shownErrors.empty()) {
            EXPECT_NE(shownErrors.back().find(c.ExpectedShownPart), std::string::npos) << shownErrors.back();
        }
        ASSERT_NE(routine->Exception(), nullptr);
        const std::string message = vx::ExceptionMessage(routine->Exception());
        EXPECT_NE(message.find("500: boom"), std::string::npos) << message;
        if (c.OwnFailureStep) {
            EXPECT_EQ(failures, 1);
            // Equal exception_ptr values refer to the same exception object: handler and routine
            // share one failure, not two with like messages.
            EXPECT_EQ(failure, routine->Exception());
        }
    }
    // Five rows, five requests: no policy sent anything again, and neither did the declined
    // question.
    EXPECT_EQ(server.Requests().size(), std::size(cases));
}

// Status 200 alone does not make a success: a body that cannot be turned into the requested type
// ends the call as a failure, and the log names the type and quotes the text.
TEST_F(RestClientTest, AnswerThatCannotBeReadFailsTheHandler) {
    server.On("POST", "/api/accounts/clienttype", LoopbackHttpServer::Response{200, "not json"});
    std::exception_ptr failure;
    auto callbacks = std::make_shared<Callbacks<ClientType>>();
    callbacks->AddFailureHandler([&](std::string, std::exception_ptr e) { failure = e; });

    ExtensionMethods::CallAsync<ClientType>(ParametersFor(ApiConfig::Urls::ClientTypeChecking()), callbacks);
    ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));

    EXPECT_TRUE(callbacks->HasFailed());
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(game->Log().Contains("Failed to deserialize into Vexlings.ClientType: not json"));
}

// Answers a hostile or broken server may send: each fails the handler with a clear error, the
// client holds no more than the limit in memory, and what reaches the log or a message is an
// excerpt that keeps its characters whole.
TEST_F(RestClientTest, HostileAnswersFailClearlyWithinTheLimit) {
    // 1 << 20 is 1048576, the number the rows below repeat as text in the setting and in the
    // expected message; the three must change together.
    constexpr std::size_t kLimit = 1 << 20;
    std::string twoByteText = "x"; // puts every two-byte character across the excerpt's cut
    // Each step adds one character of two bytes, for 601 bytes in total. The characters start at
    // odd offsets, so a cut after an even count of bytes splits one: 200 bytes would hold the x,
    // 99 whole characters and half of the hundredth.
    for (int i = 0; i < 300; ++i) twoByteText += "\xC3\xA9";
    // Atomic because the piece producer adds to it while it serves the answer, apart from the
    // test's own thread.
    std::atomic<std::size_t> streamed{0};
    struct Case {
        const char* Name;
        const char* Limit; // the setting's text; null: not set
        LoopbackHttpServer::Response Answer;
        const char* ExpectedFailure; // null: the answer is read
        const char* ExpectedLog;
    };
    // The rows stand on either side of the limit: 1048577 bytes are refused for their size, while
    // exactly 1048576 are read and then fail as JSON. In the last row the unusable setting is
    // logged and does not impose a 1 MiB limit: 1048577 blanks, which JSON allows in front of a
    // value, and the 11 bytes of the object still yield a result.
    const Case cases[] = {
        {"endless answer", "1048576",
         {200, "", "application/json",
          [&streamed](std::string& piece) {
              // Pieces of 65536 bytes reach the 1 MiB limit after 16; returning false ends the
              // answer, which happens at 256 MiB, with piece 4096.
              piece.assign(64 << 10, ' ');
              // Bounded all the same: a client that never stops would fail the test, not hang it.
              return (streamed += piece.size()) < (std::size_t{256} << 20);
          }},
         "is larger than 1048576 bytes (setting ApiMaxAnswerBytes)", nullptr},
        {"announced size beyond the limit", "1048576", {200, std::string(kLimit + 1, ' ')},
         "is larger than 1048576 bytes", nullptr},
        {"unreadable answer at the limit", "1048576", {200, std::string(kLimit, 'x')}, "invalid JSON",
         "Failed to deserialize into Vexlings.Models.Currency: xxxxxx"},
        {"error answer with characters across the excerpt's end", nullptr, {500, twoByteText, "text/plain"},
         "500: x\xC3\xA9", nullptr},
        {"setting that is not a size", "lots", {200, std::string(kLimit + 1, ' ') + R"({"Coins":3})"}, nullptr,
         "The setting ApiMaxAnswerBytes is not a positive number of bytes ('lots')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set or removed for every row, so that a row without a limit does not inherit the one
        // before it.
        if (c.Limit) ::setenv("VEXLINGS_API_MAX_ANSWER_BYTES", c.Limit, 1);
        else ::unsetenv("VEXLINGS_API_MAX_ANSWER_BYTES");
        // Cleared so that both the expected line and the length check at the end of the loop
        // concern this row alone.
        game->Log().Clear();
        streamed = 0;
        server.On("POST", "/api/player/savedevicesettings", c.Answer);
        std::exception_ptr failure;
        std::optional<Currency> received;
        auto callbacks = std::make_shared<Callbacks<Currency>>();
        callbacks->AddFailureHandler([&](std::string, std::exception_ptr e) { failure = e; });
        callbacks->AddSuccessWithResultHandler([&](Currency result) { received = result; });

        ExtensionMethods::CallAsync<Currency>(ParametersFor(ApiConfig::Urls::SaveDeviceSettings()), callbacks);
        ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }, 300));

        if (c.ExpectedFailure) {
            ASSERT_NE(failure, nullptr);
            const std::string message = vx::ExceptionMessage(failure);
            EXPECT_NE(message.find(c.ExpectedFailure), std::string::npos) << message.substr(0, 300);
            // The 601-byte error body could not fit under this bound in full, so passing it shows
            // that the message holds an excerpt.
            EXPECT_LT(message.size(), 600u);
            // Half a character is not valid UTF-8 and would not come back from the round trip
            // unchanged.
            EXPECT_EQ(vx::Utf16ToUtf8(vx::Utf8ToUtf16(message)), message) << "a character was cut in two";
        } else {
            EXPECT_EQ(failure, nullptr);
            EXPECT_TRUE(received.has_value());
        }
        // The allowance is well above the 1 MiB limit because a server can write ahead of what the
        // client has read, yet far below the 256 MiB at which the producer stops by itself, so a
        // client that reads everything is still caught.
        EXPECT_LE(streamed.load(), std::size_t{64} << 20) << "the client kept reading past the limit";
        if (c.ExpectedLog) {
            EXPECT_TRUE(game->Log().Contains(c.ExpectedLog));
        }
        // Holds for every row, including the one whose unreadable body is a full megabyte and is
        // quoted in the log.
        for (const std::string& line : game->Log().Messages())
            EXPECT_LT(line.size(), 1200u) << line.substr(0, 200);
    }
    ::unsetenv("VEXLINGS_API_MAX_ANSWER_BYTES");
}

// A null request is a mistake of the caller and is thrown at once, unlike failures of the
// exchange, which go to the handler.
TEST_F(RestClientTest, MissingRequestThrowsBeforeAnyRoutineStarts) {
    auto callbacks = std::make_shared<Callbacks<Currency>>();
    // Compared with the count after both calls, so a routine started before the argument check
    // would show.
    const auto runningBefore = Vexlings::Game::Utils::Coroutines::RoutineScheduler::RunningCount();
    // Written as try and catch because EXPECT_THROW gives no access to the exception, whose
    // parameter name is checked as well.
    try {
        ExtensionMethods::CallAsync<Currency>(nullptr, callbacks);
        FAIL() << "no error";
    } catch (const vx::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "parameters");
    }
    // The explicitly typed null pointer selects the overload without a result type, which must
    // refuse it in the same way.
    EXPECT_THROW(ExtensionMethods::CallAsync(std::shared_ptr<RequestParameters>()), vx::ArgumentNullException);
    EXPECT_FALSE(callbacks->IsStarted());
    EXPECT_EQ(Vexlings::Game::Utils::Coroutines::RoutineScheduler::RunningCount(), runningBefore);
    EXPECT_TRUE(server.Requests().empty());
}

// With no handler to ask for the end, the test follows the routine through the scheduler and takes
// result and exception from the routine object it still holds.
TEST_F(RestClientTest, CallWithoutHandlerStillRunsTheRequest) {
    server.On("POST", "/api/player/savedevicesettings", LoopbackHttpServer::Response{200, R"({"Coins":1})"});

    auto routine = ExtensionMethods::CallAsync<Currency>(ParametersFor(ApiConfig::Urls::SaveDeviceSettings()));
    ASSERT_NE(routine, nullptr);
    ASSERT_TRUE(routine->CoroutineHandle().has_value());
    // Copied out of the optional first, so the condition asks the scheduler about this one handle
    // on every frame.
    const auto handle = *routine->CoroutineHandle();
    ASSERT_TRUE(RunUntil([&] { return !Vexlings::Game::Utils::Coroutines::RoutineScheduler::IsRunning(handle); }));

    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(routine->Exception(), nullptr);
    EXPECT_TRUE(routine->Result().SameValue(Currency(vx::Decimal(1), std::nullopt)));
}

// A line break in a header would let outside text add headers or requests of its own.
TEST_F(RestClientTest, HeaderWithLineBreakIsRefused) {
    auto parameters = ParametersFor(ApiConfig::Urls::SaveDeviceSettings());
    parameters->AdditionalHeaders = {{"X-Note", "a\r\nX-Injected: 1"}};
    std::exception_ptr failure;
    auto callbacks = std::make_shared<Callbacks<>>();
    callbacks->AddFailureHandler([&](std::string, std::exception_ptr e) { failure = e; });

    ExtensionMethods::CallAsync(parameters, callbacks);
    // The refusal comes through the handler like other failures of a request; CallAsync itself
    // does not throw for it.
    ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));

    EXPECT_TRUE(callbacks->HasFailed());
    EXPECT_NE(vx::ExceptionMessage(failure).find("'X-Note'"), std::string::npos) << vx::ExceptionMessage(failure);
    // Nothing reached the server, so the check takes place before sending and not by dropping the
    // one header.
    EXPECT_TRUE(server.Requests().empty());
}

// The wait for an answer is measured on the engine clock: frames of the manual clock pass it, the
// attempt is stopped and the request sent again with a longer time-out.
TEST_F(RestClientTest, UnansweredAttemptIsStoppedOnTheEngineClockAndSentAgain) {
    // Holds the server's first answer back until the test lets it go. The shared_future can be
    // copied into the server's handler, which a plain future could not.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> arrival;
    std::future<void> arrived = arrival.get_future();
    std::atomic<int> calls{0};
    server.On("POST", "/api/player/savedevicesettings", [released, &calls, &arrival](const LoopbackHttpServer::Request&) {
        // Only the first attempt reports its arrival and waits; the retry is answered at once. A
        // second set_value on the same promise would throw, so it has to stay inside this branch.
        if (calls++ == 0) {
            arrival.set_value();
            released.wait();
        }
        return LoopbackHttpServer::Response{200, R"({"Coins":4})"};
    });
    // The back-off is drawn from the engine's generator, so a fixed seed makes the number of
    // frames until the retry repeatable. After one failure the delay is below two slots of 0.75 s,
    // that is 0 or 0.75 s.
    Engine::Random::InitState(11);
    std::optional<Currency> received;
    auto callbacks = std::make_shared<Callbacks<Currency>>();
    callbacks->AddSuccessWithResultHandler([&](Currency result) { received = result; });

    ExtensionMethods::CallAsync<Currency>(ParametersFor(ApiConfig::Urls::SaveDeviceSettings()), callbacks);
    // The first time-out, 10 s, in frames: at a frame duration of 0.05 s, for example, this gives
    // 200. One frame plus 195 stay short of it, and up to 20 more then carry the clock across.
    const int framesBeforeTimeout = static_cast<int>(10.0 / game->Driver().frameDuration());
    game->RunFrame();
    // A wait in real time: the request must have reached the server before engine time is passed,
    // or the attempt could time out without having been seen there.
    ASSERT_EQ(arrived.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // The first attempt's worker waits for the held answer, so these frames do not wait for it.
    game->RunFrames(framesBeforeTimeout - 5);
    EXPECT_FALSE(callbacks->IsEnded());
    EXPECT_EQ(calls.load(), 1);
    // Uses the game's own pump, because the fixture's would wait for the worker still tied to the
    // held answer. The result is kept and asserted only after the release, so a failed assertion
    // does not leave the test with the server still blocked.
    const bool retried = game->RunUntil([&] { return game->Log().Contains("Unable to properly send a request to API"); }, 20);
    // The server may answer one request at a time: the held one goes before the next is sent.
    release.set_value();
    ASSERT_TRUE(retried);
    // Workers finish again from here on, so the fixture's pump can be used; the larger frame count
    // leaves room for the back-off.
    ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }, 120));

    EXPECT_FALSE(callbacks->HasFailed());
    ASSERT_TRUE(received.has_value());
    EXPECT_TRUE(received->SameValue(Currency(vx::Decimal(4), std::nullopt)));
    // Exactly two: the stopped attempt and its one repetition, whose answer is the one the handler
    // received.
    EXPECT_EQ(calls.load(), 2);
    EXPECT_TRUE(game->Log().Contains("1 trial(s) performed, 10s timeout."));
}

// Compares the family with the machine name the kernel reports, for the two architectures listed.
TEST_F(RestClientTest, ClientFamilyFollowsTheProcessorArchitecture) {
    utsname names{};
    ASSERT_EQ(::uname(&names), 0);
    const ClientType family = RestClient::ClientFamily();
    const std::string machine = names.machine;
    // On other machines the expected value is the family itself, so there the test pins no more
    // than that repeated calls agree.
    const ClientType expected = machine == "x86_64"    ? ClientType::Android_Intel_64
                                : machine == "aarch64" ? ClientType::Android_Arm_64
                                                       : family;
    EXPECT_EQ(family, expected);
    EXPECT_EQ(RestClient::ClientFamily(), family);
}

} // namespace
