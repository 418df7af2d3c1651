/*
 * Checks how the client fetches pictures: when it downloads, revalidates or reads its copy on
 * disk, and what the caller gets when the store fails or serves something that does not decode.
 * The fixture stores a small picture for fortress 12, sends a request through the model helper,
 * runs frames until the handler ends, then compares the outcome, the captured requests and the
 * cache file. Fixture tests share the singleton client and the file on disk, so the order of
 * requests within a test matters. The remaining tests call static helpers directly: storage
 * addresses and cache names, the rule for sending the picture token, and the accepted form of a
 * GUID.
 */
#include "backend/RestClient.h"

#include "backend/CloudStorageConfig.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/fortress/Fortress.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/blob/BlobStore.h"
#include "tools/devserver/control/Capture.h"
#include "tools/devserver/control/FaultInjector.h"

#include "base/errors/Exception.h"
#include "base/io/TextFile.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using Vexlings::Game::ApiProxy::BlobCategory;
using Vexlings::Game::ApiProxy::CloudStorageConfig;
using Vexlings::Game::ApiProxy::ErrorHandlingAction;
using Vexlings::Game::ApiProxy::ImageExtension;
using Vexlings::Game::ApiProxy::RestClient;
using Vexlings::Game::Battlefield::GUI::Callbacks;
namespace ModelsExtensions = Vexlings::Game::Utils::ModelsExtensions;
using TexturePtr = RestClient::TexturePtr;

// The path as the server sees it, with the storage root "/user-data" in front. Blobs().Put takes
// the same blob without that root, as "fortress-image/12.png".
constexpr const char* kBlobPath = "/user-data/fortress-image/12.png";
constexpr std::int64_t kStoredAt = 1'700'000'000; // the store's "Last-Modified"

// Fortress previews come from the development backend's blob store; its capture tells how often the
// client went to the network and what it sent.
class RestClientImagesTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        fortress.SetId(12);
        StorePicture(Engine::Color(1, 0, 0, 1));
    }

    // Fills all four pixels with one colour, so a test can read any pixel to learn which stored
    // version it received. A second call replaces the blob under the same key; pass a later time
    // with it, so that the date of the cached file also tells the versions apart.
    void StorePicture(Engine::Color color, std::int64_t at = kStoredAt) {
        const auto picture = vx::MakeObject<Engine::Texture2D>(2, 2);
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < 2; ++y) picture->SetPixel(x, y, color);
        const auto png = picture->EncodeToPNG();
        backend->Server().Blobs().Put("fortress-image/12.png",
                                      {std::string(png.begin(), png.end()), "image/png", "max-age=300, must-revalidate", at});
    }

    // Tells three endings apart: ended stays false when the wait ran out, failed is the callbacks'
    // own verdict, and image stays empty when the handler brought no picture. A request can
    // therefore end without failing and still leave image empty, as a 404 does.
    struct Outcome {
        bool ended = false;
        bool failed = false;
        TexturePtr image;
    };
    // One preview request through the model helper, run until the handler ends.
    Outcome Update(bool forceRefresh) {
        Outcome outcome;
        auto callbacks = std::make_shared<Callbacks<TexturePtr>>();
        // The handler writes into this frame's outcome, so the wait below has to come before the
        // return. No failure handler is added; a failure shows only through HasFailed.
        callbacks->AddSuccessWithResultHandler([&outcome](TexturePtr image) { outcome.image = image; });
        ModelsExtensions::UpdateImage(&fortress, callbacks, forceRefresh);
        outcome.ended = RunUntil([&] { return callbacks->IsEnded(); });
        outcome.failed = callbacks->HasFailed();
        return outcome;
    }

    // Reads the capture afresh at each call, and the list grows through a test: after a 200 and a
    // 304 the size is 2 and index 1 is the 304. Assert the size before indexing.
    std::vector<Vexlings::DevServer::CapturedRequest> Downloads() { return backend->Captured().Requests("GET", kBlobPath); }
    std::string CacheFile() { return CloudStorageConfig::GetLocalCachePath(BlobCategory::FortressImage, "12.png"); }

    Vexlings::Models::Fortress fortress;
};

// The epoch of file_clock differs between standard libraries, so the time is converted to the
// system clock before seconds are counted. Only then can it be compared with kStoredAt, which
// counts from the Unix epoch.
std::int64_t LastWriteSeconds(const std::string& path) {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::file_clock::to_sys(fs::last_write_time(path)).time_since_epoch())
        .count();
}

TEST_F(RestClientImagesTest, SamePictureIsDownloadedThenRevalidatedThenReadFromDisk) {
    EXPECT_EQ(CacheFile(), (dir / "data" / "HTTPCache" / "fortress-image" / "12.png").string());

    const Outcome first = Update(false);
    ASSERT_TRUE(first.ended);
    EXPECT_FALSE(first.failed);
    ASSERT_TRUE(first.image.alive());
    EXPECT_EQ(first.image->width(), 2);
    EXPECT_FLOAT_EQ(first.image->GetPixel(1, 1).r, 1.0f);
    ASSERT_EQ(Downloads().size(), 1u);
    EXPECT_EQ(Downloads()[0].Status, 200);
    EXPECT_FALSE(Downloads()[0].Header("Authorization").size() > 0) << "the store is read anonymously";
    // The copy is dated by the store, so the next request can ask whether it changed since.
    ASSERT_TRUE(fs::exists(CacheFile()));
    EXPECT_EQ(LastWriteSeconds(CacheFile()), kStoredAt);

    // A plain download does not count as confirmation: although the file has just been written,
    // the second request still asks the store. The 304 brings no picture, so the image comes from
    // the file.
    const Outcome second = Update(false);
    ASSERT_TRUE(second.image.alive());
    ASSERT_EQ(Downloads().size(), 2u);
    // This is kStoredAt written as an HTTP date, the same moment that was checked on the file
    // above.
    EXPECT_EQ(Downloads()[1].Header("If-Modified-Since"), "Tue, 14 Nov 2023 22:13:20 GMT");
    EXPECT_EQ(Downloads()[1].Status, 304);

    const Outcome third = Update(false);
    ASSERT_TRUE(third.image.alive());
    EXPECT_FLOAT_EQ(third.image->GetPixel(0, 0).r, 1.0f);
    EXPECT_EQ(Downloads().size(), 2u) << "a confirmed copy is read without asking again";

    // A forced refresh drops the copy and downloads the new picture, even though the copy was confirmed.
    StorePicture(Engine::Color(0, 0, 1, 1), kStoredAt + 60);
    // Without the forced refresh this call would read the confirmed red copy, as the third one
    // did, and never see the blue picture. The missing If-Modified-Since proves that the old copy
    // played no part in the request.
    const Outcome forced = Update(true);
    ASSERT_TRUE(forced.image.alive());
    EXPECT_FLOAT_EQ(forced.image->GetPixel(0, 0).b, 1.0f);
    ASSERT_EQ(Downloads().size(), 3u);
    EXPECT_EQ(Downloads()[2].Status, 200);
    EXPECT_TRUE(Downloads()[2].Header("If-Modified-Since").empty());
    EXPECT_EQ(LastWriteSeconds(CacheFile()), kStoredAt + 60);
}

TEST_F(RestClientImagesTest, CopyFromAnEarlierRunIsRevalidatedOnceAndAnUnreadableOneIsFetchedAgain) {
    // A copy left by an earlier run, as new as the stored picture.
    ASSERT_TRUE(Update(false).image.alive());
    // Ends the client but leaves its files. The next request goes through a new client that has
    // confirmed nothing yet, which is how an earlier run is imitated inside one test.
    RestClient::Destroy();
    ASSERT_TRUE(fs::exists(CacheFile()));

    ASSERT_TRUE(Update(false).image.alive());
    ASSERT_EQ(Downloads().size(), 2u);
    EXPECT_EQ(Downloads()[1].Status, 304);
    // The 304 just received confirmed the copy for this client, so the count stays at 2.
    ASSERT_TRUE(Update(false).image.alive());
    EXPECT_EQ(Downloads().size(), 2u);

    // A copy that no longer decodes is logged, deleted and downloaded again.
    RestClient::Destroy();
    vx::TextFile::WriteAllBytes(CacheFile(), std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'p', 'n', 'g'});
    // Writing the bytes set the file's time to now. Putting back the store's time makes the broken
    // copy look as current as a good one, so the request is answered with 304 and the client finds
    // the damage only when it decodes the file.
    fs::last_write_time(CacheFile(), std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(kStoredAt))));
    const Outcome repaired = Update(false);
    ASSERT_TRUE(repaired.image.alive());
    EXPECT_FLOAT_EQ(repaired.image->GetPixel(0, 0).r, 1.0f);
    // The four requests are the first download (200), the check after the first Destroy (304), the
    // check of the broken copy (304) and the download that replaces it (200).
    ASSERT_EQ(Downloads().size(), 4u);
    EXPECT_EQ(Downloads()[2].Status, 304);
    EXPECT_EQ(Downloads()[3].Status, 200);
    EXPECT_TRUE(game->Log().Contains("Unable to load '" + backend->BaseUrl() + kBlobPath + "' from cache."));
    EXPECT_EQ(Engine::Texture2D::LoadFromFile(CacheFile())->width(), 2) << "the copy is whole again";
}

TEST_F(RestClientImagesTest, MissingOrFailedPicturesNeverFailTheCaller) {
    struct Case {
        const char* Name;
        int Status; // the store's answer; 0 for a dropped connection
        bool WithNotFoundPicture;
        int ExpectedWidth; // 0: no image
    };
    // A dropped connection is no failure: the download is sent again and the picture comes.
    const Case cases[] = {
        {"no such picture", 404, true, 0},
        {"server error, no stand-in", 500, false, 0},
        {"server error, stand-in", 500, true, 3},
        {"dropped connection, sent again", 0, true, 2},
    };
    const TexturePtr standIn = vx::MakeObject<Engine::Texture2D>(3, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RestClient::Singleton()->ImageNotFound = c.WithNotFoundPicture ? standIn : TexturePtr();
        if (c.Status == 0)
            backend->Faults().Drop("GET", kBlobPath);
        else
            backend->Faults().Answer("GET", kBlobPath, c.Status, c.Status == 404 ? "" : "<Error/>", "application/xml");
        // Forced, so that no copy on disk can answer in place of the failing store.
        const Outcome outcome = Update(true);
        ASSERT_TRUE(outcome.ended);
        EXPECT_FALSE(outcome.failed);
        EXPECT_EQ(outcome.image.alive(), c.ExpectedWidth > 0);
        if (c.ExpectedWidth > 0) {
            EXPECT_EQ(outcome.image->width(), c.ExpectedWidth);
        }
        // Only the real picture is kept.
        EXPECT_EQ(fs::exists(CacheFile()), c.ExpectedWidth == 2);
    }
    RestClient::Singleton()->ImageNotFound = TexturePtr();
    // With null arguments the error is thrown by the call itself, not reported through a handler.
    EXPECT_THROW(ModelsExtensions::UpdateImage(nullptr, nullptr, false), vx::ArgumentNullException);
}

// Pictures a hostile store may serve: each is decoded by the image library only after its header
// passed the size check, fails cleanly (the caller gets the stand-in, never an error) and is not
// kept on disk.
TEST_F(RestClientImagesTest, HostilePicturesFailCleanlyAndAreNotKept) {
    // The length is given explicitly because the literal contains zero bytes; built from the bare
    // pointer, the string would end at the first of them.
    const std::string hugeHeader("\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x01\x86\xA0\x00\x01\x86\xA0"
                                 "\x08\x06\x00\x00\x00\xA8\x52\x0B\xC8",
                                 33);
    const auto good = vx::MakeObject<Engine::Texture2D>(2, 2)->EncodeToPNG();
    struct Case {
        const char* Name;
        std::string Body;
    };
    const Case cases[] = {
        {"a header declaring 100000 x 100000 pixels", hugeHeader},
        {"bytes that are no picture", std::string(4096, '\x7F')},
        {"a picture cut short", std::string(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
    };
    const TexturePtr standIn = vx::MakeObject<Engine::Texture2D>(3, 3);
    RestClient::Singleton()->ImageNotFound = standIn;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The bodies go into the store itself instead of the fault injector, with the same type,
        // caching rule and date as a good picture. Nothing but the content gives them away.
        backend->Server().Blobs().Put("fortress-image/12.png", {c.Body, "image/png", "max-age=300, must-revalidate", kStoredAt});
        const Outcome outcome = Update(true);
        ASSERT_TRUE(outcome.ended);
        EXPECT_FALSE(outcome.failed);
        ASSERT_TRUE(outcome.image.alive());
        // Compares the objects, not the widths, so only the very texture set as ImageNotFound
        // passes.
        EXPECT_EQ(outcome.image.get(), standIn.get());
        EXPECT_FALSE(fs::exists(CacheFile()));
    }
    RestClient::Singleton()->ImageNotFound = TexturePtr();
}

TEST(CloudStorageConfigTest, AddressesAndCachePathsOfStoredFiles) {
    EXPECT_EQ(CloudStorageConfig::GetResourceRelativeUrl(BlobCategory::VocalMessage, "0b5e2a52"), "vocal-message/0b5e2a52");
    EXPECT_EQ(CloudStorageConfig::GetResourceAbsoluteUrl(BlobCategory::FortressImage, "12.png",
                                                         ErrorHandlingAction::DoNotInterfere,
                                                         Vexlings::Game::ApiProxy::HttpMethod::Get)
                  .GetUrl(),
              CloudStorageConfig::MainStorageUrl() + "/fortress-image/12.png");
    EXPECT_TRUE(CloudStorageConfig::MainStorageUrl().ends_with("/user-data"));
    // The name becomes the last part of a path on disk, so an empty name, a separator or a parent
    // step is refused with an exception before a path is returned. A plain name such as "12.png"
    // is accepted.
    for (const char* name : {"", "../12.png", "a/b.png", ".."})
        EXPECT_THROW(CloudStorageConfig::GetLocalCachePath(BlobCategory::FortressImage, name), vx::ArgumentException) << name;
}

TEST_F(RestClientImagesTest, APictureByAddressIsFetchedAnonymouslyAndNeverCached) {
    auto callbacks = std::make_shared<Callbacks<TexturePtr>>();
    TexturePtr image;
    callbacks->AddSuccessWithResultHandler([&image](TexturePtr result) { image = result; });
    // Asks for the same blob as the previews do, but by its full address instead of through the
    // fortress. The picture arrives without a copy appearing at the fortress's cache path.
    RestClient::Singleton()->GetImage(backend->BaseUrl() + kBlobPath, callbacks);
    ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
    ASSERT_TRUE(image.alive());
    EXPECT_FLOAT_EQ(image->GetPixel(0, 0).r, 1.0f);
    ASSERT_EQ(Downloads().size(), 1u);
    EXPECT_TRUE(Downloads()[0].Header("Authorization").empty());
    EXPECT_FALSE(fs::exists(CacheFile()));
}

} // namespace

namespace {

// The social network's token goes with a picture request only to that network's picture host,
// named exactly and reached over HTTPS.
TEST(RestClientPictureTest, TheSocialTokenGoesOnlyToTheExactPictureHostOverHttps) {
    const std::optional<std::string> token = "social-token";
    const std::string host = "graph.example.net";
    struct Row {
        const char* url;
        bool authorized;
    };
    // Scheme and host match in any letter case, and a query after the path does no harm. The other
    // rows each break one condition: plain HTTP, another last path segment, the host name found
    // only in the path, the query or the front of a longer host, a user part before the host, an
    // explicit port, or no scheme at all.
    for (const Row& row : {
             Row{"https://graph.example.net/12345/picture?type=large", true},
             Row{"HTTPS://Graph.Example.Net/12345/picture", true},
             Row{"http://graph.example.net/12345/picture", false},
             Row{"https://graph.example.net/12345/photo", false},
             Row{"https://evil.test/graph.example.net/picture", false},
             Row{"https://graph.example.net.evil.test/picture", false},
             Row{"https://graph.example.net@evil.test/picture", false},
             Row{"https://evil.test@graph.example.net/picture", false},
             Row{"https://graph.example.net:8443/picture", false},
             Row{"https://evil.test/?next=https://graph.example.net/picture", false},
             Row{"graph.example.net/picture", false},
         }) {
        EXPECT_EQ(RestClient::PictureAuthorization(row.url, host, token).has_value(), row.authorized) << row.url;
    }
    // The address here is an accepted one, so only the token decides: an absent token and an empty
    // one both give no authorization value.
    EXPECT_FALSE(RestClient::PictureAuthorization("https://graph.example.net/1/picture", host, std::nullopt));
    EXPECT_FALSE(RestClient::PictureAuthorization("https://graph.example.net/1/picture", host, std::string()));
}

TEST(RestClientPictureTest, OnlyAGuidInItsStandardFormNamesAVocalMessage) {
    struct Row {
        const char* text;
        bool canonical;
    };
    // The accepted form is 36 characters: lowercase hexadecimal digits in groups of 8, 4, 4, 4 and
    // 12, joined by hyphens. The row ending in a slash also has 36 characters with the hyphens in
    // place, so checking length and hyphens alone would let it through. The row ending in "?x"
    // starts with a valid GUID, so the whole text must match, not just its beginning.
    for (const Row& row : {
             Row{"3f2c1e5a-8b7d-4c6e-9f01-23456789abcd", true},
             Row{"3F2C1E5A-8B7D-4C6E-9F01-23456789ABCD", false},
             Row{"{3f2c1e5a-8b7d-4c6e-9f01-23456789abcd}", false},
             Row{"3f2c1e5a8b7d4c6e9f0123456789abcd", false},
             Row{"3f2c1e5a-8b7d-4c6e-9f01-23456789abc/", false},
             Row{"../../fortress-image/12.png", false},
             Row{"3f2c1e5a-8b7d-4c6e-9f01-23456789abcd?x", false},
             Row{"", false},
         }) {
        EXPECT_EQ(RestClient::IsCanonicalGuid(row.text), row.canonical) << row.text;
    }
}

} // namespace
