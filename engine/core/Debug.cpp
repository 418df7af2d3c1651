/*
 * Routes log entries and failed assertions to replaceable handlers. Entry calls fetch the current
 * log handler as a shared copy under one mutex, then call it after the lock is released, so a
 * handler may itself log or swap handlers without deadlocking. The assertion handler shares that
 * mutex and is copied out the same way.
 */
#include "engine/core/Debug.h"

#include "base/errors/Exception.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace Engine {
namespace {

// Relaxed order suffices: the flag guards no other data.
std::atomic<bool> g_consoleOutput{true};

const char* TypeName(LogType type) {
    switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
    }
    // Reached only by a value outside the enum.
    return "Log";
}

class ConsoleLogHandler final : public ILogHandler {
public:
    void LogFormat(LogType type, const vx::Object*, const std::string& message) override {
        if (!g_consoleOutput.load(std::memory_order_relaxed)) return;
        std::lock_guard lock(_mutex);
        std::fprintf(stderr, "[%s] %s\n", TypeName(type), message.c_str());
    }
    void LogException(std::exception_ptr exception, const vx::Object*) override {
        if (!g_consoleOutput.load(std::memory_order_relaxed)) return;
        // The text is built before locking, so the mutex is held just for the write.
        std::string text = vx::DescribeException(exception);
        std::lock_guard lock(_mutex);
        std::fprintf(stderr, "[Exception] %s\n", text.c_str());
    }

private:
    std::mutex _mutex;
};

std::mutex g_handlerMutex;

Debug::AssertionHandler DefaultAssertionHandler() {
#ifdef NDEBUG
    // An empty function means assertions are off.
    return {};
#else
    return [](std::string_view) { std::abort(); };
#endif
}

Debug::AssertionHandler& CurrentAssertionHandler() {
    static Debug::AssertionHandler handler = DefaultAssertionHandler();
    return handler;
}

// Callers hold g_handlerMutex. Being built on first use, the handler exists even for entries
// logged during static initialization.
std::shared_ptr<ILogHandler>& Current() {
    static std::shared_ptr<ILogHandler> current = Debug::DefaultHandler();
    return current;
}

} // namespace

std::shared_ptr<ILogHandler> Debug::DefaultHandler() {
    static std::shared_ptr<ILogHandler> console = std::make_shared<ConsoleLogHandler>();
    return console;
}

std::shared_ptr<ILogHandler> Debug::GetHandler() {
    std::lock_guard lock(g_handlerMutex);
    return Current();
}

void Debug::SetHandler(std::shared_ptr<ILogHandler> handler) {
    std::lock_guard lock(g_handlerMutex);
    // Null restores the console handler, which keeps GetHandler non-null for callers that
    // dereference it unchecked.
    Current() = handler ? std::move(handler) : DefaultHandler();
}

void Debug::SetConsoleOutput(bool enabled) { g_consoleOutput.store(enabled, std::memory_order_relaxed); }

void Debug::LogEntry(LogType type, std::string_view message, const vx::Object* context) {
    // The copy gives handlers a null-terminated string, which a string_view does not promise.
    GetHandler()->LogFormat(type, context, std::string(message));
}

void Debug::Log(std::string_view message, const vx::Object* context) { LogEntry(LogType::Log, message, context); }
void Debug::LogWarning(std::string_view message, const vx::Object* context) { LogEntry(LogType::Warning, message, context); }
void Debug::LogError(std::string_view message, const vx::Object* context) { LogEntry(LogType::Error, message, context); }

void Debug::LogException(std::exception_ptr exception, const vx::Object* context) {
    GetHandler()->LogException(std::move(exception), context);
}

} // namespace Engine

namespace Engine {

void Debug::Assert(bool condition, std::string_view message, const vx::Object* context) {
    if (condition) return;
    AssertionHandler handler;
    {
        std::lock_guard lock(g_handlerMutex);
        handler = CurrentAssertionHandler();
    }
    // With assertions off, a failed check leaves no log entry either.
    if (!handler) return;
    // Logged first because the handler may not return: in a debug build, Assert(false, "x") prints
    // "[Assert] x" and then aborts.
    LogEntry(LogType::Assert, message, context);
    handler(message);
}

void Debug::SetAssertionHandler(AssertionHandler handler) {
    std::lock_guard lock(g_handlerMutex);
    CurrentAssertionHandler() = std::move(handler);
}

bool Debug::AreAssertionsOn() {
    std::lock_guard lock(g_handlerMutex);
    return static_cast<bool>(CurrentAssertionHandler());
}

} // namespace Engine
