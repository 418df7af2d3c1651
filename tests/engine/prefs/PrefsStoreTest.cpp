/*
 * Saves preferences to a text file and loads them with a second store, to show which values
 * survive restarts, damaged files and failed writes. The file has a header line and then one line
 * per value: a kind letter, the key and the value, separated by tabs. Lines that cannot be read
 * move to a ".bad" file next to it, and the log shows whether that counted as a warning or an
 * error. The stores find their folder through VEXLINGS_DATA_DIR, which the fixture sets before a
 * store is made.
 */
#include "engine/prefs/PrefsStore.h"

#include "engine/prefs/PreferenceStores.h"

#include "engine/core/Application.h"
#include "engine/core/HeadlessDriver.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>
#include <unistd.h>

namespace {

// Points the data folder at a path of its own for each test. The folder is removed but not
// created, so a store must be able to make it when saving.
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
    // Tab and line breaks separate fields and lines in the file, and the backslash starts an
    // escape. A text holding all of them survives only if it is escaped on writing and restored on
    // reading.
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
    // Compared exactly, not nearly: the written text must have enough digits to give back the same
    // float.
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetString("name"), awkward);
    EXPECT_EQ(store.GetString("key\twith\ttabs"), "v");
    EXPECT_FALSE(store.HasKey("gone"));
    // Asking for another kind than the stored one gives the default; the float is not converted.
    EXPECT_EQ(store.GetInt("volume", -1), -1); // stored as a float
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    store.DeleteAll();
    // DeleteAll has to be saved as well before a new store sees the file without the values.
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
    // Once the damage is set aside the store is an ordinary one again and can save under the same
    // name.
    store.SetInt("level", 2);
    store.Save();
    EXPECT_EQ(Engine::PrefsStore("test.txt").GetInt("level"), 2);
}

// Reads in binary mode so that carriage returns and zero bytes are compared as they are. A file
// that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Damaged files: every intact value survives, only the lines that cannot be read go to a backup,
// and the file is rewritten without them.
TEST_F(PrefsStoreTest, DamagedFilesKeepEveryIntactValue) {
    // A last line without a line end counts as cut short even if it parses: "2" could be the start
    // of "2.5", so the volume is set aside. A missing header costs nothing, while an unknown one
    // is set aside and the values below it are kept. Backed-up lines always end in a line break,
    // so the five garbage bytes become six.
    const struct {
        const char* name;
        // A std::string built with an explicit length, because the garbage case begins with a zero
        // byte that would end a plain C string.
        std::string content;
        std::vector<std::pair<std::string, std::string>> kept; // key, value as text
        std::vector<std::string> absent;
        std::string backup; // the set-aside lines; empty: no backup
    } cases[] = {
        {"one malformed line", "vexlings-prefs 1\ni\tlevel\t7\ni\tcoins\tmany\ns\tname\tAda\n",
         {{"level", "7"}, {"name", "Ada"}}, {"coins"}, "i\tcoins\tmany\n"},
        {"lines ended by CR LF", "vexlings-prefs 1\r\ni\tlevel\t7\r\nf\tvolume\t2.5\r\n", {{"level", "7"}, {"volume", "2.5"}},
         {}, ""},
        {"float cut short", "vexlings-prefs 1\ni\tlevel\t7\nf\tvolume\t2", {{"level", "7"}}, {"volume"}, "f\tvolume\t2\n"},
        {"text cut short", "vexlings-prefs 1\ns\tname\tAda\ns\tgreeting\thello\\", {{"name", "Ada"}}, {"greeting"},
         "s\tgreeting\thello\\\n"},
        {"text cut inside its escape", "vexlings-prefs 1\ns\tgreeting\the", {}, {"greeting"}, "s\tgreeting\the\n"},
        {"missing header", "i\tlevel\t7\n", {{"level", "7"}}, {}, ""},
        {"unknown header", "vexlings-prefs 9\ni\tlevel\t7\n", {{"level", "7"}}, {}, "vexlings-prefs 9\n"},
        {"binary garbage", std::string("\x00\xFF\x12\n\x7F", 5), {}, {"level"}, std::string("\x00\xFF\x12\n\x7F\n", 6)},
        {"integer out of range", "vexlings-prefs 1\ni\tlevel\t99999999999\n", {}, {"level"}, "i\tlevel\t99999999999\n"},
        {"empty file", "", {}, {"level"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case; a backup left by the case before would be found under the same
        // name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        { std::ofstream(dir / "test.txt", std::ios::binary) << c.content; }
        Vexlings::Testing::ScopedLogCapture log;
        {
            Engine::PrefsStore store("test.txt");
            for (const auto& [key, value] : c.kept) {
                EXPECT_TRUE(store.HasKey(key)) << key;
                // Values are compared as text. A float is cut to three characters, so 2.5, which
                // to_string prints as "2.500000", matches "2.5".
                EXPECT_EQ(key == "volume" ? std::to_string(store.GetFloat(key)).substr(0, 3)
                                          : key == "level" ? std::to_string(store.GetInt(key)) : store.GetString(key),
                          value);
            }
            for (const auto& key : c.absent) EXPECT_FALSE(store.HasKey(key)) << key;
        }
        // One warning if anything was set aside and none otherwise; damage of this kind is never
        // logged as an error.
        EXPECT_EQ(log->Count(Engine::LogType::Warning), c.backup.empty() ? 0 : 1);
        EXPECT_EQ(log->Count(Engine::LogType::Error), 0);
        EXPECT_EQ(std::filesystem::exists(dir / "test.txt.bad"), !c.backup.empty());
        if (!c.backup.empty()) {
            EXPECT_EQ(ReadFile(dir / "test.txt.bad"), c.backup);
            // The file was rewritten with the intact values: nothing is set aside at the next load.
            Vexlings::Testing::ScopedLogCapture again;
            Engine::PrefsStore reloaded("test.txt");
            for (const auto& [key, value] : c.kept) EXPECT_TRUE(reloaded.HasKey(key)) << key;
            EXPECT_EQ(again->Count(Engine::LogType::Warning), 0);
        }
    }
}

TEST_F(PrefsStoreTest, ASecondDamageNeverReplacesTheFirstBackup) {
    std::filesystem::create_directories(dir);
    // Each pass overwrites the file with one good line and a different bad one, so the backups can
    // be told apart.
    for (const char* bad : {"i\tfirst\tx", "i\tsecond\ty", "i\tthird\tz"}) {
        { std::ofstream(dir / "test.txt", std::ios::binary) << "vexlings-prefs 1\ni\tlevel\t7\n" << bad << "\n"; }
        Vexlings::Testing::ScopedLogCapture log;
        Engine::PrefsStore store("test.txt");
        EXPECT_EQ(store.GetInt("level"), 7);
    }
    // The first backup keeps the plain name and later ones are numbered from 2, so no earlier
    // backup is overwritten.
    EXPECT_EQ(ReadFile(dir / "test.txt.bad"), "i\tfirst\tx\n");
    EXPECT_EQ(ReadFile(dir / "test.txt.bad.2"), "i\tsecond\ty\n");
    EXPECT_EQ(ReadFile(dir / "test.txt.bad.3"), "i\tthird\tz\n");
}

// A file that is there but cannot be read is not corrupt: it is left alone, the store works in
// memory for the run, and saving over it is refused and reported.
TEST_F(PrefsStoreTest, AnUnreadableFileIsNeitherSetAsideNorSavedOver) {
    // The folder has content, so it cannot be replaced by renaming a file onto it or by a simple
    // remove.
    std::filesystem::create_directories(dir / "test.txt" / "inside"); // a folder where the file should be
    Vexlings::Testing::ScopedLogCapture log;
    Engine::PrefsStore store("test.txt");
    EXPECT_FALSE(store.HasKey("level"));
    // An error here, where damaged lines cause a warning.
    EXPECT_EQ(log->Count(Engine::LogType::Error), 1);
    EXPECT_NE(log->Entries().back().Message.find("Could not read file"), std::string::npos) << log->Entries().back().Message;
    store.SetInt("level", 3);
    EXPECT_EQ(store.GetInt("level"), 3);
    // Refused although the value is held in memory; the check below confirms that the folder is
    // untouched.
    EXPECT_FALSE(store.Save());
    EXPECT_NE(log->Entries().back().Message.find("could not be read and is not replaced"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "test.txt" / "inside"));
    EXPECT_FALSE(std::filesystem::exists(dir / "test.txt.bad"));
}

// A save that fails is reported to the caller and its changes stay pending for the next save.
TEST_F(PrefsStoreTest, AFailedSaveIsReportedAndRetriedLater) {
    // Saving goes through "test.txt.tmp", so a folder with content under that name makes the write
    // fail before "test.txt" exists.
    std::filesystem::create_directories(dir / "test.txt.tmp" / "inside"); // blocks the temporary file
    Vexlings::Testing::ScopedLogCapture log;
    Engine::PrefsStore store("test.txt");
    store.SetInt("level", 4);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log->Count(Engine::LogType::Error), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "test.txt"));
    std::filesystem::remove_all(dir / "test.txt.tmp");
    // Nothing is set again before this call: the value from the failed attempt must still be
    // pending.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Engine::PrefsStore("test.txt").GetInt("level"), 4);
}

TEST_F(PrefsStoreTest, ProtectedStoreIsOwnerOnlyAndBothSaveOnQuit) {
    {
        Engine::HeadlessDriver driver;
        Engine::Prefs::SetInt("plays", 3);
        Engine::ProtectedPrefs::SetString("token", "secret");
        Engine::Application::Quit();
        // Quit is followed by one frame; no Save is called here, so the files must come from
        // quitting.
        driver.RunFrame();
    }
    struct stat info {};
    ASSERT_EQ(::stat((dir / "protected-prefs.txt").c_str(), &info), 0);
    // The mask keeps just the permission bits; 0600 means that the owner may read and write and
    // nobody else has access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.txt"));
    // A second engine run has to find the values in the files written by the first.
    Engine::HeadlessDriver driver;
    EXPECT_EQ(Engine::Prefs::GetInt("plays"), 3);
    EXPECT_EQ(Engine::ProtectedPrefs::GetString("token"), "secret");
    // The two stores do not share keys, so the token must not be visible in the ordinary
    // preferences.
    EXPECT_FALSE(Engine::Prefs::HasKey("token"));
}

} // namespace
