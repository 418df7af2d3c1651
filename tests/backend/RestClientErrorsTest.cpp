// Error answers of the development backend as the REST client turns them into failures: the API's
// error body mapped to the client's exception kinds, pages and bodies that are no such JSON, and 404.

#include "backend/ApiCommunicationException.h"
#include "backend/ApiConfig.h"
#include "backend/ApiServerSideException.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "runtime/exceptions/EntitiesNotFoundException.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"
#include "utils/exceptions/ConnectivityException.h"
#include "utils/exceptions/DesignerException.h"
#include "utils/exceptions/IncorrectParameterException.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "utils/extensions/RestExtensions.h"

#include "base/errors/Exception.h"
#include "models/economy/Currency.h"
#include "models/economy/Purchase.h"
#include "models/economy/Reward.h"
#include "models/staticdata/Block.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Vexlings::Exceptions::UserFriendlyException;
using Vexlings::Game::ApiProxy::ApiCommunicationException;
using Vexlings::Game::ApiProxy::ApiConfig;
using Vexlings::Game::ApiProxy::ApiServerSideException;
using Vexlings::Game::ApiProxy::RequestParameters;
using Vexlings::Game::ApiProxy::RequestParametersWithData;
using Vexlings::Game::Battlefield::GUI::Callbacks;
namespace ExtensionMethods = Vexlings::Game::Utils::ExtensionMethods;

// Runs single calls against the backend as a logged-in player. Most tests plant a faulty answer
// for the next request, make the call through FailureOf and take the resulting exception apart
// with As.
class RestClientErrorsTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A failed log-in is fatal here, so the test body does not run without a player.
        ASSERT_TRUE(LogIn(backend->Account(0)));
    }

    // Runs a call to its end and gives its failure (none on success).
    template <class TRes>
    std::exception_ptr FailureOf(std::shared_ptr<RequestParameters> parameters, std::optional<TRes>* result = nullptr) {
        auto callbacks = std::make_shared<Callbacks<TRes>>();
        // The handlers write to this local by reference, so the function waits for the call to end
        // before it returns.
        std::exception_ptr failure;
        callbacks->AddFailureHandler([&](std::string, std::exception_ptr e) { failure = e; });
        callbacks->AddSuccessWithResultHandler([&](TRes value) {
            // The caller's result is written only on success; after a failure it keeps its former
            // value.
            if (result) *result = std::move(value);
        });
        ExtensionMethods::CallAsync<TRes>(std::move(parameters), callbacks);
        EXPECT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
        return failure;
    }

    // The failure as that kind; the object lives as long as the caller's exception_ptr.
    template <class E>
    static const E* As(const std::exception_ptr& failure) {
        // An exception_ptr can be inspected only by rethrowing it. A derived kind matches too,
        // which lets the tests ask for UserFriendlyException in general. The pointer must not be
        // null, as rethrowing null is undefined.
        try {
            std::rethrow_exception(failure);
        } catch (const E& e) {
            return &e;
        } catch (...) {
            // Another kind gives null, so a test can report the actual message instead of ending
            // on a stray exception.
            return nullptr;
        }
    }
};

// A server-side kind the client knows reaches the player with the server's own text.
TEST_F(RestClientErrorsTest, ErrorBodiesBecomeTheClientsExceptionKinds) {
    struct Case {
        const char* Name;
        const char* Type;
        const char* ExceptionMessage;
        const char* ExpectedKind; // TypeName of the mapped exception
        const char* ExpectedTechnical;
        bool ExpectedUserMessage;
    };
    // The technical text normally comes from exceptionMessage. When that is empty, message takes
    // its place, so "M" is expected. For an incorrect parameter it is the parameter's name,
    // "Nickname", set into a sentence. An unknown type keeps its name, status and both texts in
    // one technical message and offers the player none.
    const Case cases[] = {
        {"unallowed", "Vexlings.Exceptions.UnallowedOperationException", "T", "Vexlings.Exceptions.UnallowedOperationException", "T", true},
        {"empty technical text", "Vexlings.Exceptions.UnallowedOperationException", "", "Vexlings.Exceptions.UnallowedOperationException", "M", true},
        {"connectivity", "Vexlings.Exceptions.ConnectivityException", "T", "Vexlings.Exceptions.ConnectivityException", "T", true},
        {"incorrect parameter", "Vexlings.Exceptions.IncorrectParameterException", "Nickname", "Vexlings.Exceptions.IncorrectParameterException",
         "Invalid parameter specified: 'Nickname'", true},
        {"designer", "Vexlings.Exceptions.DesignerException", "T", "Vexlings.Exceptions.DesignerException", "T", true},
        {"unknown kind", "Some.Server.BoomException", "T", "Vexlings.Game.ApiProxy.UnknownServerException",
         "Unknown Server exception (Some.Server.BoomException, status code: 409). Message: T. Error: M", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Builds the server's error body by hand. Only the type and the technical text vary; "M"
        // is the message that a known kind has to show the player.
        const std::string body = std::string(R"({"message":"M","exceptionMessage":")") + c.ExceptionMessage +
                                 R"js(","exceptionType":")js" + c.Type + R"js(","stackTrace":"at Server.Save()","statusCode":409})js";
        backend->Faults().Answer("POST", "/api/player/savedevicesettings", 409, body);
        const auto failure = FailureOf<Vexlings::Game::Utils::Coroutines::EmptyArgument>(
            std::make_shared<RequestParameters>(ApiConfig::Urls::SaveDeviceSettings()));
        // The failure has two layers: the outer exception holds the status and the server's stack
        // trace, the inner one is the mapped kind.
        const auto* serverSide = As<ApiServerSideException>(failure);
        ASSERT_NE(serverSide, nullptr) << vx::ExceptionMessage(failure);
        EXPECT_EQ(serverSide->StatusCode(), 409);
        EXPECT_EQ(serverSide->ServerSideStackTrace(), "at Server.Save()");
        EXPECT_EQ(vx::ExceptionTypeName(serverSide->ServerSideException()), c.ExpectedKind);
        EXPECT_EQ(vx::ExceptionMessage(serverSide->ServerSideException()), c.ExpectedTechnical);
        const auto* friendly = As<UserFriendlyException>(serverSide->ServerSideException());
        // One comparison covers both directions: a known kind must carry "M" for the player, and
        // the unknown one must not.
        EXPECT_EQ(friendly != nullptr && friendly->UserMessage() == std::optional<std::string>("M"), c.ExpectedUserMessage);
        EXPECT_NE(std::string(serverSide->Message()).find("SERVER STACK TRACE: at Server.Save()"), std::string::npos);
        // A kind the client cannot map is also written to the log, where its server-side name can
        // still be found.
        if (!c.ExpectedUserMessage) {
            EXPECT_TRUE(game->Log().Contains("Unknown Server exception (Some.Server.BoomException"));
        }
    }
}

TEST_F(RestClientErrorsTest, AnswersWithoutTheErrorBodyAreCommunicationErrors) {
    struct Case {
        const char* Name;
        int Status;
        const char* Body;
        const char* ContentType;
        // Only the start is compared, because the text that follows can depend on the request.
        const char* ExpectedMessageStart;
    };
    // The summary ignores the case of tags and accepts a heading closed by another level:
    // "<h1>Down</h2>" gives "Header: Down". A part that the page lacks leaves out its line.
    // Whatever is not recognised as a page is reported as the status followed by the body, so an
    // empty body ends after "503: ".
    const Case cases[] = {
        {"HTML page", 502, "<HTML><head><TITLE>Bad gateway</TITLE></head><body><h1>Down</h2><p>Later.</p></body></HTML>",
         "text/html", "HTML Page returned. Details:\nTitle: Bad gateway\nHeader: Down\nParagraph: Later.\n"},
        {"HTML page without paragraph", 503, "<HTML><title>Busy</title></HTML>", "text/html",
         "HTML Page returned. Details:\nTitle: Busy\n"},
        // A root tag with attributes is not taken for a page.
        {"page with attributes", 500, "<html lang=\"en\"><title>X</title></html>", "text/html",
         "There has been a problem communicating with API.\n500: <html lang=\"en\">"},
        {"plain text", 500, "boom", "text/plain", "There has been a problem communicating with API.\n500: boom"},
        {"empty body", 503, "", "text/plain", "There has been a problem communicating with API.\n503: "},
        {"blob store XML", 403, "<?xml version=\"1.0\"?><Error><Code>AuthenticationFailed</Code></Error>", "application/xml",
         "There has been a problem communicating with API.\n403: <?xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        shownErrors.clear();
        backend->Faults().Answer("POST", "/api/player/savedevicesettings", c.Status, c.Body, c.ContentType);
        auto parameters = std::make_shared<RequestParameters>(ApiConfig::Urls::SaveDeviceSettings());
        const auto failure = FailureOf<Vexlings::Game::Utils::Coroutines::EmptyArgument>(parameters);
        const auto* communication = As<ApiCommunicationException>(failure);
        ASSERT_NE(communication, nullptr) << vx::ExceptionMessage(failure);
        EXPECT_EQ(communication->StatusCode(), c.Status);
        // The full body is kept even where the message holds only a summary of it.
        EXPECT_EQ(communication->ResponseContent(), c.Body);
        // The player gets the same text in each row; the details stay in the technical message.
        EXPECT_EQ(communication->UserMessage(), "There has been a problem communicating with game servers");
        const std::string message = communication->Message();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(message.rfind(c.ExpectedMessageStart, 0), 0u) << message;
        // The row's name selects this check: the two that begin with "HTML page" must end with the
        // request's URL. Renaming a row can therefore switch the check on or off.
        if (std::string(c.Name).rfind("HTML page", 0) == 0) {
            EXPECT_EQ(message.substr(message.size() - parameters->Url.size()), parameters->Url);
        }
    }
}

// A hosting platform's page of megabytes on one line, opening paragraph after paragraph and never
// closing one there: the summary is read in one pass (a reader that looks for each opening tag's
// end again would take hours over it) and each part shows no more than a message does.
TEST_F(RestClientErrorsTest, LongHtmlPageIsSummarisedInOnePassAndCutToTheMessage) {
    // The title is far longer than the summary shows: of 5000 letters, 200 remain, followed by
    // "...".
    std::string page = "<HTML><head><title>" + std::string(5000, 'T') + "</title></head><body>";
    // 700000 tags of 3 characters make 2100000 characters, just above the 2097152 that the
    // assertion below requires.
    for (int i = 0; i < 700000; ++i) page += "<p>";
    // The line break separates the unclosed paragraphs from the one that is closed, so "Later." is
    // the paragraph found. The heading is again closed by another level.
    page += "\n<h3>Down</h1><p>Later.</p></body></HTML>";
    // Keeps the test meaningful: with a much smaller page, a slow reader would not be noticed.
    ASSERT_GT(page.size(), std::size_t{2} << 20);
    backend->Faults().Answer("POST", "/api/player/savedevicesettings", 502, page, "text/html");
    auto parameters = std::make_shared<RequestParameters>(ApiConfig::Urls::SaveDeviceSettings());
    const auto failure = FailureOf<Vexlings::Game::Utils::Coroutines::EmptyArgument>(parameters);
    const auto* communication = As<ApiCommunicationException>(failure);
    ASSERT_NE(communication, nullptr) << vx::ExceptionMessage(failure);
    EXPECT_EQ(communication->StatusCode(), 502);
    // Compared as a whole, so any of the 700000 open tags left in the summary would fail it.
    EXPECT_EQ(communication->Message(), "HTML Page returned. Details:\nTitle: " + std::string(200, 'T') +
                                            "...\nHeader: Down\nParagraph: Later.\n" + parameters->Url);
}

TEST_F(RestClientErrorsTest, NotFoundNamesTheEntityTypeAndTheIdsAsked) {
    // The server holds no static data of that type.
    auto parameters = std::make_shared<RequestParametersWithData>(ApiConfig::Urls::SelectedEntitiesRetrieval(),
                                                                  std::vector<std::int32_t>{7, 8}, "NoSuchType");
    EXPECT_EQ(parameters->Url, ApiConfig::Urls::Main() + "/nosuchtype/some");
    const auto failure = FailureOf<std::vector<Vexlings::Models::Block>>(parameters);
    ASSERT_NE(As<Vexlings::Models::Caching::EntitiesNotFoundException>(failure), nullptr) << vx::ExceptionMessage(failure);
    // The type in the message comes from the expected result, a list of Block, not from the
    // "NoSuchType" in the URL. The ids are those the parameters carried, in the order asked.
    EXPECT_EQ(vx::ExceptionMessage(failure), "Unable to find entities of type 'Block' with the following IDs: 7, 8.");

    // Data the server has arrives as the records.
    std::optional<std::vector<Vexlings::Models::Block>> blocks;
    // A null failure means the call succeeded; only then does blocks hold a value.
    EXPECT_EQ(FailureOf<std::vector<Vexlings::Models::Block>>(
                  std::make_shared<RequestParametersWithData>(ApiConfig::Urls::SelectedEntitiesRetrieval(),
                                                              std::vector<std::int32_t>{102, 101}, "Block"),
                  &blocks),
              nullptr);
    ASSERT_TRUE(blocks.has_value());
    ASSERT_EQ(blocks->size(), 2u);
    // The records come in the order asked, 102 before 101, not sorted by id.
    EXPECT_EQ((*blocks)[0].Id(), 102);
    EXPECT_EQ((*blocks)[1].Name(), "Weak Crate");
}

// The server prices a purchase itself; an amount the client made up is refused with the server's
// text for the player.
TEST_F(RestClientErrorsTest, MadeUpPriceIsRefusedAndTheRealOneBuys) {
    // Wooden Crate (block 102) costs 100 coins in the sample data.
    double coinsBefore = 0;
    {
        // The block ends the lock before the calls below, since the server needs the state to
        // answer them.
        auto lock = backend->State().Lock();
        coinsBefore = (*backend->State().PlayerOf(backend->Account(0).PlayerId))["Balance"]["Coins"].get<double>();
    }
    // The player can afford the real price, so a refusal below cannot come from a lack of coins.
    ASSERT_GE(coinsBefore, 100);
    Vexlings::Models::Purchase purchase;
    purchase.Type = Vexlings::Models::PurchasableEntityType::Block;
    purchase.ItemId = 102;
    // Offers 1 coin for an item that costs 100.
    purchase.PaidAmount = Vexlings::Models::Currency(vx::Decimal(1), std::nullopt);
    shownErrors.clear();
    const auto refused = FailureOf<std::vector<Vexlings::Models::Reward>>(
        std::make_shared<RequestParametersWithData>(ApiConfig::Urls::PurchaseItem(), purchase));
    const auto* serverSide = As<ApiServerSideException>(refused);
    ASSERT_NE(serverSide, nullptr) << vx::ExceptionMessage(refused);
    EXPECT_EQ(serverSide->StatusCode(), 403);
    // The status 403 belongs to the outer exception; the refusal with the text for the player is
    // the inner one.
    const auto* unallowed = As<Vexlings::Exceptions::UnallowedOperationException>(serverSide->ServerSideException());
    ASSERT_NE(unallowed, nullptr);
    EXPECT_EQ(unallowed->UserMessage(), "The price of this item has changed. Please try again.");

    purchase.PaidAmount = Vexlings::Models::Currency(vx::Decimal(100), std::nullopt);
    std::optional<std::vector<Vexlings::Models::Reward>> rewards;
    EXPECT_EQ(FailureOf<std::vector<Vexlings::Models::Reward>>(
                  std::make_shared<RequestParametersWithData>(ApiConfig::Urls::PurchaseItem(), purchase), &rewards),
              nullptr);
    ASSERT_TRUE(rewards.has_value());
    // A purchase answers with two entries: the unlocked block by its id, and the price as a
    // negative amount of 100.
    ASSERT_EQ(rewards->size(), 2u);
    EXPECT_EQ((*rewards)[0].Type, Vexlings::Models::RewardType::UnlockedBlock);
    EXPECT_EQ((*rewards)[0].Content, 102);
    EXPECT_EQ((*rewards)[1].Content, -100);
    // Held to the end of the test, because the player below is a reference into the shared state.
    auto lock = backend->State().Lock();
    const auto& player = *backend->State().PlayerOf(backend->Account(0).PlayerId);
    // The difference covers both attempts: exactly 100 coins are gone, so the refused purchase
    // took nothing.
    EXPECT_EQ(player["Balance"]["Coins"].get<double>(), coinsBefore - 100);
    EXPECT_EQ(player["Balance"].size(), 2u);
}

} // namespace
