/*
 * Surrounds a headless game with a private data folder and an in-process backend. Setup sets the
 * environment first, then starts the backend, then the game, so that each finds what it depends
 * on. Teardown reads both logs while their owners still exist, then ends the game before the
 * backend it talks to. The waiting helpers advance the game frame by frame until a condition
 * holds.
 */
#include "tests/support/servers/BackendTest.h"

#include "backend/RestClient.h"
#include "runtime/callbacks/Callbacks.h"

#include "engine/core/Clock.h"
#include "engine/core/Loop.h"
#include "engine/core/ThreadPool.h"
#include "engine/prefs/PreferenceStores.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace Vexlings::Testing {

namespace {
const char* const kRemoteConfigVariable = "VEXLINGS_REMOTE_CONFIG_FILE";
} // namespace

void BackendTest::SetUp() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("vx-backend-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ::setenv("VEXLINGS_DATA_DIR", (dir / "data").c_str(), 1);
    if (withRemoteConfig) {
        // Opening the stream is what creates the file; nothing is written, so it stays empty.
        std::ofstream(dir / "remote-config.txt").flush();
        ::setenv(kRemoteConfigVariable, (dir / "remote-config.txt").c_str(), 1);
    }
    Engine::Prefs::Store().Unload();
    Engine::ProtectedPrefs::Store().Unload();
    backend = std::make_unique<TestBackend>(dir, useTls);
    // What a test outside any engine run left cached (the API address among it) goes first, so the
    // client reads the settings that point at this backend.
    Engine::Loop::Shutdown();
    ShownErrorsTest::SetUp();
}

void BackendTest::TearDown() {
    std::vector<std::string> lines = game->Log().Messages();
    const auto serverLines = backend->Server().Log().Lines();
    lines.insert(lines.end(), serverLines.begin(), serverLines.end());
    // Each offending line adds a failure of its own without stopping the teardown, so the cleanup
    // below still runs.
    for (const auto& line : backend->LinesWithSecrets(lines)) ADD_FAILURE() << "A log line holds a secret: " << line;
    // What the server saw helps to read a failure.
    if (HasFailure())
        for (const auto& line : serverLines) std::printf("server: %s\n", line.c_str());
    ShownErrorsTest::TearDown();
    backend.reset();
    ::unsetenv("VEXLINGS_DATA_DIR");
    if (withRemoteConfig) ::unsetenv(kRemoteConfigVariable);
    std::filesystem::remove_all(dir);
}

bool BackendTest::RunUntil(const std::function<bool()>& done, int maxFrames) {
    return game->RunUntil(
        [&] {
            // Request workers finish before the condition is checked, so an answer is not missed
            // by a frame.
            Engine::ThreadPool::Shared().WaitIdle();
            return done();
        },
        maxFrames);
}

bool BackendTest::LogIn(const DevServer::SeedAccount& account) {
    auto callbacks = std::make_shared<Game::Battlefield::GUI::Callbacks<bool>>();
    bool accepted = false;
    callbacks->AddSuccessWithResultHandler([&accepted](bool result) { accepted = result; });
    Game::ApiProxy::RestClient::StartCredentialsLogin({account.UserName, account.Password}, callbacks);
    if (!RunUntil([&] { return callbacks->IsEnded(); })) ADD_FAILURE() << "The log-in never ended";
    // A refusal and a failed request both give false; only a true result without failure counts.
    return accepted && !callbacks->HasFailed();
}

void BackendTest::LetRenewalWindowPass() {
    // With a window of 5 s and frames of 1/60 s this is (5 + 1) * 60 = 360 frames. The extra
    // second keeps the wait past the window although the cast rounds down.
    const int frames = static_cast<int>(
        (Game::ApiProxy::RestClient::kRecentAuthenticationSeconds + 1.0) / game->Driver().frameDuration());
    game->RunFrames(frames);
}

} // namespace Vexlings::Testing
