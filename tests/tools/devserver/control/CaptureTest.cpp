// What the development backend keeps of the requests it receives: nothing unless a test asks, and
// then a bounded capture, so that whoever reaches the server cannot make it hold what they send.

#include "tools/devserver/control/Capture.h"

#include "tests/support/data/SampleData.h"
#include "tests/support/servers/InProcessBackend.h"
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>

#include <string>

namespace {

using Vexlings::DevServer::Capture;
using Vexlings::Testing::InProcessBackend;

// Sixteen large posts, unauthenticated, to a server a developer runs: the server refuses each and
// keeps none of them (it once kept every body before routing and authentication, whatever the
// route then said: 16 posts of 40 MB grew it by 640 MB).
TEST(CaptureTest, AServerNobodyAskedToCaptureKeepsNothingOfWhatItReceives) {
    Vexlings::DevServer::DevServerOptions options;
    options.DataFolder = std::filesystem::absolute(Vexlings::Testing::SampleDataDirectory());
    Vexlings::DevServer::DevServer server(options);
    server.Start();
    httplib::Client client(server.BaseUrl());
    const std::string body(8u << 20, '[');
    for (int i = 0; i < 16; ++i) {
        const auto answer = client.Post("/api/log/addmatchlog", body, "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 401);
    }
    EXPECT_TRUE(server.Captured().Requests().empty());
    server.Stop();
}

TEST(CaptureTest, ACaptureKeepsTheNewestRequestsAndTheStartOfEachBody) {
    InProcessBackend backend;
    const std::string large((3u << 20) + 5, 'x');
    EXPECT_EQ(backend.Send("POST", "/api/log/addmatchlog", large).Status, 401);
    auto requests = backend.Server().Captured().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Body, large.substr(0, Capture::kMaxBodyBytes));
    EXPECT_EQ(requests[0].BodySize, large.size());

    for (std::size_t i = 0; i < Capture::kMaxEntries + 10; ++i) backend.Send("GET", "/api/nothing/" + std::to_string(i));
    requests = backend.Server().Captured().Requests();
    ASSERT_EQ(requests.size(), Capture::kMaxEntries);
    EXPECT_EQ(requests.front().Path, "/api/nothing/10") << "the oldest went first";
    EXPECT_EQ(requests.back().Path, "/api/nothing/" + std::to_string(Capture::kMaxEntries + 9));
    EXPECT_EQ(requests.back().Status, 404);
}

} // namespace
