/*
 * Checks where a setting comes from: an environment variable wins over the settings file, and the
 * file wins over the default given by the caller. The settings are shared by the whole process, so
 * the fixture points them at a temporary file and calls Reload whenever that file changes. Lines
 * that cannot be used are reported through the log, which the tests capture before they trigger a
 * load.
 */
#include "engine/platform/BuildSettings.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

// The folder is created but the file is not, so each test starts without settings until it calls
// Write.
class BuildSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("vx_build_settings_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        file = dir / "settings.conf";
        ::setenv("VEXLINGS_SETTINGS", file.c_str(), 1);
        Engine::BuildSettings::Reload();
    }
    void TearDown() override {
        ::unsetenv("VEXLINGS_SETTINGS");
        ::unsetenv("VEXLINGS_API_HOST");
        // Reloading after the variables are unset drops this test's values, which would otherwise
        // stay in the process for the next test.
        Engine::BuildSettings::Reload();
        std::filesystem::remove_all(dir);
    }
    // Replaces the whole file. The temporary stream is closed at the end of its statement, so
    // Reload sees the complete text.
    void Write(const std::string& text) {
        std::ofstream(file) << text;
        Engine::BuildSettings::Reload();
    }

    std::filesystem::path dir;
    std::filesystem::path file;
};

TEST_F(BuildSettingsTest, FileValuesEnvironmentOverridesAndDefaults) {
    // Spaces around key and value are dropped, lines without '=' or without a key are passed over,
    // and of two lines with the same key the later one counts.
    Write("# local development\n"
          "ApiHost = dev.vexlings.example \n"
          "\n"
          "SupportEmail=help@vexlings.example\n"
          "not a setting line\n"
          "=no key\n"
          "Empty=\n"
          "SupportEmail=later@vexlings.example\n");

    EXPECT_EQ(Engine::BuildSettings::Get("ApiHost", "x"), "dev.vexlings.example");
    EXPECT_EQ(Engine::BuildSettings::Get("SupportEmail"), "later@vexlings.example");
    // A key with nothing after '=' is present with an empty value, which differs from a missing
    // key.
    EXPECT_EQ(Engine::BuildSettings::Find("Empty"), std::optional<std::string>(""));
    EXPECT_EQ(Engine::BuildSettings::Get("Missing", "fallback"), "fallback");
    EXPECT_EQ(Engine::BuildSettings::Find("Missing"), std::nullopt);
    // Keys are case-sensitive.
    EXPECT_EQ(Engine::BuildSettings::Find("apihost"), std::nullopt);
    // A key made once reads what is there at each lookup.
    const Engine::BuildSettings::Key apiHost("ApiHost");
    EXPECT_EQ(Engine::BuildSettings::Get(apiHost), "dev.vexlings.example");

    ::setenv("VEXLINGS_API_HOST", "override.example", 1);
    // No Reload comes between setenv and this lookup: the environment is consulted at the time of
    // the call.
    EXPECT_EQ(Engine::BuildSettings::Get("ApiHost"), "override.example");
    EXPECT_EQ(Engine::BuildSettings::Get(apiHost), "override.example");
    EXPECT_EQ(Engine::BuildSettings::Find(Engine::BuildSettings::Key("Missing")), std::nullopt);

    // The file written again and reloaded: the key made once reads the new file, and so does a copy.
    ::unsetenv("VEXLINGS_API_HOST");
    Write("ApiHost = again.example\n");
    EXPECT_EQ(Engine::BuildSettings::Get(apiHost), "again.example");
    const Engine::BuildSettings::Key copy(apiHost);
    // The new file no longer has ApiHost, so neither the key nor its copy may return the earlier
    // value.
    Write("SupportEmail = only@vexlings.example\n");
    EXPECT_EQ(Engine::BuildSettings::Find(apiHost), std::nullopt);
    EXPECT_EQ(Engine::BuildSettings::Find(copy), std::nullopt);
}

TEST_F(BuildSettingsTest, MissingFileGivesDefaults) {
    std::filesystem::remove(file);
    Engine::BuildSettings::Reload();
    EXPECT_EQ(Engine::BuildSettings::Get("ApiHost", "api.default"), "api.default");
}

// What the reader cannot read is warned about, once, and never stops the settings it can read.
TEST_F(BuildSettingsTest, ByteOrderMarkIsAcceptedAndUnreadableLinesAreWarnedAbout) {
    // Capturing has to begin before Write, because the reload inside it gives the warning.
    Vexlings::Testing::ScopedLogCapture log;
    // The literal is split after the mark because 'A' is a hex digit and would otherwise be read
    // as part of the \xBF escape.
    Write("\xEF\xBB\xBF" "ApiHost = bom.example\nnot a setting line\nAdsGameId = 7\n");
    EXPECT_EQ(Engine::BuildSettings::Get("ApiHost"), "bom.example");
    EXPECT_EQ(Engine::BuildSettings::Get("AdsGameId"), "7");
    const auto entries = log->Entries();
    // One warning for the one bad line; the byte order mark causes none.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Type, Engine::LogType::Warning);
    EXPECT_NE(entries[0].Message.find("line 2 has no '='"), std::string::npos) << entries[0].Message;
}

TEST_F(BuildSettingsTest, AFileThatCannotBeReadIsWarnedAbout) {
    Vexlings::Testing::ScopedLogCapture log;
    std::filesystem::create_directories(file); // a folder where the file should be
    Engine::BuildSettings::Reload();
    EXPECT_EQ(Engine::BuildSettings::Get("ApiHost", "api.default"), "api.default");
    EXPECT_EQ(log->Count(Engine::LogType::Warning), 1);
}

TEST(BuildSettingsNameTest, EnvironmentNamesAreUpperSnakeCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"MarketingApiToken", "VEXLINGS_MARKETING_API_TOKEN"},
        {"AdsGameId", "VEXLINGS_ADS_GAME_ID"},
        {"APIHost", "VEXLINGS_API_HOST"},
        {"Blob2Host", "VEXLINGS_BLOB2_HOST"},
        {"already_snake", "VEXLINGS_ALREADY_SNAKE"},
    };
    // A run of capitals stays one word up to the capital that starts the next: APIHost gives
    // API_HOST. A digit stays with the word before it, and an existing underscore is not doubled.
    for (const auto& [key, name] : cases) EXPECT_EQ(Engine::BuildSettings::EnvironmentVariableName(key), name) << key;
}

} // namespace
