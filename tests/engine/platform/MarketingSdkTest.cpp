#include "engine/platform/MarketingSdk.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Putting the default back after a replacement must give the file-backed local SDK of the current
// data folder again, not an in-memory one, and its file never carries the token.
TEST(MarketingSdkTest, ResetGivesTheFileBackedLocalSdkOfTheDataFolder) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vx-marketing-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const char* previous = std::getenv("VEXLINGS_DATA_DIR");
    const std::string saved = previous ? previous : "";
    ::setenv("VEXLINGS_DATA_DIR", dir.c_str(), 1);

    auto replacement = std::make_shared<Engine::LocalMarketingSdk>();
    Engine::MarketingSdk::SetInstance(replacement);
    EXPECT_EQ(Engine::MarketingSdk::Instance(), replacement);

    Engine::MarketingSdk::SetInstance(nullptr);
    auto local = std::dynamic_pointer_cast<Engine::LocalMarketingSdk>(Engine::MarketingSdk::Instance());
    ASSERT_NE(local, nullptr);
    EXPECT_NE(local, replacement);
    local->Configure("app-1", "secret-token", Engine::MarketingLogLevel::Error);

    std::ifstream in(dir / "MarketingEvents.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, R"({"event":"configure","appId":"app-1","hasToken":true,"logLevel":"Error"})");

    Engine::MarketingSdk::SetInstance(nullptr);
    if (previous) ::setenv("VEXLINGS_DATA_DIR", saved.c_str(), 1);
    else ::unsetenv("VEXLINGS_DATA_DIR");
    std::filesystem::remove_all(dir);
}

} // namespace
