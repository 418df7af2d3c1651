#pragma once
// The engine's logger: information, warning, error and exception entries, callable from any thread,
// with a replaceable handler in front of the default one (the game installs its log hook there).

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vx { class Object; }

namespace Engine {

enum class LogType : unsigned char { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class ILogHandler {
public:
    virtual ~ILogHandler() = default;
    // `message` is already formatted: outside text never acts as a format string.
    virtual void LogFormat(LogType type, const vx::Object* context, const std::string& message) = 0;
    virtual void LogException(std::exception_ptr exception, const vx::Object* context) = 0;
};

class Debug {
public:
    static void Log(std::string_view message, const vx::Object* context = nullptr);
    static void LogWarning(std::string_view message, const vx::Object* context = nullptr);
    static void LogError(std::string_view message, const vx::Object* context = nullptr);
    static void LogEntry(LogType type, std::string_view message, const vx::Object* context = nullptr);
    static void LogException(std::exception_ptr exception, const vx::Object* context = nullptr);
    template <class E>
    static void LogException(const E& exception, const vx::Object* context = nullptr) {
        LogException(std::make_exception_ptr(exception), context);
    }

    // The handler every entry goes through; never null (the default one writes to stderr).
    static std::shared_ptr<ILogHandler> GetHandler();
    static void SetHandler(std::shared_ptr<ILogHandler> handler);
    static std::shared_ptr<ILogHandler> DefaultHandler();

    // The default handler's output switch (tests silence the console without replacing handlers).
    static void SetConsoleOutput(bool enabled);

    // A check of a rule the calling code must keep, for mistakes that are to be fixed in that code.
    // Where assertions are on, a failed check is logged as an assertion entry and handed to the
    // assertion handler; elsewhere it does nothing. Debug builds stop the program; the test
    // executables install a handler that fails the running test. Release builds have none.
    static void Assert(bool condition, std::string_view message, const vx::Object* context = nullptr);
    using AssertionHandler = std::function<void(std::string_view message)>;
    // None switches assertions off.
    static void SetAssertionHandler(AssertionHandler handler);
    static bool AreAssertionsOn();
};

} // namespace Engine
