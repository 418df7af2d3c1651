/*
 * Points the data folder at a directory named by process, suite and test, then starts the game
 * over it, and takes both down in reverse. The stores are unloaded before the game starts and
 * after it ends, so preferences read from one folder aren't carried into another.
 */
#include "tests/support/data/DataFolderTest.h"

#include "engine/core/ThreadPool.h"
#include "engine/prefs/PreferenceStores.h"

#include <unistd.h>

#include <cstdlib>

namespace Vexlings::Testing {

void DataFolderTest::SetUp() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("vx-data-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ::setenv("VEXLINGS_DATA_DIR", dir.c_str(), 1);
    Engine::Prefs::Store().Unload();
    Engine::ProtectedPrefs::Store().Unload();
    ShownErrorsTest::SetUp();
}

void DataFolderTest::TearDown() {
    ShownErrorsTest::TearDown();
    Engine::Prefs::Store().Unload();
    Engine::ProtectedPrefs::Store().Unload();
    ::unsetenv("VEXLINGS_DATA_DIR");
    std::filesystem::remove_all(dir);
}

bool DataFolderTest::RunUntil(const std::function<bool()>& done, int maxFrames) {
    return game->RunUntil(
        [&] {
            // Background work ends first, so the condition is judged on its results.
            Engine::ThreadPool::Shared().WaitIdle();
            return done();
        },
        maxFrames);
}

} // namespace Vexlings::Testing
