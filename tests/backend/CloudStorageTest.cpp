// Uploads to the development backend's blob store: the signature is fetched once and reused, a
// refused one is replaced once, a store that goes on refusing fails the caller, and the file goes
// up as raw bytes with its own content type and the store's headers.

#include "backend/CloudStorage.h"

#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/blob/BlobStore.h"
#include "tools/devserver/blob/HttpDate.h"
#include "tools/devserver/control/Capture.h"
#include "tools/devserver/control/FaultInjector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::BlobCategory;
using Vexlings::Game::ApiProxy::CloudStorage;
using Vexlings::Game::Battlefield::GUI::Callbacks;

constexpr const char* kFirst = "3f2c1e5a-8b7d-4c6e-9f01-23456789abcd";
constexpr const char* kSecond = "0d9e8f7a-6b5c-4d3e-8f21-fedcba987654";

class CloudStorageTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        ASSERT_TRUE(LogIn(backend->Account(0)));
    }

    struct Outcome {
        bool ended = false;
        bool failed = false;
        int starts = 0;
    };
    Outcome Upload(const std::string& name, const std::string& content) {
        Outcome outcome;
        auto callbacks = std::make_shared<Callbacks<>>();
        callbacks->AddStartHandler([&outcome] { ++outcome.starts; });
        callbacks->AddFailureHandler([](std::string, std::exception_ptr) {});
        CloudStorage::UploadBlob(name, BlobCategory::VocalMessage, std::vector<std::uint8_t>(content.begin(), content.end()),
                                 callbacks);
        outcome.ended = RunUntil([&] { return callbacks->IsEnded(); });
        outcome.failed = callbacks->HasFailed();
        return outcome;
    }

    std::size_t Signatures() { return backend->Captured().Requests("GET", "/api/player/getblobsas").size(); }
    std::vector<Vexlings::DevServer::CapturedRequest> Puts(const std::string& name) {
        return backend->Captured().Requests("PUT", std::string("/user-data/vocal-message/") + name);
    }
    std::optional<std::string> Stored(const std::string& name) {
        const auto blob = backend->Server().Blobs().Get(std::string("vocal-message/") + name);
        if (!blob) return std::nullopt;
        return blob->Content;
    }
};

TEST_F(CloudStorageTest, TheSignatureIsFetchedOnceAndTheFileGoesUpAsItsBytesWithTheStoresHeaders) {
    const std::string voice("\x00\x01\xFE\xFFvoice", 9);
    const Outcome first = Upload(kFirst, voice);
    ASSERT_TRUE(first.ended);
    EXPECT_FALSE(first.failed);
    EXPECT_EQ(first.starts, 1);
    EXPECT_EQ(Signatures(), 1u) << "a run without a stored signature asks for one first";
    const auto puts = Puts(kFirst);
    ASSERT_EQ(puts.size(), 1u);
    const auto& put = puts[0];
    EXPECT_EQ(put.Status, 201);
    EXPECT_EQ(put.Query, *CloudStorage::SasToken()) << "the signature is the query, unchanged";
    EXPECT_EQ(put.Header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(put.Header("x-ms-version"), "2015-02-21");
    EXPECT_EQ(put.Header("x-ms-blob-type"), "BlockBlob");
    EXPECT_EQ(put.Header("Cache-Control"), "max-age=300, must-revalidate");
    EXPECT_TRUE(Vexlings::DevServer::ParseHttpDate(put.Header("x-ms-date")).has_value());
    EXPECT_TRUE(put.Header("Authorization").empty()) << "the store is not sent the player's token";
    EXPECT_EQ(Stored(kFirst), voice);
    EXPECT_EQ(backend->Server().Blobs().Get(std::string("vocal-message/") + kFirst)->ContentType, "application/octet-stream");

    ASSERT_FALSE(Upload(kSecond, "more").failed);
    EXPECT_EQ(Signatures(), 1u) << "the stored signature is used again";
    EXPECT_EQ(Stored(kSecond), "more");
}

TEST_F(CloudStorageTest, ARefusedSignatureIsReplacedOnceAndAStoreThatGoesOnRefusingFailsTheCaller) {
    // A signature the store no longer takes (another server key, say).
    CloudStorage::SetSasToken("sv=2015-02-21&sr=c&sp=cw&se=1&skoid=1001&sig=stale");
    const Outcome replaced = Upload(kFirst, "voice");
    ASSERT_TRUE(replaced.ended);
    EXPECT_FALSE(replaced.failed);
    EXPECT_EQ(replaced.starts, 1);
    EXPECT_EQ(Signatures(), 1u);
    ASSERT_EQ(Puts(kFirst).size(), 2u);
    EXPECT_EQ(Puts(kFirst)[0].Status, 403);
    EXPECT_EQ(Puts(kFirst)[1].Status, 201);
    EXPECT_EQ(Stored(kFirst), "voice");

    backend->Faults().Answer("PUT", std::string("/user-data/vocal-message/") + kSecond, 403,
                             "<?xml version=\"1.0\"?><Error><Code>AuthenticationFailed</Code></Error>", "application/xml", -1);
    const Outcome refused = Upload(kSecond, "voice");
    ASSERT_TRUE(refused.ended);
    EXPECT_TRUE(refused.failed);
    EXPECT_EQ(refused.starts, 1);
    EXPECT_EQ(Puts(kSecond).size(), 2u) << "one upload with a fresh signature, then the caller hears of it";
    EXPECT_EQ(Signatures(), 2u);
    EXPECT_FALSE(Stored(kSecond).has_value());

    backend->Faults().Clear();
    backend->Faults().Answer("PUT", std::string("/user-data/vocal-message/") + kSecond, 500, "{}", "application/json", 1);
    const Outcome broken = Upload(kSecond, "voice");
    EXPECT_TRUE(broken.failed) << "a failure other than a refusal is not retried";
    EXPECT_EQ(Puts(kSecond).size(), 3u);
}

} // namespace
