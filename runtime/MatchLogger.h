#pragma once
// The match log: the diagnostic trail of one match that helps explain how two devices came to
// simulate different outcomes. `MatchLogger::Log` is the program's one way to append a line; it
// may be called from any thread (the log hook runs on whichever thread logs).

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Vexlings::Game::Utils {

class IMatchLogger {
public:
    virtual ~IMatchLogger() = default;
    virtual void DisposeLogger() = 0;
    virtual void LogMatchInfo(std::string_view infoToLog) = 0;
};

class MatchLogger final : public IMatchLogger {
public:
    // Appends a line to the current logger's log; nothing when no match log is active.
    static void Log(std::string_view infoToLog);

    // The current logger; none when no match log is active.
    static std::shared_ptr<IMatchLogger> Singleton();

    // Makes a new logger of the given match the current one (the previous one is disposed).
    static std::shared_ptr<MatchLogger> StartMatchLog(int matchId);

    void DisposeLogger() override;
    void LogMatchInfo(std::string_view infoToLog) override;

    int MatchId() const noexcept { return _matchId; }
    // A copy of the lines not yet sent, oldest first.
    std::vector<std::string> PendingLines() const;

    explicit MatchLogger(int matchId) : _matchId(matchId) {}

private:
    static void SetSingleton(std::shared_ptr<IMatchLogger> logger);

    mutable std::mutex _pendingMatchLogsLock;
    std::deque<std::string> _pendingMatchLogs;
    int _matchId;
};

} // namespace Vexlings::Game::Utils
