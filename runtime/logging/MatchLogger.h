#pragma once
// The match log: the diagnostic trail of one match that helps explain how two devices came to
// simulate different outcomes. `MatchLogger::Log` is the program's one way to append a line; it
// may be called from any thread (the log hook runs on whichever thread logs). The lines of a match
// leave the device only once a divergence has been seen in it, in requests of at most 400 lines.

#include "runtime/logging/IMatchLogger.h"

#include "models/match/ScreenSide.h"

#include "base/text/Format.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Vexlings::Game::Utils {

class MatchLogger final : public IMatchLogger, public std::enable_shared_from_this<MatchLogger> {
public:
    // The most lines in one request.
    static constexpr std::size_t MAX_LOGS_BATCH_SIZE = 400;
    // How many times one flush sends a batch that the server did not take before it gives up; the
    // lines stay queued for the next flush.
    static constexpr int MAX_BATCH_ATTEMPTS = 3;

    // Appends a line to the current logger's log; nothing when no match log is active.
    static void Log(std::string_view infoToLog);
    // Appends the line vx::Format(format, args...) makes, formatted straight into the log's pending
    // text; nothing when no match log is active. Numbers, flags and texts only: they are formatted
    // under the log's lock, where nothing may run that could log in turn.
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        static_assert(sizeof...(Args) > 0 && (IsPlainValue<Args> && ...),
                      "MatchLogger::LogFormat takes numbers, flags and texts; format other values first");
        const vx::FormatArg list[] = {vx::FormatArg(args)...};
        LogFormatArgs(format, list, sizeof...(Args), false);
    }
    // Appends the line the values make one after the other, each in its default form, straight into
    // the log's pending text: for a hot line, without the format to go through. The same values only.
    template <class... Args>
    static void LogJoined(const Args&... parts) {
        static_assert(sizeof...(Args) > 0 && (IsPlainValue<Args> && ...),
                      "MatchLogger::LogJoined takes numbers, flags and texts; format other values first");
        const vx::FormatArg list[] = {vx::FormatArg(parts)...};
        LogFormatArgs({}, list, sizeof...(Args), true);
    }

    // The current logger; none at start and after the current logger is disposed.
    static std::shared_ptr<IMatchLogger> Singleton();

    // Installs the logger of a new match: the do-nothing logger while remote configuration keeps
    // match logs off, nothing during a replay, and the same logger again for the same match.
    static void InitializeNewMatchLog(int newMatchId, Models::ScreenSide side, bool isResumed);

    // Makes a new logger of the given match the current one whatever remote configuration says
    // (the previous one is disposed), without a starting line; for tools and tests that read the
    // lines of a match directly.
    static std::shared_ptr<MatchLogger> StartMatchLog(int matchId);

    void DisposeLogger() override;
    void UploadThisMatch(bool forceUpload = false) override;
    void FlushMatchLogsToServer() override { FlushMatchLogsToServer(false); }
    void LogMatchInfo(std::string_view infoToLog) override;
    void LogMatchFormatted(std::string_view format, const vx::FormatArg* args, std::size_t count, bool joined) override;

    int MatchId() const noexcept { return _matchId; }
    Models::ScreenSide Side() const noexcept { return _side; }
    bool IsResumed() const noexcept { return _isResumed; }
    bool IsServerUploadEnabled() const noexcept { return _serverUploadEnabled; }
    bool IsFlushing() const noexcept { return _isFlushing; }
    // A copy of the lines not yet sent, oldest first.
    std::vector<std::string> PendingLines() const;

    MatchLogger(int matchId, Models::ScreenSide side, bool isResumed)
        : _matchId(matchId), _side(side), _isResumed(isResumed) {}
    explicit MatchLogger(int matchId) : MatchLogger(matchId, Models::ScreenSide::LeftSide, false) {}

private:
    template <class T>
    static constexpr bool IsPlainValue = std::is_arithmetic_v<T> || std::is_convertible_v<const T&, std::string_view>;
    // The line of the format over the arguments, or of the arguments joined.
    static void LogFormatArgs(std::string_view format, const vx::FormatArg* args, std::size_t count, bool joined);
    static void SetSingleton(std::shared_ptr<IMatchLogger> logger);
    bool IsSingleton() const;
    // Appends to the queue one line of `prefix` and the text that `writeText` appends to the string
    // it is given, then, with `orderMark`, the order mark when the text is about messages. A text
    // that comes out empty is no line, and one whose writing throws leaves nothing behind.
    template <class WriteText>
    void Enqueue(std::string_view prefix, bool orderMark, const WriteText& writeText);
    // Gives a log its room at its first line; the caller holds the lock.
    void ReserveFirstRoom();
    // Copies of `count` queued lines from line `first` on; the caller holds the lock.
    std::vector<std::string> CopyLines(std::size_t first, std::size_t count) const;
    // Takes up to `count` of the oldest lines off the queue; the caller holds the lock.
    std::vector<std::string> TakeOldest(std::size_t count);
    // Drops every queued line; the caller holds the lock.
    void ClearPending();
    // Where the text of line `index` of _pendingEnds starts.
    std::size_t LineStart(std::size_t index) const noexcept { return index == 0 ? 0 : _pendingEnds[index - 1]; }

    void FlushMatchLogsToServer(bool nestedCall);
    void OnBatchSent(bool continueChain);
    void OnBatchFailed(std::vector<std::string> batch, const std::string& message, std::exception_ptr error);
    void EndChain();

    mutable std::mutex _pendingMatchLogsLock;
    // The lines not yet sent, end to end in one text, and where each of them ends in it: the battle
    // logs thousands of lines a match, and one growing text costs no allocation per line.
    std::string _pendingText;
    std::vector<std::size_t> _pendingEnds;
    // How many of the leading lines were already taken for a batch; their text is dropped once they
    // are half of the lines.
    std::size_t _takenLines = 0;
    bool _serverUploadEnabled = false;
    bool _isFlushing = false;
    // Attempts of the current flush that the server did not take.
    int _failedAttempts = 0;
    int _matchId;
    Models::ScreenSide _side;
    bool _isResumed;
};

} // namespace Vexlings::Game::Utils
