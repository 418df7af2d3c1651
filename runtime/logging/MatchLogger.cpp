#include "runtime/logging/MatchLogger.h"
#include "runtime/InterfaceHooks.h"

#include "runtime/ReplayMode.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/logging/DummyMatchLogger.h"
#include "runtime/ExecutionFlow.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"

#include <algorithm>
#include <charconv>

namespace Vexlings::Game::Utils {
namespace {

// The current logger is read from every thread that logs, so it sits behind a lock of its own.
std::mutex g_singletonLock;
std::shared_ptr<IMatchLogger> g_singleton;

// The lines of one request are joined with this mark before each line (the section sign, U+00A7).
constexpr const char* kLineMark = "\xC2\xA7";

// Lines about messages between the peers may arrive in a different order on the two devices; this
// mark after them tells whoever compares two logs to ignore their position.
constexpr std::string_view kOrderMark = "[DOESNT AFFECT ORDER]";
bool IsAboutMessages(std::string_view text) { return text.find("MESSAGE") != std::string_view::npos; }

// The room a log has from its first line: a battle writes some thousands of lines, a hundred
// kilobytes and more, and a text that grew from nothing would be copied and given fresh memory a dozen
// times on the way.
constexpr std::size_t kFirstTextRoom = 256 * 1024;
constexpr std::size_t kFirstLinesRoom = 4096;

// Writes "{frame}] " inside the physics world, "{turn}.{frame}] " during a turn, nothing outside a
// battle, at `out` (room for kMaxPrefix characters) and returns its end. Lines from other threads
// get no prefix: the world and the battle controller belong to the main thread and may be gone by
// the time another thread would look at them.
constexpr std::size_t kMaxPrefix = 24;
char* WriteFramePrefix(char* out) {
    if (!ExecutionFlow::IsOnMainThreadNow()) return out;
    if (!SimulationHooks::IsWorldInstanced()) return out;
    const std::int32_t frame = SimulationHooks::WorldTime();
    if (const auto turn = SimulationHooks::TurnInPlace()) {
        out = std::to_chars(out, out + 6, *turn).ptr;
        *out++ = '.';
    }
    out = std::to_chars(out, out + 11, frame).ptr;
    *out++ = ']';
    *out++ = ' ';
    return out;
}

} // namespace

std::shared_ptr<IMatchLogger> MatchLogger::Singleton() {
    std::lock_guard lock(g_singletonLock);
    return g_singleton;
}

void MatchLogger::SetSingleton(std::shared_ptr<IMatchLogger> logger) {
    std::lock_guard lock(g_singletonLock);
    g_singleton = std::move(logger);
}

bool MatchLogger::IsSingleton() const {
    std::lock_guard lock(g_singletonLock);
    return g_singleton.get() == this;
}

// A line is handed to the current logger behind the lock, instead of through a share of the logger
// taken and given back for each of the thousands of lines of a battle. The loggers write a line under
// their own lock, never the other way round, and call nothing that could log or change the logger.
void MatchLogger::Log(std::string_view infoToLog) {
    std::lock_guard lock(g_singletonLock);
    if (g_singleton) g_singleton->LogMatchInfo(infoToLog);
}

void MatchLogger::InitializeNewMatchLog(int newMatchId, Models::ScreenSide side, bool isResumed) {
    auto current = Singleton();
    if (!MatchLogHooks::IsOutOfSyncLoggingOn()) {
        if (!current) SetSingleton(std::make_shared<DummyMatchLogger>());
        return;
    }
    // Replays never touch the log.
    if (Battlefield::ReplayMode::IsActive()) return;
    if (auto previous = std::dynamic_pointer_cast<MatchLogger>(current)) {
        if (previous->_matchId == newMatchId) return;
        previous->FlushMatchLogsToServer();
        previous->DisposeLogger();
    }
    auto logger = std::make_shared<MatchLogger>(newMatchId, side, isResumed);
    const std::string playerName = MatchLogHooks::LoggedInPlayerName();
    const std::string line = vx::Format("MATCH {0} STARTING | Player: {1} ({2})", newMatchId, playerName, side);
    logger->Enqueue({}, false, [&line](std::string& out) { out.append(line); });
    SetSingleton(std::move(logger));
}

std::shared_ptr<MatchLogger> MatchLogger::StartMatchLog(int matchId) {
    if (auto previous = Singleton()) previous->DisposeLogger();
    auto logger = std::make_shared<MatchLogger>(matchId);
    SetSingleton(logger);
    return logger;
}

void MatchLogger::DisposeLogger() {
    if (!_serverUploadEnabled) {
        std::lock_guard lock(_pendingMatchLogsLock);
        ClearPending();
    }
    std::lock_guard lock(g_singletonLock);
    if (g_singleton.get() == this) g_singleton.reset();
}

namespace {

void AppendLine(std::string& out, std::string_view format, const vx::FormatArg* args, std::size_t count, bool joined) {
    if (!joined) {
        vx::AppendFormatArgs(out, format, args, count);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) args[i].AppendTo(out, {});
}

} // namespace

void MatchLogger::LogFormatArgs(std::string_view format, const vx::FormatArg* args, std::size_t count, bool joined) {
    std::lock_guard lock(g_singletonLock);
    if (g_singleton) g_singleton->LogMatchFormatted(format, args, count, joined);
}

void MatchLogger::LogMatchInfo(std::string_view infoToLog) {
    if (infoToLog.empty()) return;
    char prefix[kMaxPrefix];
    const char* prefixEnd = WriteFramePrefix(prefix);
    // The prefix is digits and punctuation, so the text alone decides about the order mark.
    Enqueue(std::string_view(prefix, static_cast<std::size_t>(prefixEnd - prefix)), true,
            [infoToLog](std::string& out) { out.append(infoToLog); });
}

void MatchLogger::LogMatchFormatted(std::string_view format, const vx::FormatArg* args, std::size_t count, bool joined) {
    char prefix[kMaxPrefix];
    const char* prefixEnd = WriteFramePrefix(prefix);
    Enqueue(std::string_view(prefix, static_cast<std::size_t>(prefixEnd - prefix)), true,
            [&](std::string& out) { AppendLine(out, format, args, count, joined); });
}

void MatchLogger::ReserveFirstRoom() {
    if (_pendingText.capacity() < kFirstTextRoom) _pendingText.reserve(kFirstTextRoom);
    if (_pendingEnds.capacity() < kFirstLinesRoom) _pendingEnds.reserve(kFirstLinesRoom);
}

template <class WriteText>
void MatchLogger::Enqueue(std::string_view prefix, bool orderMark, const WriteText& writeText) {
    std::lock_guard lock(_pendingMatchLogsLock);
    if (_pendingEnds.empty()) ReserveFirstRoom();
    const std::size_t lineStart = _pendingText.size();
    _pendingText.append(prefix);
    const std::size_t textStart = _pendingText.size();
    try {
        writeText(_pendingText);
    } catch (...) {
        // A malformed format leaves no half line behind.
        _pendingText.resize(lineStart);
        throw;
    }
    const std::string_view text(_pendingText.data() + textStart, _pendingText.size() - textStart);
    if (text.empty()) {
        _pendingText.resize(lineStart);
        return;
    }
    if (orderMark && IsAboutMessages(text)) _pendingText.append(kOrderMark);
    _pendingEnds.push_back(_pendingText.size());
}

std::vector<std::string> MatchLogger::CopyLines(std::size_t first, std::size_t count) const {
    std::vector<std::string> lines;
    lines.reserve(count);
    std::size_t begin = LineStart(first);
    for (std::size_t i = first; i < first + count; ++i) {
        lines.emplace_back(_pendingText, begin, _pendingEnds[i] - begin);
        begin = _pendingEnds[i];
    }
    return lines;
}

std::vector<std::string> MatchLogger::TakeOldest(std::size_t count) {
    count = std::min(count, _pendingEnds.size() - _takenLines);
    std::vector<std::string> lines = CopyLines(_takenLines, count);
    _takenLines += count;
    // Dropped once the taken lines are at least half of them: a long log sent in many batches moves
    // each line's text about once.
    if (_takenLines * 2 >= _pendingEnds.size()) {
        const std::size_t begin = LineStart(_takenLines);
        _pendingText.erase(0, begin);
        _pendingEnds.erase(_pendingEnds.begin(), _pendingEnds.begin() + static_cast<std::ptrdiff_t>(_takenLines));
        for (std::size_t& end : _pendingEnds) end -= begin;
        _takenLines = 0;
    }
    return lines;
}

void MatchLogger::ClearPending() {
    // A disposed log gives its memory back.
    std::string().swap(_pendingText);
    std::vector<std::size_t>().swap(_pendingEnds);
    _takenLines = 0;
}

std::vector<std::string> MatchLogger::PendingLines() const {
    std::lock_guard lock(_pendingMatchLogsLock);
    return CopyLines(_takenLines, _pendingEnds.size() - _takenLines);
}

void MatchLogger::UploadThisMatch(bool forceUpload) {
    if (_serverUploadEnabled && !forceUpload) return;
    _serverUploadEnabled = true;
    FlushMatchLogsToServer(false);
}

void MatchLogger::FlushMatchLogsToServer(bool nestedCall) {
    if (!nestedCall && (!_serverUploadEnabled || _isFlushing)) return;
    std::vector<std::string> batch;
    std::size_t stillPending = 0;
    {
        std::lock_guard lock(_pendingMatchLogsLock);
        batch = TakeOldest(MAX_LOGS_BATCH_SIZE);
        stillPending = _pendingEnds.size() - _takenLines;
    }
    if (batch.empty()) {
        if (nestedCall) _isFlushing = false;
        return;
    }
    if (!nestedCall) _failedAttempts = 0;
    _isFlushing = true;

    MatchLogHooks::Batch update;
    update.MatchId = _matchId;
    update.Side = _side;
    update.IsResumed = _isResumed;
    for (const std::string& line : batch) {
        update.Logs += kLineMark;
        update.Logs += line;
    }

    // Chosen now: lines added while the request is under way wait for the chain's next batch only
    // when the chain goes on anyway, otherwise for the next flush.
    const bool continueChain = stillPending > 0;
    const std::size_t sent = batch.size();
    auto self = shared_from_this();
    auto callbacks = std::make_shared<Battlefield::GUI::Callbacks<>>();
    callbacks->AddSuccessHandler([self, continueChain] { self->OnBatchSent(continueChain); });
    callbacks->AddFailureHandler([self, batch = std::move(batch)](std::string message, std::exception_ptr error) {
        self->OnBatchFailed(batch, message, error);
    });
    // Logged before the request starts: its answer may be handled before CallAsync returns, and the
    // chain's next batch must not be announced first.
    Engine::Debug::LogWarning(vx::Format("Sending {0} match logs to the server ({1} pending)", sent, stillPending));
    MatchLogHooks::SendBatch(std::move(update), callbacks);
}

void MatchLogger::OnBatchSent(bool continueChain) {
    _failedAttempts = 0;
    // A log that is no longer current gets no later flush: lines written while its last request
    // was under way (the end of a diverged match) go out in the same chain instead of being lost.
    if (continueChain || (!IsSingleton() && !PendingLines().empty())) {
        FlushMatchLogsToServer(true);
        return;
    }
    EndChain();
    Engine::Debug::LogWarning("Completed sending match logs to the server");
}

// A batch the server did not take goes back to the front of the queue, so the lines keep their
// order; the flush sends it again a few times, then leaves it for the next flush.
void MatchLogger::OnBatchFailed(std::vector<std::string> batch, const std::string& message, std::exception_ptr error) {
    std::size_t pending = 0;
    {
        std::lock_guard lock(_pendingMatchLogsLock);
        std::string text;
        std::vector<std::size_t> ends;
        ends.reserve(batch.size() + _pendingEnds.size() - _takenLines);
        for (const std::string& line : batch) {
            text += line;
            ends.push_back(text.size());
        }
        const std::size_t taken = LineStart(_takenLines);
        const std::size_t offset = text.size();
        text.append(_pendingText, taken);
        for (std::size_t i = _takenLines; i < _pendingEnds.size(); ++i) ends.push_back(offset + _pendingEnds[i] - taken);
        _pendingText = std::move(text);
        _pendingEnds = std::move(ends);
        _takenLines = 0;
        pending = _pendingEnds.size();
    }
    const std::string reason = error ? vx::ExceptionMessage(error) : message;
    if (++_failedAttempts < MAX_BATCH_ATTEMPTS) {
        Engine::Debug::LogWarning(vx::Format("Sending match logs to the server failed (attempt {0} of {1}): {2}",
                                             _failedAttempts, MAX_BATCH_ATTEMPTS, reason));
        FlushMatchLogsToServer(true);
        return;
    }
    _failedAttempts = 0;
    const bool dropped = !IsSingleton();
    EndChain();
    Engine::Debug::LogWarning(vx::Format("Failed sending match logs to the server: {0} lines {1} ({2})", pending,
                                         dropped ? "dropped" : "kept for the next flush", reason));
}

void MatchLogger::EndChain() {
    _isFlushing = false;
    // Nobody flushes a logger that is no longer current.
    if (!IsSingleton()) {
        std::lock_guard lock(_pendingMatchLogsLock);
        ClearPending();
    }
}

} // namespace Vexlings::Game::Utils
