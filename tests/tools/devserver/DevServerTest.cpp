// The development backend as the game's client and a plain HTTP client meet it: fault scripts and
// the capture, the server's authority over roles, prices and matches, static data by version and
// the blob store.

#include "tools/devserver/DevServer.h"

#include "backend/ApiCommunicationException.h"
#include "backend/ApiConfig.h"
#include "backend/ApiServerSideException.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"
#include "tools/devserver/blob/HttpDate.h"
#include "utils/exceptions/ConnectivityException.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "utils/extensions/RestExtensions.h"

#include "base/errors/Exception.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::ApiConfig;
using Vexlings::Game::ApiProxy::ApiServerSideException;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::RequestParameters;
using Vexlings::Game::ApiProxy::RequestParametersWithData;
using Vexlings::Game::ApiProxy::RestClient;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Utils::Coroutines::EmptyArgument;
namespace ExtensionMethods = Vexlings::Game::Utils::ExtensionMethods;

// Two ways to reach one development server: Call goes through the game's own client, with its
// retries and mapping of failures, and Raw sends plain HTTP requests. Both use the token that the
// last log-in left in AuthenticationManager, so a test changes its player by logging in again.
class DevServerTest : public Vexlings::Testing::BackendTest {
protected:
    // Failure stays null after a success and also when the frames ran out, so Ended tells these
    // two apart.
    struct Outcome {
        bool Ended = false;
        std::exception_ptr Failure;
        std::string Answer;
    };

    // A call of the game's client, run to its end (or until `maxFrames` have passed).
    // A stalled exchange holds its worker, so frames then run without waiting for the workers.
    Outcome Call(std::shared_ptr<RequestParameters> parameters, int maxFrames = 600, bool waitForWorkers = true) {
        auto callbacks = std::make_shared<Callbacks<>>();
        Outcome outcome;
        callbacks->AddFailureHandler([&](std::string, std::exception_ptr e) { outcome.Failure = e; });
        // Counted before the request goes out, because the log may still hold such lines from
        // earlier cases. Only a rise above this number shows that the present call has given up an
        // attempt.
        const int retriesBefore = game->Log().Count("Unable to properly send a request to API");
        ExtensionMethods::CallAsync(std::move(parameters), callbacks);
        if (!waitForWorkers) {
            // The request has reached the server and is held there before the client's clock runs on.
            game->RunFrames(2);
            // Polls in real time for at most 500 times 10 ms, about five seconds, until the server
            // reports a stalled request.
            for (int i = 0; i < 500 && backend->Faults().StalledCount() == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // More than one stalled request would mean that another exchange is held too, and the
            // frames below would not be timing this one alone.
            EXPECT_EQ(backend->Faults().StalledCount(), 1);
        }
        const auto ended = [&] { return callbacks->IsEnded(); };
        // The held attempt's worker is not waited for until the client has given up on it.
        if (!waitForWorkers)
            game->RunUntil(
                [&] { return ended() || game->Log().Count("Unable to properly send a request to API") > retriesBefore; },
                maxFrames);
        // By now a stalled attempt has been given up or the call has ended, so the retry can be
        // run to its answer in the usual way.
        outcome.Ended = RunUntil(ended, maxFrames);
        return outcome;
    }

    // The mapped server-side failure's user message, or the failure's kind when it is not one.
    static std::string ServerSideText(const std::exception_ptr& failure) {
        // Unwraps two layers: the client's exception first, then the server-side one it carries.
        // `failure` must not be null, since std::rethrow_exception needs an exception to throw.
        try {
            std::rethrow_exception(failure);
        } catch (const ApiServerSideException& e) {
            try {
                std::rethrow_exception(e.ServerSideException());
            } catch (const Vexlings::Exceptions::UnallowedOperationException& unallowed) {
                // Status and user message are joined so that a test can compare both at once, as
                // in "403 You are not allowed to do this."
                return std::to_string(e.StatusCode()) + " " + unallowed.UserMessage().value_or("");
            } catch (...) {
                return "another server-side kind";
            }
        } catch (...) {
            return "not server-side: " + vx::ExceptionMessage(failure);
        }
    }

    // A plain client of the same server, for what the game's client does not send itself.
    httplib::Client Raw() {
        httplib::Client client(backend->BaseUrl());
        // The wait for an answer is limited to five seconds, so a server that does not reply fails
        // the test and does not hang it.
        client.set_read_timeout(5, 0);
        return client;
    }
    // The token is read at the time of the call, so headers made after another log-in carry the
    // new player's token. Without a token the value is just "Bearer ", which keeps the header
    // present.
    httplib::Headers Bearer() {
        return {{"Authorization", "Bearer " + AuthenticationManager::AccessToken().value_or("")}};
    }
};

TEST_F(DevServerTest, FaultScriptsDriveEachKindOfFailureAndTheCaptureShowsWhatWasSent) {
    ASSERT_TRUE(LogIn(backend->Account(0)));
    // One row per fault. The script, the trace in the capture and what the client finally sees are
    // given apart, because a fault on the server need not be a failure for the client: a dropped
    // connection is captured as "drop" while the call still succeeds on its second attempt.
    struct Case {
        const char* Name;
        std::function<void()> Script;
        const char* ExpectedFault; // as captured
        int ExpectedStatus;        // as captured; 0 for none
        const char* ExpectedFailure; // part of the client's failure message; null: success
        // Requests that reached the server: a network failure is sent again, then answered.
        std::size_t ExpectedRequests = 1;
    };
    auto& faults = backend->Faults();
    // The scripts and the captures are looked up by method and path, so this has to be the path
    // that ApiConfig::Urls::Timezone() leads to.
    const std::string path = "/api/player/timezone";
    const Case cases[] = {
        {"status code", [&] { faults.Answer("POST", path, 503, "busy", "text/plain"); }, "scripted", 503, "503: busy"},
        {"delay", [&] { faults.Delay("POST", path, std::chrono::milliseconds(200)); }, "delay", 200, nullptr},
        {"dropped connection", [&] { faults.Drop("POST", path); }, "drop", 0, nullptr, 2},
        {"stall past the time-out", [&] { faults.Stall("POST", path); }, "stall", 0, nullptr, 2},
        {"no fault", [] {}, "", 200, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Cleared before the script is set, so that the request counts below belong to this case
        // alone.
        backend->Captured().Clear();
        c.Script();
        auto parameters = std::make_shared<RequestParametersWithData>(ApiConfig::Urls::Timezone(), 120);
        // Only the stall holds a worker. Waiting for the workers in that case would block the
        // frames whose clock has to reach the client's time-out.
        const bool stalls = std::string(c.ExpectedFault) == "stall";
        // Twice the default number of frames, as one call may include a time-out and a second
        // attempt.
        const Outcome outcome = Call(parameters, 1200, !stalls);
        ASSERT_TRUE(outcome.Ended);
        if (c.ExpectedFailure == nullptr) {
            EXPECT_EQ(outcome.Failure, nullptr) << vx::ExceptionMessage(outcome.Failure);
        } else {
            ASSERT_NE(outcome.Failure, nullptr);
            EXPECT_NE(vx::ExceptionMessage(outcome.Failure).find(c.ExpectedFailure), std::string::npos)
                << vx::ExceptionMessage(outcome.Failure);
        }
        // A stalled request is captured once the server lets it go.
        backend->Faults().ReleaseStalls();
        // The server records it on its own thread, in real time.
        ASSERT_TRUE(RunUntil(
            [&] {
                // The short sleep turns frames into real time: 3000 of them give the server's
                // thread about three seconds or more to record the request.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return backend->Captured().Requests("POST", path).size() >= c.ExpectedRequests;
            },
            3000));
        const auto captured = backend->Captured().Requests("POST", path);
        // The wait above accepts more requests than expected, and this exact count then catches a
        // surplus retry. For "status code" it shows that a 503 answer is not sent again.
        ASSERT_EQ(captured.size(), c.ExpectedRequests);
        // A held request is captured when it is let go, after the answered one that followed it.
        const auto faulted = std::find_if(captured.begin(), captured.end(),
                                          [&](const auto& request) { return request.Fault == c.ExpectedFault; });
        // Must hold before the iterator is dereferenced. For the case without a fault the expected
        // text is empty and matches the one plain request.
        ASSERT_NE(faulted, captured.end());
        EXPECT_EQ(faulted->Status, c.ExpectedStatus);
        for (const auto& request : captured) {
            // Compares addresses, not contents, to pass over the faulted request itself. What
            // remains is the retry, which must have been answered normally.
            if (&request == &*faulted) continue;
            EXPECT_EQ(request.Fault, "");
            EXPECT_EQ(request.Status, 200);
        }
        // The retry has to repeat the body and headers of the first attempt, so this loop covers
        // the faulted requests as well.
        for (const auto& request : captured) {
            EXPECT_EQ(request.Body, "120");
            EXPECT_EQ(request.Header("Content-Type"), "application/json");
            EXPECT_EQ(request.Header("Authorization"), "Bearer " + *AuthenticationManager::AccessToken());
        }
    }
    // The answered requests changed the server's state; the faulted ones did not reach it.
    auto lock = backend->State().Lock();
    // Read under the lock because the server works on threads of its own.
    EXPECT_EQ(backend->State().Timezones.at(backend->Account(0).PlayerId), 120);
}

TEST_F(DevServerTest, AdminCallsAndStaticDataWritesNeedTheAdminRole) {
    // A function and not a shared object, so that each call of it hands the client fresh
    // parameters.
    const auto revalidate = [] { return std::make_shared<RequestParameters>(ApiConfig::Urls::GetAllFortressToRevalidate_Admin()); };
    const auto save = [] {
        const std::string record = nlohmann::json{{"Id", 101}, {"Name", "Sturdy Crate"}}.dump();
        return std::make_shared<RequestParametersWithData>(ApiConfig::Urls::SingleEntitySave(),
                                                           std::vector<std::uint8_t>(record.begin(), record.end()), "Block");
    };
    // This account has no admin role, while account 3 used further down has it. The same two
    // requests are sent as both, so the player behind the token is what differs.
    ASSERT_TRUE(LogIn(backend->Account(0)));
    EXPECT_EQ(ServerSideText(Call(revalidate()).Failure), "403 You are not allowed to do this.");
    // A body the client calls an admin's is still judged by the token's player.
    auto claimed = save();
    // The header claims the role, and the answer must stay the same 403 as without it.
    claimed->AdditionalHeaders = {{"X-Roles", "Admin"}};
    EXPECT_EQ(ServerSideText(Call(claimed).Failure), "403 You are not allowed to do this.");

    ASSERT_TRUE(LogIn(backend->Account(3)));
    EXPECT_EQ(Call(revalidate()).Failure, nullptr);
    std::int64_t versionBefore = 0;
    {
        // The block releases the lock before the save is sent. Kept any longer, it would stop a
        // server thread that needs the state, and the call would wait for its answer in vain.
        auto lock = backend->State().Lock();
        versionBefore = backend->State().Static.Version();
    }
    EXPECT_EQ(Call(save()).Failure, nullptr);
    auto client = Raw();
    // Asks for what is newer than the version noted before the save. If that was 1020, the saved
    // block has row version 1021 and the reply's own version is 1021 too.
    const auto changed = client.Get(("/api/staticdata/version/" + std::to_string(versionBefore)).c_str(), Bearer());
    // httplib gives a result that is false when no answer came, so this has to hold before the
    // status is read.
    ASSERT_TRUE(changed);
    ASSERT_EQ(changed->status, 200);
    const auto reply = nlohmann::json::parse(changed->body);
    // A single block shows that the save raised the version of the saved record alone and left the
    // others as they were.
    ASSERT_EQ(reply["Blocks"].size(), 1u);
    EXPECT_EQ(reply["Blocks"][0]["name"], "Sturdy Crate");
    EXPECT_EQ(reply["Blocks"][0]["rowVersion"], versionBefore + 1);
    EXPECT_EQ(reply["version"], versionBefore + 1);
    // Nothing was saved among the races, so their collection comes back empty.
    EXPECT_TRUE(reply["Races"].empty());
}

TEST_F(DevServerTest, StaticDataIsServedByVersionTypeAndIds) {
    ASSERT_TRUE(LogIn(backend->Account(0)));
    auto client = Raw();
    // Version 0 lies below the row versions of the seeded data, so this request brings the full
    // set.
    const auto all = client.Get("/api/staticdata/version/0", Bearer());
    ASSERT_TRUE(all);
    ASSERT_EQ(all->status, 200);
    const auto reply = nlohmann::json::parse(all->body);
    for (const char* collection : {"Banners", "Blocks", "BlockCategories", "ColorSets", "Joints", "Materials", "Projectiles",
                                   "Races", "RuleModifiers", "Shots", "Skins", "Weapons"}) {
        SCOPED_TRACE(collection);
        EXPECT_FALSE(reply[collection].empty());
    }
    const std::int64_t newest = reply["version"].get<std::int64_t>();
    // Asking with the newest version brings no blocks: the comparison is strictly "newer than", so
    // a client that is up to date is not sent the same records again.
    const auto none = nlohmann::json::parse(client.Get(("/api/staticdata/version/" + std::to_string(newest)).c_str(), Bearer())->body);
    EXPECT_TRUE(none["Blocks"].empty());

    // The client writes type names in lower case; fixed paths may come in capitals.
    const auto blocks = client.Get("/api/block/all/version/1017", Bearer());
    ASSERT_EQ(blocks->status, 200);
    // Strictly greater again: a block whose row version is exactly 1017 must not be in the answer.
    for (const auto& block : nlohmann::json::parse(blocks->body)) EXPECT_GT(block["rowVersion"].get<int>(), 1017);
    EXPECT_EQ(client.Get("/API/Block/All", Bearer())->status, 200);
    EXPECT_EQ(client.Get("/api/nosuchtype/all", Bearer())->status, 404);
    // Without a token nothing is served.
    EXPECT_EQ(client.Get("/api/block/all")->status, 401);
}

TEST_F(DevServerTest, MatchInputsComeOnlyFromThePlayersOfTheMatch) {
    ASSERT_TRUE(LogIn(backend->Account(2))); // not a player of the seeded match
    auto client = Raw();
    // The frame goes out byte for byte. Building the string from iterators keeps the zero bytes,
    // at which a C string would end.
    const auto post = [&](std::vector<std::uint8_t> frame) {
        return client.Post("/api/binarymessage", Bearer(), std::string(frame.begin(), frame.end()), "application/octet-stream");
    };
    const int match = backend->Server().Options().SeedMatchId;
    // A skip-turn input for the seeded match: type 11, match id, turn 1, the rest zero.
    std::vector<std::uint8_t> skip = {11, static_cast<std::uint8_t>(match), static_cast<std::uint8_t>(match >> 8), 0, 0, 1, 0};
    // Seven bytes are written out above and 17 zero bytes follow, 24 in all. The match id is sent
    // with its lowest byte first, so 300 would go as 44, 1, 0, 0. The upper two bytes are fixed at
    // zero, which limits the id to 65535.
    skip.resize(skip.size() + 4 + 4 + 1 + 8, 0);
    const auto refused = post(skip);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    // The client picks the exception to raise from this type name, so the status alone would not
    // be enough.
    EXPECT_EQ(nlohmann::json::parse(refused->body)["exceptionType"], "Vexlings.Exceptions.UnallowedOperationException");
    // Presence is reported for one's own player only.
    const int other = backend->Account(0).PlayerId;
    // The presence frame names account 0 while the token belongs to account 2.
    EXPECT_EQ(post({9, static_cast<std::uint8_t>(other), static_cast<std::uint8_t>(other >> 8), 0, 0, 0, 0})->status, 403);
    // Types only the server sends.
    EXPECT_EQ(post({3, 0, 0, 0, 0})->status, 403);
    // A refused frame must not be passed on, so the status codes are not the only proof.
    EXPECT_TRUE(backend->Captured().Deliveries().empty());
}

TEST_F(DevServerTest, BlobStoreKeepsUserFilesWithTheProtocolHeaders) {
    ASSERT_TRUE(LogIn(backend->Account(0)));
    auto client = Raw();
    const auto signatureAnswer = client.Get("/api/player/getblobsas", Bearer());
    ASSERT_EQ(signatureAnswer->status, 200);
    // The body is a JSON string, and parsing it removes the quotes. The result is a query string
    // that is put after "?" in the targets below.
    const std::string signature = nlohmann::json::parse(signatureAnswer->body).get<std::string>();
    const std::string blob = "/user-data/vocal-message/0b5e2a52-5f8e-4c43-9a51-6f1d0c4e8a11";
    // The protocol version is the one header that the cases vary. The date is taken when the
    // headers are built, so it is current for each request.
    const auto headers = [](const char* version) {
        return httplib::Headers{{"x-ms-version", version},
                                {"x-ms-date", Vexlings::DevServer::FormatHttpDate(std::time(nullptr))},
                                {"x-ms-blob-type", "BlockBlob"},
                                {"Cache-Control", "max-age=300, must-revalidate"}};
    };
    // The first four bytes are given with their length, and one of them lies above 127. Reading
    // them back unchanged shows that the body is stored as bytes, although it is sent as
    // application/json.
    const std::string content = std::string("\x78\x9c\x01\x02", 4) + "voice";

    struct Case {
        const char* Name;
        std::string Target;
        const char* Version;
        int ExpectedStatus;
    };
    // The refused writes come first, and three of them aim at the same blob as the last one. The
    // forged signature keeps the beginning of the real one and changes its end.
    const Case cases[] = {
        {"no signature", blob, "2015-02-21", 403},
        {"forged signature", blob + "?" + signature.substr(0, signature.size() - 4) + "AAA%3D", "2015-02-21", 403},
        {"other protocol version", blob + "?" + signature, "2019-12-12", 400},
        {"unknown folder", "/user-data/other/x?" + signature, "2015-02-21", 400},
        {"stored", blob + "?" + signature, "2015-02-21", 201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto put = client.Put(c.Target.c_str(), headers(c.Version), content, "application/json");
        ASSERT_TRUE(put);
        EXPECT_EQ(put->status, c.ExpectedStatus);
        // Refusals carry an XML error body and not the JSON that the rest of the API answers with.
        if (c.ExpectedStatus != 201) {
            EXPECT_NE(put->body.find("<Error><Code>"), std::string::npos);
        }
    }

    // Read anonymously, with the date it was stored and the revalidation the client asks for.
    const auto got = client.Get(blob.c_str());
    ASSERT_EQ(got->status, 200);
    // Equal contents also show that the refused writes left nothing behind in place of the stored
    // file.
    EXPECT_EQ(got->body, content);
    EXPECT_EQ(got->get_header_value("Cache-Control"), "max-age=300, must-revalidate");
    const std::string lastModified = got->get_header_value("Last-Modified");
    // Has to hold before the parsed date is dereferenced below to make an older one.
    ASSERT_TRUE(Vexlings::DevServer::ParseHttpDate(lastModified).has_value()) << lastModified;
    // The date equals the time of storing, so the blob counts as unchanged and the answer is 304.
    EXPECT_EQ(client.Get(blob.c_str(), {{"If-Modified-Since", lastModified}})->status, 304);
    // One minute before the stored date: the blob is newer than the copy the client claims to
    // have, so it is sent again with 200.
    const auto older = Vexlings::DevServer::FormatHttpDate(*Vexlings::DevServer::ParseHttpDate(lastModified) - 60);
    EXPECT_EQ(client.Get(blob.c_str(), {{"If-Modified-Since", older}})->status, 200);
    const auto missing = client.Get("/user-data/vocal-message/none");
    EXPECT_EQ(missing->status, 404);
    // The code in the body tells a missing blob from some other 404.
    EXPECT_NE(missing->body.find("BlobNotFound"), std::string::npos);
}

TEST_F(DevServerTest, LogInRoadAccountsAndAuthModes) {
    auto client = Raw();
    const httplib::Headers clientHeaders = {{"client_id", "256"},
                                            {"client_secret", backend->Server().Options().ClientSecret},
                                            {"X-Device-Guid", "256|phone-a"}};
    // Asks how this name would log in from this device. No answer, or a status other than 200,
    // gives -1, which equals none of the modes expected below.
    const auto authMode = [&](const char* name, const char* device) {
        const auto answer = client.Post("/api/accounts/authmode", nlohmann::json{{"Username", name}, {"DeviceId", device}}.dump(),
                                        "application/json");
        return answer && answer->status == 200 ? std::stoi(answer->body) : -1;
    };
    EXPECT_EQ(authMode("Fresh_Player", "256|phone-a"), 0); // Register
    EXPECT_EQ(authMode("Veteran", "256|phone-a"), 2);      // UserPassword

    // A device-based account: bound to the device whose identity the header sends, with a secret of
    // that install as its password.
    const std::string secret = "q8Rs8VmB4gSr6Ew4Bx4DmJ";
    // Kept as text because it is used twice: for the registration that succeeds and, parsed again,
    // for the case where the name is taken.
    const std::string account = nlohmann::json{{"UserName", "Fresh_Player"}, {"Password", secret},
                                               {"ConfirmPassword", secret}, {"IsDeviceBased", true},
                                               {"PortraitAnimal", 2}, {"ColorSetId", 1}, {"TimezoneUtcOffset", 60}}
                                    .dump();
    const auto registered = client.Post("/api/accounts/register", clientHeaders, account, "application/json");
    ASSERT_TRUE(registered);
    ASSERT_EQ(registered->status, 200) << registered->body;
    const auto tokens = nlohmann::json::parse(registered->body);
    // The registration logs the player in at once: the tokens come with its answer, and no
    // separate log-in is made in this test.
    EXPECT_TRUE(tokens.contains("access_token") && tokens.contains("refresh_token") && tokens.contains("iot_token"));
    EXPECT_EQ(authMode("Fresh_Player", "256|phone-a"), 1); // DeviceId
    // Two points in one line. The name in lower case still finds the account, as an unknown name
    // would give 0, and a device other than the bound one is asked for a password.
    EXPECT_EQ(authMode("fresh_player", "256|phone-b"), 2);

    struct Case {
        const char* Name;
        httplib::Headers Headers;
        // nlohmann::json reads a list of pairs that begin with a string as an object, which is why
        // the rows below can be written with plain braces.
        nlohmann::json Body;
        int ExpectedStatus;
        const char* ExpectedType;
    };
    // Apart from "taken", the cases use one name that is never registered, so a refusal cannot
    // come from the name being in use. In the device cases the password is either an identity or
    // too short: the short one has 12 characters, while the accepted secret has 22. The missing
    // device header and the wrong client secret are tried with passwords that agree.
    const Case refusals[] = {
        {"taken", clientHeaders, nlohmann::json::parse(account), 403, "Vexlings.Exceptions.UnallowedOperationException"},
        {"passwords differ", clientHeaders,
         {{"UserName", "Other_Player"}, {"Password", "a-password"}, {"ConfirmPassword", "b-password"}}, 400,
         "Vexlings.Exceptions.IncorrectParameterException"},
        {"another device's identity", clientHeaders,
         {{"UserName", "Other_Player"}, {"Password", "256|phone-z"}, {"ConfirmPassword", "256|phone-z"}, {"IsDeviceBased", true}},
         400, "Vexlings.Exceptions.IncorrectParameterException"},
        {"the device's own identity", clientHeaders,
         {{"UserName", "Other_Player"}, {"Password", "256|phone-a"}, {"ConfirmPassword", "256|phone-a"}, {"IsDeviceBased", true}},
         400, "Vexlings.Exceptions.IncorrectParameterException"},
        {"a short secret", clientHeaders,
         {{"UserName", "Other_Player"}, {"Password", "short-secret"}, {"ConfirmPassword", "short-secret"}, {"IsDeviceBased", true}},
         400, "Vexlings.Exceptions.IncorrectParameterException"},
        {"a device account without its device", {{"client_id", "256"}, {"client_secret", backend->Server().Options().ClientSecret}},
         {{"UserName", "Other_Player"}, {"Password", secret}, {"ConfirmPassword", secret}, {"IsDeviceBased", true}},
         400, "Vexlings.Exceptions.IncorrectParameterException"},
        {"unknown client", {{"client_id", "256"}, {"client_secret", "wrong"}, {"X-Device-Guid", "256|phone-a"}},
         {{"UserName", "Other_Player"}, {"Password", "a-password"}, {"ConfirmPassword", "a-password"}}, 403,
         "Vexlings.Exceptions.UnallowedOperationException"},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.Name);
        const auto answer = client.Post("/api/accounts/register", c.Headers, c.Body.dump(), "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.ExpectedStatus);
        // Two rules can share a status, so the exception type is compared as well. It is what
        // separates a parameter error from a call that is not allowed.
        EXPECT_EQ(nlohmann::json::parse(answer->body)["exceptionType"], c.ExpectedType);
    }

    // The new player's profile and the match log it uploads.
    const httplib::Headers bearer = {{"Authorization", "Bearer " + tokens["access_token"].get<std::string>()}};
    const auto profile = client.Post("/api/player", bearer, "1", "application/json");
    ASSERT_EQ(profile->status, 200);
    // The profile shows the name as it was written at registration, with its capitals, although
    // look-ups ignore them.
    EXPECT_EQ(nlohmann::json::parse(profile->body)["Name"], "Fresh_Player");
    EXPECT_EQ(client.Post("/api/log/addmatchlog", bearer, R"({"MatchId":5001,"Lines":["turn 1"]})", "application/json")->status, 200);
    // Taken after the last request, so holding it to the end of the test blocks no answer that is
    // still awaited.
    auto lock = backend->State().Lock();
    ASSERT_EQ(backend->State().MatchLogs.size(), 1u);
    EXPECT_EQ(backend->State().MatchLogs[0]["Log"]["MatchId"], 5001);
}

TEST_F(DevServerTest, ResetBringsTheSeedBack) {
    ASSERT_TRUE(LogIn(backend->Account(0)));
    // Left unused on purpose: a script that survived the reset would answer the next post to this
    // path with 500.
    backend->Faults().Answer("POST", "/api/player", 500, "{}");
    backend->Server().Reset();
    EXPECT_TRUE(backend->Captured().Requests().empty());
    // The old token no longer opens anything, and no script is left.
    auto client = Raw();
    // The client still holds the token from before the reset, so this request sends a well-formed
    // token that the server no longer knows.
    EXPECT_EQ(client.Post("/api/player", Bearer(), "1", "application/json")->status, 401);
    ASSERT_TRUE(LogIn(backend->Account(0)));
    // A new log-in is enough to work again, which also shows that the seeded accounts are back.
    EXPECT_EQ(client.Post("/api/player", Bearer(), "1", "application/json")->status, 200);
}

} // namespace

namespace {

// The other player's status and the end-of-match report are answered to the players of the match
// only; the report is checked and kept, and ends the match on the server.
TEST_F(DevServerTest, OpponentStatusAndEndOfMatchReportBelongToThePlayersOfTheMatch) {
    const int match = backend->Server().Options().SeedMatchId;
    const int first = backend->Account(0).PlayerId;
    const int second = backend->Account(1).PlayerId;
    ASSERT_TRUE(LogIn(backend->Account(0)));
    // The raw client sends the token of account 0, so the "opponent" in the answers is account 1.
    auto client = Raw();
    // The second player reports nothing yet: offline; then its presence is what it last sent.
    const auto status = [&] { return client.Get("/api/match/" + std::to_string(match) + "/opponentstatus", Bearer()); };
    auto answer = status();
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    auto body = nlohmann::json::parse(answer->body);
    EXPECT_EQ(body["PlayerId"], second);
    EXPECT_EQ(body["Status"], 5);
    EXPECT_EQ(body["MatchId"], match);
    {
        // The presence is put straight into the state, as if the second player had sent it. The
        // lock ends with the block, before the status is asked for again.
        auto lock = backend->Server().State().Lock();
        backend->Server().State().Presence[second] = {{"PlayerId", second}, {"Status", 3}, {"Availability", 1},
                                                      {"LastStatusUpdateUtc", "2026-12-27T10:00:00.000Z"}};
    }
    body = nlohmann::json::parse(status()->body);
    EXPECT_EQ(body["Status"], 3);
    EXPECT_EQ(body["LastStatusUpdateUtc"], "2026-12-27T10:00:00.000Z");
    // A match the player does not belong to is refused with 403, so the answer does not tell
    // whether such a match exists.
    EXPECT_EQ(client.Get("/api/match/999/opponentstatus", Bearer())->status, 403);

    const auto report = [&](const std::string& json) { return client.Post("/api/match/endgame", Bearer(), json, "application/json"); };
    // The ids are put in at run time because they come from the server's options and accounts. The
    // refused reports below vary this one, by leaving out the damage or by changing the winner or
    // the match.
    const std::string ok = R"({"MatchId":)" + std::to_string(match) + R"(,"WinningPlayerId":)" + std::to_string(first) +
                           R"(,"TotalDamageInflicted":12.5,"MissionProgress":[{"MissionId":3,"Progress":1.0}]})";
    struct Case {
        const char* name;
        std::string body;
        int status;
    };
    // Malformed or impossible contents give 400, while a report for a match that is not the
    // player's gives 403.
    const std::vector<Case> refused{
        {"not JSON", "{", 400},
        {"no damage", R"({"MatchId":)" + std::to_string(match) + R"(,"WinningPlayerId":)" + std::to_string(first) + "}", 400},
        {"a winner outside the match", R"({"MatchId":)" + std::to_string(match) + R"(,"WinningPlayerId":777,"TotalDamageInflicted":1})", 400},
        {"another match", R"({"MatchId":999,"WinningPlayerId":)" + std::to_string(first) + R"(,"TotalDamageInflicted":1})", 403},
    };
    // These are sent before the good report, while the match is still being played, so their
    // status comes from the report itself and not from a match that is over.
    for (const Case& c : refused) EXPECT_EQ(report(c.body)->status, c.status) << c.name;
    const auto accepted = report(ok);
    ASSERT_EQ(accepted->status, 200);
    const auto outcome = nlohmann::json::parse(accepted->body);
    EXPECT_TRUE(outcome["Rewards"].is_array());
    EXPECT_EQ(outcome["AskForFortressRatings"], false);
    auto lock = backend->Server().State().Lock();
    // Exactly one report is kept, which shows that the four refused ones were not stored.
    ASSERT_EQ(backend->Server().State().EndgameReports.size(), 1u);
    EXPECT_EQ(backend->Server().State().EndgameReports[0]["PlayerId"], first);
    // 12.5 has an exact binary form, so comparing the numbers for equality is sound here.
    EXPECT_EQ(backend->Server().State().EndgameReports[0]["Report"]["TotalDamageInflicted"], 12.5);
    // The accepted report has ended the match. The pointer from FindMatch is used while the lock
    // is held.
    EXPECT_FALSE(backend->Server().State().FindMatch(match)->Playing);
}

// A resignation ends the match the player is playing, on the server; with none left to play it is
// refused.
TEST_F(DevServerTest, AResignationEndsThePlayersMatch) {
    const int match = backend->Server().Options().SeedMatchId;
    const int first = backend->Account(0).PlayerId;
    ASSERT_TRUE(LogIn(backend->Account(0)));
    auto client = Raw();
    // The body is empty and names no match: the server has to find it through the player of the
    // token.
    const auto surrender = [&] { return client.Post("/api/match/surrender", Bearer(), "", "application/json"); };
    const auto resigned = surrender();
    ASSERT_TRUE(resigned);
    EXPECT_EQ(resigned->status, 200);
    {
        // The block frees the lock before the second resignation is sent below.
        auto lock = backend->Server().State().Lock();
        ASSERT_EQ(backend->Server().State().Surrenders.size(), 1u);
        EXPECT_EQ(backend->Server().State().Surrenders[0]["PlayerId"], first);
        // The id was not in the request, so this shows that the server picked the right match by
        // itself.
        EXPECT_EQ(backend->Server().State().Surrenders[0]["MatchId"], match);
        EXPECT_FALSE(backend->Server().State().FindMatch(match)->Playing);
    }
    EXPECT_EQ(surrender()->status, 403) << "no match is left to give up";
}

// The seed match's record is the sample recorded match, served to the players of the match only, in
// the order asked, unknown ids left out.
TEST_F(DevServerTest, TheRecordsOfMatchesGoToTheirPlayers) {
    const int match = backend->Server().Options().SeedMatchId;
    // Gives status and body together, or 0 and an empty text when no answer came. The headers are
    // built inside, so after a second log-in the same call asks as the new player.
    const auto some = [&](const std::string& ids) {
        auto client = Raw();
        const auto answer = client.Post("/api/match/some", Bearer(), ids, "application/json");
        return answer ? std::make_pair(answer->status, answer->body) : std::make_pair(0, std::string());
    };
    ASSERT_TRUE(LogIn(backend->Account(0)));
    // The unknown id is asked for first, so the one record that comes back shows that the id was
    // passed over and did not stop the search.
    const auto [status, body] = some("[999, " + std::to_string(match) + "]");
    ASSERT_EQ(status, 200);
    const auto records = nlohmann::json::parse(body);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["id"], match);
    EXPECT_EQ(records[0]["leftPlayerId"], backend->Account(0).PlayerId);
    EXPECT_EQ(records[0]["attacksPerformed"].size(), 11u) << "the seed match's shots";
    // An unfinished JSON text is a bad request, unlike a well-formed list with unknown ids, which
    // succeeds.
    EXPECT_EQ(some("{").first, 400);
    ASSERT_TRUE(LogIn(backend->Account(2)));
    // An outsider gets an empty list for a match that does exist, just as for an id the server
    // does not know.
    EXPECT_EQ(some("[" + std::to_string(match) + "]").second, "[]") << "a player outside the match";
}

} // namespace
