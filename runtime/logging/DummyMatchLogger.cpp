/*
 * Answers an upload request with a logged error, since this logger has no lines to send.
 */
#include "runtime/logging/DummyMatchLogger.h"
#include "runtime/InterfaceHooks.h"


#include "base/errors/Exception.h"
#include "engine/core/Debug.h"

namespace Vexlings::Game::Utils {

void DummyMatchLogger::UploadThisMatch(bool /*forceUpload*/) {
    // Logging can be on while this logger is current: during a replay InitializeNewMatchLog
    // returns without replacing it.
    const char* message = MatchLogHooks::IsOutOfSyncLoggingOn()
                              ? "Cannot enable server upload for match logs: we're using the DummyMatchLogger right now"
                              : "Cannot enable server upload for match logs, since they're disabled in RemoteConfig";
    Engine::Debug::LogException(std::make_exception_ptr(vx::InvalidOperationException(message)));
}

} // namespace Vexlings::Game::Utils
