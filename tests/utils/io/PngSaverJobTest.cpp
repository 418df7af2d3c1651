/*
 * Saves textures as PNG files through a job and reads them back to compare pixels, size and
 * signature. A helper copies a texture's raw pixels into a job, which then runs on a worker or
 * directly. Failures of a scheduled job come out of the returned future's get(), so each test has
 * to call it before looking at the disk.
 */
#include "utils/io/PngSaverJob.h"

#include "base/errors/Exception.h"
#include "engine/core/Debug.h"
#include "engine/core/ThreadPool.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Utils::PngSaverJob;

class PngSaverJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleOutput(false);
        // Only the name is prepared and old remains removed; the folder itself is not created, so
        // the job has to make it.
        folder = std::filesystem::temp_directory_path() /
                 ("vx-png-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A turn thumbnail: 450 x 253 with every row and column different, bottom row first as read back.
    static vx::ObjectRef<Engine::Texture2D> Thumbnail() {
        auto picture = vx::MakeObject<Engine::Texture2D>(450, 253);
        // Red repeats after 256 columns, so blue tells the halves apart: column 0 has 7, column
        // 256 has 107. Green is the row, at most 252, and alpha stays between 206 and 255.
        for (int y = 0; y < 253; ++y)
            for (int x = 0; x < 450; ++x)
                picture->SetPixel32(x, y, Engine::Color32(x % 256, y, (x / 256) * 100 + 7, 255 - (x + y) % 50));
        return picture;
    }
    static PngSaverJob JobFor(const Engine::Texture2D& picture, const std::string& path) {
        PngSaverJob job;
        job.TextureWidth = picture.width();
        job.TextureHeight = picture.height();
        // Four bytes per pixel, 455,400 for the thumbnail. The cast comes first so that the whole
        // product is computed as size_t rather than int.
        job.ImageBytes.resize(static_cast<std::size_t>(picture.width()) * picture.height() * 4);
        std::memcpy(job.ImageBytes.data(), picture.data(), job.ImageBytes.size());
        job.SavePath = path;
        return job;
    }
    static std::string Utf8(const std::filesystem::path& path) {
        // In C++20 this yields char8_t, so the bytes are copied one by one into an ordinary
        // string.
        const std::u8string text = path.u8string();
        return std::string(text.begin(), text.end());
    }

    std::filesystem::path folder;
};

TEST_F(PngSaverJobTest, AThumbnailIsEncodedOnAWorkerUprightAndDecodesToTheSamePixels) {
    const auto picture = Thumbnail();
    // A folder and a name with characters beyond ASCII, the folder made by the job.
    const std::filesystem::path file = folder / u8"Replays – ü" / u8"Turn_001 é.screenshot";
    Engine::ThreadPool worker(1);
    auto done = JobFor(*picture, Utf8(file)).Schedule(worker);
    ASSERT_NO_THROW(done.get());
    ASSERT_TRUE(std::filesystem::exists(file));
    // No temporary file is left beside it.
    const auto entries = std::distance(std::filesystem::directory_iterator(file.parent_path()),
                                       std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1);

    const auto decoded = Engine::Texture2D::LoadFromFile(file.string());
    ASSERT_EQ(decoded->width(), 450);
    ASSERT_EQ(decoded->height(), 253);
    // Equal pixels also prove the orientation: an image stored upside down would differ in the
    // green channel of its rows.
    EXPECT_TRUE(decoded->GetPixels32() == picture->GetPixels32());
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8), 0);

    // Writing again replaces the file.
    auto replaced = JobFor(*vx::MakeObject<Engine::Texture2D>(4, 2), Utf8(file)).Schedule(worker);
    ASSERT_NO_THROW(replaced.get());
    EXPECT_EQ(Engine::Texture2D::LoadFromFile(file.string())->width(), 4);
}

TEST_F(PngSaverJobTest, AFailedSaveReachesTheCaller) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path blocker = folder / "NotAFolder";
    std::ofstream(blocker) << "x";
    const auto picture = vx::MakeObject<Engine::Texture2D>(8, 8);

    // The parent of this path is a regular file, so no folder can be made there.
    auto unwritable = JobFor(*picture, Utf8(blocker / "Turn_001.screenshot")).Schedule();
    EXPECT_THROW(unwritable.get(), vx::IOException);

    auto badSize = JobFor(*picture, Utf8(folder / "Turn_002.screenshot"));
    // The buffer still holds 8 * 8 * 4 = 256 bytes while 9 * 8 * 4 = 288 are now announced. The
    // job must refuse the mismatch and leave no file.
    badSize.TextureWidth = 9;
    EXPECT_THROW(badSize.Schedule().get(), vx::ArgumentException);
    EXPECT_FALSE(std::filesystem::exists(folder / "Turn_002.screenshot"));
    // Execute runs on the calling thread, so the exception arrives directly and not through a
    // future.
    EXPECT_THROW(JobFor(*picture, "").Execute(), vx::ArgumentException);
}

} // namespace
