#include "engine/prefs/PrefsStore.h"

#include "engine/prefs/Prefs.h"

#include "engine/core/Application.h"
#include "engine/core/HeadlessDriver.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("vx-prefs-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        ::setenv("VEXLINGS_DATA_DIR", dir.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("VEXLINGS_DATA_DIR");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(PrefsStoreTest, ValuesSurviveARestartAndKindsStaySeparate) {
    const std::string awkward = "tab\there\nnew line \\ back\rslash";
    {
        Engine::PrefsStore store("test.txt");
        store.SetInt("level", 7);
        store.SetFloat("volume", 0.1f);
        store.SetString("name", awkward);
        store.SetString("key\twith\ttabs", "v");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        store.Save();
    }
    Engine::PrefsStore store("test.txt");
    EXPECT_EQ(store.GetInt("level"), 7);
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetString("name"), awkward);
    EXPECT_EQ(store.GetString("key\twith\ttabs"), "v");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("volume", -1), -1); // stored as a float
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    store.DeleteAll();
    store.Save();
    Engine::PrefsStore reloaded("test.txt");
    EXPECT_FALSE(reloaded.HasKey("level"));
}

TEST_F(PrefsStoreTest, CorruptFileIsKeptAsideAndStoreStartsEmpty) {
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "test.txt") << "vexlings-prefs 1\ni\tlevel\tnot-a-number\n"; }
    Vexlings::Testing::ScopedLogCapture log;
    Engine::PrefsStore store("test.txt");
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_EQ(log->Count(Engine::LogType::Warning), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "test.txt.bad"));
    store.SetInt("level", 2);
    store.Save();
    EXPECT_EQ(Engine::PrefsStore("test.txt").GetInt("level"), 2);
}

TEST_F(PrefsStoreTest, ProtectedStoreIsOwnerOnlyAndBothSaveOnQuit) {
    {
        Engine::HeadlessDriver driver;
        Engine::Prefs::SetInt("plays", 3);
        Engine::ProtectedPrefs::SetString("token", "secret");
        Engine::Application::Quit();
        driver.RunFrame();
    }
    struct stat info {};
    ASSERT_EQ(::stat((dir / "protected-prefs.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.txt"));
    Engine::HeadlessDriver driver;
    EXPECT_EQ(Engine::Prefs::GetInt("plays"), 3);
    EXPECT_EQ(Engine::ProtectedPrefs::GetString("token"), "secret");
    EXPECT_FALSE(Engine::Prefs::HasKey("token"));
}

} // namespace
