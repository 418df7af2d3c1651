// The development backend's player routes on the time zone a player reports.

#include "tests/support/servers/InProcessBackend.h"
#include "tools/devserver/state/ServerState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vexlings::Testing::InProcessBackend;

// An offset is checked as the number it is: one beyond 32 bits used to wrap to a small offset
// before the range check and be taken.
TEST(PlayerRoutesTest, TimeZoneOffsetsAreCheckedBeforeAnythingWraps) {
    InProcessBackend backend;
    const auto [token, refresh] = backend.LogIn(backend.Account(0));
    const int player = backend.Account(0).PlayerId;
    const struct {
        const char* body;
        int status;
    } cases[] = {
        {"60", 200},
        {"-840", 200},
        {"4294967356", 400},           // 2^32 + 60
        {"18446744073709551556", 400}, // 2^64 - 60
        {"-4294967236", 400},          // -2^32 + 60
        {"841", 400},
        {"60.5", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(backend.SendAs(token, "POST", "/api/player/timezone", c.body).Status, c.status);
    }
    auto lock = backend.Server().State().Lock();
    EXPECT_EQ(backend.Server().State().Timezones[player], -840);
}

} // namespace
