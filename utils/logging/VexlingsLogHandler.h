#pragma once
// The log hook, installed once at start-up in front of the engine's logger: an error entry becomes
// a logged ErrorLoggedException, and every logged exception, after the engine's log has it, is
// appended to the active match log as "ERROR] " and its message. Runs on whichever thread logs.

#include "engine/core/Debug.h"

#include <atomic>
#include <memory>

namespace Vexlings {

class VexlingsLogHandler final : public Engine::ILogHandler {
public:
    // Installs the hook in front of the logger's current handler; a second call changes nothing
    // and logs the error "VexlingsLogHandler is already enabled".
    static void Enable();

    // The installed hook; none before Enable.
    static std::shared_ptr<VexlingsLogHandler> Instance();

    // `message` arrives formatted: an error entry's text is carried as is, never used as a format.
    void LogFormat(Engine::LogType type, const vx::Object* context, const std::string& message) override;
    void LogException(std::exception_ptr exception, const vx::Object* context) override;

    // The handler everything passes on to (the one the logger had before the hook). Replacing it
    // lets a test see what reaches the engine's log; returns the previous one.
    std::shared_ptr<Engine::ILogHandler> ReplaceEngineLogHandler(std::shared_ptr<Engine::ILogHandler> handler);

private:
    explicit VexlingsLogHandler(std::shared_ptr<Engine::ILogHandler> engineLogHandler);

    std::atomic<std::shared_ptr<Engine::ILogHandler>> _engineLogHandler;
};

} // namespace Vexlings
