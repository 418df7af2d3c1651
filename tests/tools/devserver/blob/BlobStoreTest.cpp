// Who may write what in the development backend's blob store: a player's signature writes that
// player's vocal messages and nothing of anyone else's; a fortress's picture is posted to the API
// by the fortress's owner.

#include "tools/devserver/blob/BlobStore.h"

#include "tests/support/servers/InProcessBackend.h"
#include "tools/devserver/blob/HttpDate.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ctime>
#include <string>

namespace {

using Vexlings::Testing::InProcessBackend;

// Headers for a direct PUT to the blob store. The date is taken from the clock on each call, so a
// PUT carries the time it is sent, not the time the test began.
InProcessBackend::Headers StoreHeaders() {
    return {{"x-ms-version", "2015-02-21"},
            {"x-ms-date", Vexlings::DevServer::FormatHttpDate(std::time(nullptr))},
            {"x-ms-blob-type", "BlockBlob"}};
}

// Asks the API, as the player behind the token, for a blob signature. The body is a JSON string,
// so parsing strips its quotes and leaves text that the test appends after "?" as the query of a
// PUT.
std::string SignatureOf(InProcessBackend& backend, const std::string& token) {
    const auto answer = backend.SendAs(token, "GET", "/api/player/getblobsas");
    EXPECT_EQ(answer.Status, 200);
    return nlohmann::json::parse(answer.Body).get<std::string>();
}

// The eight bytes that open a PNG, then plain text: enough for the image route to accept, though
// no decoder could draw it.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "picture";

TEST(BlobStoreTest, ASignatureWritesOnlyThePlayersOwnVocalMessages) {
    InProcessBackend backend;
    const auto [first, r1] = backend.LogIn(backend.Account(0));
    const auto [second, r2] = backend.LogIn(backend.Account(1));
    const std::string firstSignature = SignatureOf(backend, first);
    const std::string secondSignature = SignatureOf(backend, second);
    const std::string message = "/user-data/vocal-message/0b5e2a52-5f8e-4c43-9a51-6f1d0c4e8a11";
    const auto put = [&](const std::string& target, const std::string& content) {
        return backend.Send("PUT", target, content, StoreHeaders()).Status;
    };

    EXPECT_EQ(put(message + "?" + firstSignature, "first voice"), 201);
    EXPECT_EQ(put(message + "?" + firstSignature, "first voice again"), 201) << "one's own file is written again";
    // The path is the one the first player has just written, so here a valid signature meets
    // another player's file.
    EXPECT_EQ(put(message + "?" + secondSignature, "not yours"), 403);
    EXPECT_EQ(put("/user-data/fortress-image/9001.png?" + secondSignature, kPng), 403) << "pictures go through the API";
    // The player the signature names is signed with it.
    std::string forged = firstSignature;
    // Only the player id changes and the rest of the signature stays as issued. If the id were not
    // in the text, find would give npos and replace would throw, so the test cannot pass with an
    // unaltered signature.
    const std::string player = "skoid=" + std::to_string(backend.Account(0).PlayerId);
    forged.replace(forged.find(player), player.size(), "skoid=" + std::to_string(backend.Account(1).PlayerId));
    EXPECT_EQ(put("/user-data/vocal-message/other?" + forged, "forged"), 403);
    // Reading needs no signature. The body is still that of the second write, so the refused PUT
    // left the file alone.
    EXPECT_EQ(backend.Send("GET", message).Body, "first voice again");
}

TEST(BlobStoreTest, AFortressPictureIsPostedToTheApiByTheFortressesOwner) {
    InProcessBackend backend;
    // Sample fortress 9001 is Ranker's.
    const auto [owner, r1] = backend.LogIn(backend.Account(2));
    const auto [other, r2] = backend.LogIn(backend.Account(1));
    EXPECT_EQ(backend.SendAs(other, "POST", "/api/fortress/9001/image", kPng).Status, 403);
    EXPECT_EQ(backend.Send("POST", "/api/fortress/9001/image", kPng).Status, 401);
    EXPECT_EQ(backend.SendAs(owner, "POST", "/api/fortress/9001/image", "not a picture").Status, 400);
    EXPECT_EQ(backend.SendAs(owner, "POST", "/api/fortress/9002/image", kPng).Status, 403) << "a fortress of nobody's";
    // Must come before the accepted post: the 404 shows that the three refused posts for 9001
    // stored nothing.
    EXPECT_EQ(backend.Send("GET", "/user-data/fortress-image/9001.png").Status, 404);
    EXPECT_EQ(backend.SendAs(owner, "POST", "/api/fortress/9001/image", kPng).Status, 200);
    const auto stored = backend.Send("GET", "/user-data/fortress-image/9001.png");
    EXPECT_EQ(stored.Status, 200);
    EXPECT_EQ(stored.Body, kPng);
    EXPECT_EQ(stored.ContentType, "image/png");
}

} // namespace
