// The lists of ids the development backend's routes take: whole numbers only, whatever else a
// body holds (a number beyond 64 bits reads as a float, whose conversion was undefined).

#include "tests/support/servers/InProcessBackend.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vexlings::Testing::InProcessBackend;

TEST(StaticDataRoutesTest, IdListsTakeWholeNumbersOnly) {
    InProcessBackend backend;
    const auto [token, refresh] = backend.LogIn(backend.Account(1));
    const std::string beyond = "[" + std::string(90, '5') + "]";
    for (const char* route : {"/api/block/some", "/api/player/some", "/api/match/some", "/api/mission/some"}) {
        SCOPED_TRACE(route);
        for (const std::string& body : {beyond, std::string("[1e30]"), std::string("[101.5]"), std::string(R"(["101"])"),
                                        std::string("{}"), std::string("[18446744073709551615]")})
            EXPECT_EQ(backend.SendAs(token, "POST", route, body).Status, 400) << body;
        EXPECT_EQ(backend.SendAs(token, "POST", route, "[101]").Status, 200);
    }
}

} // namespace
