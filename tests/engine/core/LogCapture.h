/*
 * The constructor installs a handler that stores messages and exceptions alike as a type with a
 * text, and the destructor removes it. A mutex guards the list, so other threads may log while a
 * test reads.
 */
#pragma once
// Test helper: collects the engine log while alive and silences the console.

#include "engine/core/Debug.h"

#include "base/Exception.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace EngineTest {

class LogCapture {
public:
    struct Entry {
        Engine::LogType type;
        std::string message;
    };

    LogCapture() : _handler(std::make_shared<Handler>()) { Engine::Debug::SetHandler(_handler); }
    // Sets no handler instead of the earlier one, so captures must not be nested: the end of an
    // inner one also stops the outer one.
    ~LogCapture() { Engine::Debug::SetHandler(nullptr); }

    // Returns a copy made under the lock; entries logged later do not appear in it.
    std::vector<Entry> Entries() const {
        std::lock_guard lock(_handler->mutex);
        return _handler->entries;
    }
    int Count(Engine::LogType type) const {
        int n = 0;
        for (const auto& e : Entries()) n += e.type == type;
        return n;
    }

private:
    struct Handler : Engine::ILogHandler {
        mutable std::mutex mutex;
        std::vector<Entry> entries;
        void LogFormat(Engine::LogType type, const vx::Object*, const std::string& message) override {
            std::lock_guard lock(mutex);
            entries.push_back({type, message});
        }
        void LogException(std::exception_ptr e, const vx::Object*) override {
            std::lock_guard lock(mutex);
            entries.push_back({Engine::LogType::Exception, vx::ExceptionMessage(e)});
        }
    };
    std::shared_ptr<Handler> _handler;
};

} // namespace EngineTest
