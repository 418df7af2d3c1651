#pragma once
// A headless engine booted from the first scene (which holds the start detector), so the start-up
// sequence has run and the hub tracks phases; frames are driven by hand. Destroying it tears the
// engine and the hub down for the next test. Log entries that reach the engine's log are captured.

#include "engine/core/Debug.h"
#include "engine/core/HeadlessDriver.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vexlings::Testing {

struct CapturedLogEntry {
    Engine::LogType Type;
    std::string Message; // for exceptions, the exception's message
};

// Records what reaches the engine's log behind the game's log hook; thread-safe.
class LogCapture final : public Engine::ILogHandler {
public:
    void LogFormat(Engine::LogType type, const vx::Object* context, const std::string& message) override;
    void LogException(std::exception_ptr exception, const vx::Object* context) override;

    std::vector<CapturedLogEntry> Entries() const;
    // Entries whose message contains `text`.
    int Count(const std::string& text) const;
    bool Contains(const std::string& text) const { return Count(text) > 0; }
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<CapturedLogEntry> _entries;
};

class HeadlessGame {
public:
    // `beforeBoot` runs before the first scene loads (set platform fakes, screen size, ...).
    explicit HeadlessGame(const std::function<void()>& beforeBoot = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Engine::HeadlessDriver& Driver() { return *_driver; }
    bool RunFrame() { return _driver->RunFrame(); }
    int RunFrames(int n) { return _driver->RunFrames(n); }
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 10000) {
        return _driver->RunUntil(predicate, maxFrames);
    }

    LogCapture& Log() { return *_log; }

private:
    std::shared_ptr<LogCapture> _log = std::make_shared<LogCapture>();
    std::unique_ptr<Engine::HeadlessDriver> _driver;
};

} // namespace Vexlings::Testing
