#pragma once
// Records what reaches the engine's log, for tests that check the lines a part writes; and a scope
// that puts such a record in front of the engine's log and the previous handler back afterwards.

#include "engine/core/Debug.h"

#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vexlings::Testing {

struct CapturedLogEntry {
    Engine::LogType Type;
    std::string Message; // for exceptions, the exception's message

    bool operator==(const CapturedLogEntry&) const = default;
};

// Thread-safe.
class LogCapture final : public Engine::ILogHandler {
public:
    void LogFormat(Engine::LogType type, const vx::Object* context, const std::string& message) override;
    void LogException(std::exception_ptr exception, const vx::Object* context) override;

    std::vector<CapturedLogEntry> Entries() const;
    // Every message in the order logged.
    std::vector<std::string> Messages() const;
    // The messages of the given kinds, in the order logged.
    std::vector<std::string> Messages(std::initializer_list<Engine::LogType> types) const;
    // Entries whose message contains `text`.
    int Count(const std::string& text) const;
    // Entries of the given kind.
    int Count(Engine::LogType type) const;
    bool Contains(const std::string& text) const { return Count(text) > 0; }
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<CapturedLogEntry> _entries;
};

// The engine's log handler while alive.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    LogCapture& Log() { return *_log; }
    LogCapture* operator->() { return _log.get(); }

private:
    std::shared_ptr<LogCapture> _log = std::make_shared<LogCapture>();
    std::shared_ptr<Engine::ILogHandler> _previous;
};

} // namespace Vexlings::Testing
