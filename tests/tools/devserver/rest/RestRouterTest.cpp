// The development backend's answers to requests no route takes, whatever bytes their path holds.

#include "tools/devserver/rest/RestRouter.h"

#include "tests/support/servers/InProcessBackend.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using Vexlings::Testing::InProcessBackend;

// A path that is not UTF-8 is named in the error body all the same: the answer is the 404 of no
// route (its own body's encoding made it a 500 before), and the body is JSON the client reads.
TEST(RestRouterTest, APathThatIsNotUtf8GetsTheNotFoundOfNoRoute) {
    InProcessBackend backend;
    for (const std::string& path : {std::string("/api/\xff\xfe"), std::string("/api/player/\xc3"), std::string("/\x80/x")}) {
        SCOPED_TRACE(path);
        const auto answer = backend.Send("GET", path);
        EXPECT_EQ(answer.Status, 404);
        const auto body = nlohmann::json::parse(answer.Body, nullptr, false);
        ASSERT_TRUE(body.is_object()) << answer.Body;
        EXPECT_EQ(body["exceptionType"], "Vexlings.Exceptions.EntityNotFoundException");
        EXPECT_NE(body["exceptionMessage"].get<std::string>().find("No endpoint GET"), std::string::npos);
    }
}

} // namespace
