#include "runtime/MatchLogger.h"

namespace Vexlings::Game::Utils {
namespace {

// The current logger is read from every thread that logs, so it sits behind a lock of its own.
std::mutex g_singletonLock;
std::shared_ptr<IMatchLogger> g_singleton;

} // namespace

std::shared_ptr<IMatchLogger> MatchLogger::Singleton() {
    std::lock_guard lock(g_singletonLock);
    return g_singleton;
}

void MatchLogger::SetSingleton(std::shared_ptr<IMatchLogger> logger) {
    std::lock_guard lock(g_singletonLock);
    g_singleton = std::move(logger);
}

void MatchLogger::Log(std::string_view infoToLog) {
    if (auto logger = Singleton()) logger->LogMatchInfo(infoToLog);
}

std::shared_ptr<MatchLogger> MatchLogger::StartMatchLog(int matchId) {
    if (auto previous = Singleton()) previous->DisposeLogger();
    auto logger = std::make_shared<MatchLogger>(matchId);
    SetSingleton(logger);
    return logger;
}

void MatchLogger::DisposeLogger() {
    {
        std::lock_guard lock(_pendingMatchLogsLock);
        _pendingMatchLogs.clear();
    }
    std::lock_guard lock(g_singletonLock);
    if (g_singleton.get() == this) g_singleton.reset();
}

void MatchLogger::LogMatchInfo(std::string_view infoToLog) {
    if (infoToLog.empty()) return;
    std::string line(infoToLog);
    // Lines about messages between the peers may arrive in a different order on the two devices;
    // the mark tells whoever compares two logs to ignore their position.
    if (line.find("MESSAGE") != std::string::npos) line += "[DOESNT AFFECT ORDER]";
    std::lock_guard lock(_pendingMatchLogsLock);
    _pendingMatchLogs.push_back(std::move(line));
}

std::vector<std::string> MatchLogger::PendingLines() const {
    std::lock_guard lock(_pendingMatchLogsLock);
    return {_pendingMatchLogs.begin(), _pendingMatchLogs.end()};
}

} // namespace Vexlings::Game::Utils
