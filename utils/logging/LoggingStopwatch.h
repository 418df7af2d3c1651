#pragma once
// Times an operation and logs it as a warning when it took 200 ms or more, but only when logging
// is enabled for the current environment (it never is in this build: callers get a shared object
// that does nothing). Time comes from the engine clock.

#include "base/types/Enum.h"
#include "utils/extensions/IDisposable.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Assets::Vexlings::Scripts::Utils {

class LoggingStopwatch final : public IDisposable {
public:
    VX_FLAGS_ENUM_IN_CLASS(Environment, std::uint8_t, (Debug, 0), (Release, 1), (Disabled, 2));

    class FakeLoggingStopwatch final : public IDisposable {
    public:
        void Dispose() override {}
    };

    // Starts timing `operationId`; unless `logElapsedOnly`, logs "<id> STARTED". The caller disposes
    // the result when the operation ends.
    static std::shared_ptr<IDisposable> Start(std::string operationId, bool logElapsedOnly = false,
                                              Environment loggingEnvironment = Environment::Debug);
    // Whether a stopwatch started for that environment times and logs anything: when it does not,
    // Start hands out a stopwatch that does nothing, and a caller need not make its label.
    static bool Logs(Environment loggingEnvironment = Environment::Debug) {
        return (loggingEnvironment & _currentEnvironment) == _currentEnvironment;
    }

    // Logs "{0} took {1:0.##}ms" (elapsed only) or "{0} STOPPED: {1:0.##}ms" when 200 ms or more
    // have passed; the first call only.
    void Dispose() override;
    ~LoggingStopwatch() override;

private:
    LoggingStopwatch(std::string operationId, bool logElapsedOnly);

    static constexpr Environment _currentEnvironment = Environment::Disabled;
    std::string _operationId;
    double _startSeconds;
    bool _logElapsedOnly;
    bool _disposed = false;
};

} // namespace Assets::Vexlings::Scripts::Utils
