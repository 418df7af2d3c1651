/*
 * Chains a log handler in front of the engine's. Error entries take the path LogFormat,
 * LogException, engine handler, match log; other entries go straight to the engine handler. One
 * mutex guards the single instance, while the next handler sits in an atomic pointer, so it can be
 * swapped while other threads log.
 */
#include "utils/logging/VexlingsLogHandler.h"

#include "runtime/logging/MatchLogger.h"
#include "utils/exceptions/ErrorLoggedException.h"

#include <mutex>

namespace Vexlings {
namespace {

std::mutex g_instanceLock;
std::shared_ptr<VexlingsLogHandler> g_instance;

} // namespace

VexlingsLogHandler::VexlingsLogHandler(std::shared_ptr<Engine::ILogHandler> engineLogHandler)
    : _engineLogHandler(std::move(engineLogHandler)) {}

void VexlingsLogHandler::Enable() {
    {
        std::lock_guard lock(g_instanceLock);
        if (!g_instance) {
            g_instance.reset(new VexlingsLogHandler(Engine::Debug::GetHandler()));
            Engine::Debug::SetHandler(g_instance);
            return;
        }
    }
    // Logged after the lock is released: the line runs through the hook itself, and a handler that
    // called Instance() under this non-recursive mutex would deadlock.
    Engine::Debug::LogError("VexlingsLogHandler is already enabled");
}

std::shared_ptr<VexlingsLogHandler> VexlingsLogHandler::Instance() {
    std::lock_guard lock(g_instanceLock);
    return g_instance;
}

std::shared_ptr<Engine::ILogHandler> VexlingsLogHandler::ReplaceEngineLogHandler(
    std::shared_ptr<Engine::ILogHandler> handler) {
    // Null selects the engine's default handler.
    return _engineLogHandler.exchange(handler ? std::move(handler) : Engine::Debug::DefaultHandler());
}

void VexlingsLogHandler::LogFormat(Engine::LogType type, const vx::Object* context, const std::string& message) {
    if (type == Engine::LogType::Error) {
        LogException(std::make_exception_ptr(ErrorLoggedException(message)), context);
        return;
    }
    _engineLogHandler.load()->LogFormat(type, context, message);
}

void VexlingsLogHandler::LogException(std::exception_ptr exception, const vx::Object* context) {
    // Read first, because the next line moves the exception away.
    std::string message = vx::ExceptionMessage(exception);
    _engineLogHandler.load()->LogException(std::move(exception), context);
    Game::Utils::MatchLogger::Log("ERROR] " + message);
}

} // namespace Vexlings
