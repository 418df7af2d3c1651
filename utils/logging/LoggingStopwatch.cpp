#include "utils/logging/LoggingStopwatch.h"

#include "base/text/Format.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"

#include <cmath>

namespace Assets::Vexlings::Scripts::Utils {
namespace {

constexpr std::int64_t kSlowOperationMilliseconds = 200;

const std::shared_ptr<IDisposable>& FakeStopwatch() {
    static const std::shared_ptr<IDisposable> fake = std::make_shared<LoggingStopwatch::FakeLoggingStopwatch>();
    return fake;
}

} // namespace

LoggingStopwatch::LoggingStopwatch(std::string operationId, bool logElapsedOnly)
    : _operationId(std::move(operationId)), _startSeconds(Engine::Clock::RealtimeSeconds()),
      _logElapsedOnly(logElapsedOnly) {}

std::shared_ptr<IDisposable> LoggingStopwatch::Start(std::string operationId, bool logElapsedOnly,
                                                     Environment loggingEnvironment) {
    if (!Logs(loggingEnvironment)) return FakeStopwatch();
    std::shared_ptr<LoggingStopwatch> stopwatch(new LoggingStopwatch(std::move(operationId), logElapsedOnly));
    if (!logElapsedOnly) Engine::Debug::Log(stopwatch->_operationId + " STARTED");
    return stopwatch;
}

void LoggingStopwatch::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Whole milliseconds, as a stopwatch reports them; the small bias keeps an exact 0.2 s from
    // landing on 199 through rounding of the seconds.
    auto elapsed = static_cast<std::int64_t>(std::floor((Engine::Clock::RealtimeSeconds() - _startSeconds) * 1000.0 + 1e-6));
    if (elapsed < kSlowOperationMilliseconds) return;
    Engine::Debug::LogWarning(vx::Format(_logElapsedOnly ? "{0} took {1:0.##}ms" : "{0} STOPPED: {1:0.##}ms",
                                         _operationId, elapsed));
}

LoggingStopwatch::~LoggingStopwatch() {
    try {
        Dispose();
    } catch (...) {
        // A destructor must not throw; a failed log line is lost.
    }
}

} // namespace Assets::Vexlings::Scripts::Utils

