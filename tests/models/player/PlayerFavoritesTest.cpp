/*
 * Checks that marking favourites changes the player's blob at once and sends it to the server,
 * either immediately or after a quiet period. The requests go to a local HTTP server and run on
 * the thread pool, while a headless game advances time in fixed frames. Tests therefore wait for
 * the pool and run frames before they count what arrived. The server outlives the tests, so the
 * fixture remembers how many requests there were at the start.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/ApiConfig.h"
#include "base/codec/Deflate.h"
#include "base/errors/Exception.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStores.h"
#include "models/fortress/Fortress.h"
#include "models/fortress/FortressFull.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Joint.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/servers/LoopbackHttpServer.h"

namespace {

using namespace Vexlings::Models;
using Vexlings::Game::ApiProxy::ApiConfig;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Testing::HeadlessGame;
using Vexlings::Testing::LoopbackHttpServer;

constexpr const char* kPath = "/api/player/favorites";

// One server for all tests, created on first use and never deleted, so no request can meet a
// destroyed server while the process ends. Its request list keeps growing from test to test.
LoopbackHttpServer& Backend() {
    static LoopbackHttpServer* server = new LoopbackHttpServer();
    return *server;
}

// Favouritable by its interface, but of no kind the favourites keep.
class Unmarkable final : public IFavoritable {
public:
    // Not zero, so that the refusal is about the type and not about the id.
    std::int32_t Id() const override { return 1; }
};

template <class T>
T WithId(std::int32_t id) {
    // Returned by value: callers keep the element in a named variable, because SetFavorite takes
    // its address.
    T element;
    element.SetId(id);
    return element;
}

// Points the data directory and the server address at local ones through environment variables.
// They are set before the game is created and cleared after it is gone.
class PlayerFavoritesTest : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("vx-favorites-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        ::setenv("VEXLINGS_DATA_DIR", dir.c_str(), 1);
        Engine::Prefs::Store().Unload();
        ::setenv("VEXLINGS_API_HOST", Backend().BaseUrl().c_str(), 1);
        Backend().On("POST", kPath, LoopbackHttpServer::Response{200, ""});
        game = std::make_unique<HeadlessGame>();
        // A frame lasts 0.05 seconds, so 0.2 seconds are four frames.
        game->Driver().SetFrameDuration(0.05);
        // Requests up to here belong to earlier tests and are skipped when uploads are counted.
        before = Backend().Requests().size();
        player = std::make_shared<PlayerFull>();
        player->SetId(3);
    }
    void TearDown() override {
        player.reset();
        game.reset();
        ::unsetenv("VEXLINGS_API_HOST");
        ::unsetenv("VEXLINGS_DATA_DIR");
        std::filesystem::remove_all(dir);
    }

    // The uploads received since the test started, once the exchanges under way have ended.
    std::vector<LoopbackHttpServer::Request> Uploads(int frames = 6) {
        // Each round lets the pool finish and then runs a frame, in which the results can be
        // handled and new requests started. With zero frames it just waits for the pool and no
        // game time passes, which the timing test relies on.
        for (int i = 0; i < frames; ++i) {
            Engine::ThreadPool::Shared().WaitIdle();
            game->RunFrame();
        }
        // Waits once more for requests started by the last frame.
        Engine::ThreadPool::Shared().WaitIdle();
        std::vector<LoopbackHttpServer::Request> uploads;
        const auto all = Backend().Requests();
        for (std::size_t i = before; i < all.size(); ++i)
            if (all[i].Path == kPath) uploads.push_back(all[i]);
        return uploads;
    }

    // Inflates and reads in two steps instead of calling Decompress, which would turn a broken
    // upload into an empty map and hide the cause.
    static FavoritesMap Sent(const LoopbackHttpServer::Request& request) {
        return FavoritesBlob::ReadBody(
            vx::InflateRaw(std::vector<std::uint8_t>(request.Body.begin(), request.Body.end()), FavoritesBlob::MaxInflatedSize));
    }

    std::filesystem::path dir;
    std::unique_ptr<HeadlessGame> game;
    std::shared_ptr<PlayerFull> player;
    std::size_t before = 0;
};

TEST_F(PlayerFavoritesTest, MarkingUploadsTheBlobAtOnce) {
    ASSERT_EQ(ApiConfig::Urls::UpdateFavorites().GetUrl(), Backend().BaseUrl() + kPath);
    const Block block = WithId<Block>(7);
    const FortressFull design = WithId<FortressFull>(9001);
    // Raised by the callback, which needs frames to run, so it is checked after Uploads.
    int succeeded = 0;
    auto callbacks = std::make_shared<Callbacks<>>(Callbacks<>::Action([&] { ++succeeded; }));
    player->SetFavorite(&block, true, callbacks);
    // The blob is the player's at once, before any answer.
    EXPECT_EQ(FavoritesBlob::Decompress(player->FavoriteElementsData).at(FavoritableType::Block), std::vector<std::int32_t>{7});
    player->SetFavorite(&design, true, nullptr);
    const Fortress summary = WithId<Fortress>(9001);
    EXPECT_TRUE(player->IsFavorite(&summary)); // a full design and its fortress share one mark
    EXPECT_EQ(player->GetFavoriteIds<Fortress>(), std::vector<std::int32_t>{9001});
    // Asking by type is stricter than asking by element: the full type has no list of its own,
    // although its elements share the fortress mark.
    EXPECT_TRUE(player->GetFavoriteIds<FortressFull>().empty());

    // Marking an already marked element changes nothing, and still uploads.
    player->SetFavorite(&block, true, nullptr);
    const auto uploads = Uploads();
    ASSERT_EQ(uploads.size(), 3u);
    // The requests run side by side, so they may arrive in any order.
    int withFortress = 0;
    for (const auto& upload : uploads) {
        EXPECT_EQ(upload.Header("Content-Type"), "application/octet-stream");
        const FavoritesMap sent = Sent(upload);
        EXPECT_EQ(sent.at(FavoritableType::Block), std::vector<std::int32_t>{7});
        withFortress += sent.at(FavoritableType::Fortress) == std::vector<std::int32_t>{9001} ? 1 : 0;
    }
    // Each upload carries the favourites as they stood at its call. The first went out before the
    // design was marked, so two of the three contain it.
    EXPECT_EQ(withFortress, 2);
    // Three uploads but one success, because just the first call was given callbacks.
    EXPECT_EQ(succeeded, 1);

    player->SetFavorite(&block, false, nullptr);
    EXPECT_FALSE(player->IsFavorite(&block));
    const Unmarkable other;
    // The message has to name the element's class, which a check of the exception type alone would
    // not show.
    try {
        player->IsFavorite(&other);
        ADD_FAILURE() << "no exception";
    } catch (const vx::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Unmarkable elements cannot be considered favorites");
    }
    EXPECT_THROW(player->SetFavorite(nullptr, true, nullptr), vx::ArgumentNullException);
}

// Each change restarts the half-second window. With changes at about 0, 0.2 and 0.4 seconds, the
// upload is due near 0.9; a window counted from the first change would end at 0.5.
TEST_F(PlayerFavoritesTest, ABurstOfChangesEndsInOneUploadAfterTheWindow) {
    const Joint a = WithId<Joint>(1), b = WithId<Joint>(2), c = WithId<Joint>(3);
    player->SetFavorite(&a, true, 0.5f);
    game->Driver().RunSeconds(0.2);
    player->SetFavorite(&b, true, 0.5f);
    game->Driver().RunSeconds(0.2);
    player->SetFavorite(&c, true, 0.5f);
    const float third = Engine::Time::unscaledTime();
    // Two frames take 0.1 seconds, and the 0.3 below bring it to 0.4 after the third change: past
    // the end of the first two windows but still inside the last.
    EXPECT_TRUE(Uploads(2).empty());
    game->Driver().RunSeconds(0.3);
    EXPECT_TRUE(Uploads(0).empty());
    float uploadedAt = 0;
    game->RunUntil([&] {
        Engine::ThreadPool::Shared().WaitIdle();
        // Noted on every pass before the check, so the value left at the end is the time at which
        // the upload was first seen.
        uploadedAt = Engine::Time::unscaledTime();
        return !Uploads(0).empty();
    }, 40);
    const auto uploads = Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    // The tolerance is three frames, since time moves in steps of 0.05.
    EXPECT_NEAR(uploadedAt - third, 0.5f, 0.15f);
    // The single upload holds all three marks, so nothing from the earlier changes is lost by
    // waiting.
    EXPECT_EQ(Sent(uploads[0]).at(FavoritableType::Joint), (std::vector<std::int32_t>{1, 2, 3}));

    // No window: at once.
    player->SetFavorite(&a, false, 0.0f);
    // The count starts at the beginning of the test: the upload from the burst plus this one.
    EXPECT_EQ(Uploads().size(), 2u);
}

} // namespace
