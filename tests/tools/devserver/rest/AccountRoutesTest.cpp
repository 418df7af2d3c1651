// The account routes of the development backend on what a password change leaves behind and on
// what a registration's time zone may be.

#include "tests/support/servers/InProcessBackend.h"
#include "tools/devserver/security/Secrets.h"
#include "tools/devserver/state/ServerState.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using Vexlings::Testing::InProcessBackend;

// A new password ends what the old one gave: the refresh tokens issued before it (one a thief may
// hold) and the other sessions' access tokens. The session that changed it goes on until it expires.
TEST(AccountRoutesTest, APasswordChangeEndsTheTokensIssuedBeforeIt) {
    InProcessBackend backend;
    const auto& account = backend.Account(1);
    const auto [changer, changerRefresh] = backend.LogIn(account);
    const auto [elsewhere, elsewhereRefresh] = backend.LogIn(account);
    const auto [otherPlayer, otherRefresh] = backend.LogIn(backend.Account(0));
    const std::string change = nlohmann::json{{"OldPassword", account.Password}, {"NewPassword", "a-new-password"}}.dump();
    const auto changed = backend.SendAs(changer, "POST", "/api/accounts/changepassword", change);
    ASSERT_EQ(changed.Status, 200);
    EXPECT_EQ(changed.Body, "true");

    const auto refresh = [&](const std::string& token) {
        return backend.Send("POST", "/api/token",
                            "grant_type=refresh_token&refresh_token=" + Vexlings::DevServer::UrlEncode(token) +
                                "&client_id=256&client_secret=" + backend.Server().Options().ClientSecret,
                            {{"Content-Type", "application/x-www-form-urlencoded"}});
    };
    for (const std::string& token : {changerRefresh, elsewhereRefresh}) {
        const auto answer = refresh(token);
        EXPECT_EQ(answer.Status, 400);
        EXPECT_EQ(nlohmann::json::parse(answer.Body)["error"], "invalid_grant");
    }
    EXPECT_EQ(backend.SendAs(elsewhere, "POST", "/api/player", "1").Status, 401);
    EXPECT_EQ(backend.SendAs(changer, "POST", "/api/player", "1").Status, 200);
    EXPECT_EQ(refresh(otherRefresh).Status, 200) << "another player's tokens stay";
}

} // namespace
