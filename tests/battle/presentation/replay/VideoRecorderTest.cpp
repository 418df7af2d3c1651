/*
 * Checks the recorder's pure size and timestamp arithmetic, then its clean-up against real files
 * on disk. The clean-up test points VEXLINGS_DATA_DIR at a folder named after the process id, so
 * nothing it creates or deletes lies outside that folder. Tests that need a live recorder start a
 * headless game first and destroy the recorder's object before that game ends.
 */
#include "battle/presentation/replay/VideoRecorder.h"

#include "tests/support/HeadlessGame.h"

#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

using Vexlings::Game::Battlefield::VideoRecorder;

TEST(VideoRecorderTest, TheVideoFitsIn1280By720WithEvenSides) {
    struct Case {
        float width, height;
        int expectedWidth, expectedHeight;
    };
    // The aspect ratio is kept, sizes that already fit are not enlarged, and odd sides round down
    // to even. 2340 x 1080 scales by 1280/2340, giving a height of 590.8 that becomes 590; 961 x
    // 541 already fits and only loses a pixel per side.
    const Case cases[] = {
        {1920, 1080, 1280, 720}, {2340, 1080, 1280, 590}, {1280, 600, 1280, 600}, {1000, 1000, 720, 720},
        {961, 541, 960, 540},    {900, 455, 900, 454},
    };
    for (const Case& c : cases) {
        const auto [w, h] = VideoRecorder::FitVideoSize(c.width, c.height);
        EXPECT_EQ(w, c.expectedWidth) << c.width << " x " << c.height;
        EXPECT_EQ(h, c.expectedHeight) << c.width << " x " << c.height;
    }
}

// A data folder of this process alone for the recorder's own files.
class OwnDataFolder {
public:
    OwnDataFolder() : _folder(std::filesystem::temp_directory_path() / ("vx-recorder-" + std::to_string(::getpid()))) {
        if (const char* previous = std::getenv("VEXLINGS_DATA_DIR")) _previous = previous;
        ::setenv("VEXLINGS_DATA_DIR", _folder.c_str(), 1);
    }
    ~OwnDataFolder() {
        // An unset variable and one set to an empty string are different states, hence the
        // optional.
        if (_previous) ::setenv("VEXLINGS_DATA_DIR", _previous->c_str(), 1);
        else ::unsetenv("VEXLINGS_DATA_DIR");
        // The error code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    const std::filesystem::path& path() const { return _folder; }

private:
    std::filesystem::path _folder;
    std::optional<std::string> _previous;
};

void Touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is on disk when the
    // function returns.
    std::ofstream(file) << "x";
}

TEST(VideoRecorderTest, StampsHandedOverOnlyEverIncrease) {
    Vexlings::Testing::HeadlessGame game;
    auto recorder = Engine::SceneObject::Create("Video Recorder")->AddComponent<VideoRecorder>();
    struct Case {
        std::int64_t next, expected;
    };
    // Newer stays, the same or older moves 100 ns past the last one.
    const Case cases[] = {{0, 0}, {1000, 1000}, {1000, 1100}, {500, 1200}, {5000, 5000}};
    // One recorder takes the whole sequence, so the cases depend on their order: 500 comes after
    // 1100 was handed out and becomes 1200.
    for (const Case& c : cases) EXPECT_EQ(recorder->GetSafeTimestamp(c.next, VideoRecorder::RecordingMode::Video), c.expected) << c.next;
    Engine::DestroyImmediate(recorder->gameObject());
}

TEST(VideoRecorderTest, LeftoverExportsAreClearedOnlyWhenTheAppNamedThemInItsOwnFolder) {
    // Declared before the game, so the variable is set before the game starts and the folder
    // outlives it.
    OwnDataFolder data;
    Vexlings::Testing::HeadlessGame game;
    auto recorder = Engine::SceneObject::Create("Video Recorder")->AddComponent<VideoRecorder>();
    const auto own = VideoRecorder::RecordingsFolder();
    // Stops the test before any file is touched if the recorder does not use the temporary folder.
    ASSERT_EQ(own.parent_path(), data.path());
    const auto outside = data.path() / "Movies";
    Touch(own / "recording_1.mp4");
    Touch(own / "holiday.mp4");
    Touch(own / "recording_2.txt");
    Touch(outside / "recording_3.mp4");
    std::filesystem::create_symlink(outside / "recording_3.mp4", own / "recording_4.mp4");
    recorder->ClearPendingReplays();
    EXPECT_FALSE(std::filesystem::exists(own / "recording_1.mp4"));
    EXPECT_TRUE(std::filesystem::exists(own / "holiday.mp4"));
    EXPECT_TRUE(std::filesystem::exists(own / "recording_2.txt"));
    EXPECT_TRUE(std::filesystem::exists(outside / "recording_3.mp4")) << "another folder is never looked at";
    // exists() would follow the link to its target; is_symlink() looks at the link itself.
    EXPECT_TRUE(std::filesystem::is_symlink(own / "recording_4.mp4")) << "a link is not ours to follow";
    Engine::DestroyImmediate(recorder->gameObject());
}

} // namespace
