#include "utils/io/TextureReader.h"

#include "runtime/callbacks/Callbacks.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/servers/LoopbackHttpServer.h"

#include "base/errors/Exception.h"
#include "engine/core/ThreadPool.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Utils::TextureReader;
using TexturePtr = vx::ObjectRef<Engine::Texture2D>;

class TextureReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Vexlings::Testing::HeadlessGame>();
        // One folder per test and process: CTest runs the tests of this file side by side.
        folder = std::filesystem::temp_directory_path() /
                 ("vx-texture-reader-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(folder);
    }

    // Starts a load and runs frames until its handler has heard of the end.
    void Load(bool throwIfNotFound, const std::string& path) {
        auto callbacks = std::make_shared<Callbacks<TexturePtr>>([this](TexturePtr texture) { result = texture; });
        callbacks->AddSuccessHandler([this] { succeeded = true; });
        callbacks->AddFailureHandler([this](std::string, std::exception_ptr e) { failure = e; });
        TextureReader(throwIfNotFound).LoadAsync(path, callbacks);
        // The file is read on a worker: each frame starts once the workers are idle, so the
        // outcome does not depend on how fast they are.
        for (int frame = 0; frame < 20 && !succeeded && !failure; ++frame) {
            Engine::ThreadPool::Shared().WaitIdle();
            game->RunFrame();
        }
        ASSERT_TRUE(succeeded || failure);
    }

    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
    std::filesystem::path folder;
    std::optional<TexturePtr> result;
    bool succeeded = false;
    std::exception_ptr failure;
};

TEST_F(TextureReaderTest, AFileUriLoadsIntoATexture) {
    auto picture = vx::MakeObject<Engine::Texture2D>(6, 3);
    picture->Fill(Engine::Color32(10, 20, 30, 255));
    const auto bytes = picture->EncodeToPNG();
    const std::filesystem::path file = folder / "picture one.png";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    Load(true, "file://" + (folder / "picture%20one.png").string());
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->alive());
    EXPECT_EQ((*result)->width(), 6);
    EXPECT_EQ((*result)->GetPixel32(5, 2), Engine::Color32(10, 20, 30, 255));
}

TEST_F(TextureReaderTest, AMissingFileFailsOrEndsWithoutATexture) {
    const std::string missing = (folder / "missing.png").string();
    Load(false, missing);
    EXPECT_TRUE(succeeded);
    EXPECT_FALSE(result.has_value() && result->alive()) << "no texture";

    succeeded = false;
    Load(true, missing);
    ASSERT_NE(failure, nullptr);
    EXPECT_THROW(std::rethrow_exception(failure), vx::FileNotFoundException);
    EXPECT_EQ(vx::ExceptionMessage(failure), "Unable to load specified file");
}

// A web source is downloaded; an error answer, a refused connection or an answer that is no image
// count as a file not found, and plain http reaches no other machine.
TEST_F(TextureReaderTest, AWebSourceIsDownloadedIntoATexture) {
    auto picture = vx::MakeObject<Engine::Texture2D>(4, 5);
    picture->Fill(Engine::Color32(200, 100, 50, 255));
    const auto bytes = picture->EncodeToPNG();
    Vexlings::Testing::LoopbackHttpServer server;
    server.On("GET", "/portraits/7.png",
              Vexlings::Testing::LoopbackHttpServer::Response{200, std::string(bytes.begin(), bytes.end()), "image/png"});
    server.On("GET", "/portraits/text.png", Vexlings::Testing::LoopbackHttpServer::Response{200, "not an image", "image/png"});

    Load(true, server.BaseUrl() + "/portraits/7.png");
    ASSERT_TRUE(result.has_value() && result->alive());
    EXPECT_EQ((*result)->width(), 4);
    EXPECT_EQ((*result)->height(), 5);
    EXPECT_EQ((*result)->GetPixel32(3, 4), Engine::Color32(200, 100, 50, 255));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_FALSE(server.Requests()[0].HasHeader("Authorization"));

    struct Case {
        const char* label;
        std::string url;
    };
    const Case cases[] = {
        {"missing", server.BaseUrl() + "/portraits/8.png"},
        {"no image", server.BaseUrl() + "/portraits/text.png"},
        {"refused", "http://127.0.0.1:" + std::to_string(Vexlings::Testing::LoopbackHttpServer::UnusedPort()) + "/a.png"},
        {"plain http elsewhere", "http://example.com/a.png"},
        {"other scheme", "ftp://127.0.0.1/a.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        result.reset();
        succeeded = false;
        failure = nullptr;
        Load(false, c.url);
        EXPECT_TRUE(succeeded);
        EXPECT_FALSE(result.has_value() && result->alive());
        succeeded = false;
        Load(true, c.url);
        ASSERT_NE(failure, nullptr);
        EXPECT_THROW(std::rethrow_exception(failure), vx::FileNotFoundException);
    }
    EXPECT_EQ(server.Requests().size(), 5u) << "two of each local request, none elsewhere";
}

} // namespace
