#pragma once
// A test fixture for everything that crosses the network: a data folder of its own, the
// development backend in-process (plain HTTP, or TLS when the test sets `useTls` before SetUp), and
// a headless game whose client points at it. When the test ends, every log line of the game and of
// the server is scanned for the run's passwords and tokens; a line holding one fails the test.

#include "tests/support/ShownErrorsTest.h"
#include "tests/support/servers/TestBackend.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace Vexlings::Testing {

class BackendTest : public ShownErrorsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames, letting the request workers finish between them, until `done` holds.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);
    // The password grant of the client for a seed account; its result (false when refused).
    bool LogIn(const DevServer::SeedAccount& account);
    // Lets more than the client's 5 s without renewal pass since the last token answer.
    void LetRenewalWindowPass();

    bool useTls = false;
    // Set before SetUp: the remote configuration answers at once, from an empty file in the test's
    // folder, as the game's remote service does; without, waiting users wait for it in vain.
    bool withRemoteConfig = false;
    std::filesystem::path dir;
    std::unique_ptr<TestBackend> backend;
};

} // namespace Vexlings::Testing
