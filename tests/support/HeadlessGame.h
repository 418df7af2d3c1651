#pragma once
// A headless engine booted from the first scene (which holds the start detector), so the start-up
// sequence has run and the hub tracks phases; frames are driven by hand. Destroying it tears the
// engine and the hub down for the next test. Log entries that reach the engine's log are captured.

#include "tests/support/LogCapture.h"

#include "engine/core/HeadlessDriver.h"

#include <functional>
#include <memory>

namespace Vexlings::Testing {

class HeadlessGame {
public:
    // `beforeBoot` runs before the first scene loads (set platform fakes, screen size, ...). With
    // `withSplashController` the first scene holds the splash controller as in the game, which
    // starts the log-in and the static-data load; without, it only boots the engine and the hub.
    explicit HeadlessGame(const std::function<void()>& beforeBoot = {}, bool withSplashController = false);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Engine::HeadlessDriver& Driver() { return *_driver; }
    bool RunFrame() { return _driver->RunFrame(); }
    int RunFrames(int n) { return _driver->RunFrames(n); }
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 10000) {
        return _driver->RunUntil(predicate, maxFrames);
    }

    // Runs `action` inside the next fixed physics step (where simulation code must run); what it
    // throws is rethrown here, and a step that never comes is an error.
    void InFixedStep(const std::function<void()>& action, int maxFrames = 20);

    LogCapture& Log() { return *_log; }

private:
    std::shared_ptr<LogCapture> _log = std::make_shared<LogCapture>();
    std::unique_ptr<Engine::HeadlessDriver> _driver;
};

} // namespace Vexlings::Testing
