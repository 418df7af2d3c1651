/*
 * Every log line and exception goes into one list under a mutex, so threads may log while a test
 * reads. The readers copy or count under the same lock, which makes each result a snapshot that
 * later logging leaves unchanged. A scope swaps such a record in as the engine's handler and
 * restores the earlier one at its end, so nested scopes have to end in reverse order.
 */
#include "tests/support/LogCapture.h"

#include "base/errors/Exception.h"

#include <algorithm>

namespace Vexlings::Testing {

void LogCapture::LogFormat(Engine::LogType type, const vx::Object*, const std::string& message) {
    std::lock_guard lock(_mutex);
    _entries.push_back({type, message});
}

void LogCapture::LogException(std::exception_ptr exception, const vx::Object*) {
    std::lock_guard lock(_mutex);
    // Just the message text is kept, so an exception can be searched for like an ordinary line.
    _entries.push_back({Engine::LogType::Exception, vx::ExceptionMessage(exception)});
}

std::vector<CapturedLogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

std::vector<std::string> LogCapture::Messages() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> messages;
    for (const auto& e : _entries) messages.push_back(e.Message);
    return messages;
}

std::vector<std::string> LogCapture::Messages(std::initializer_list<Engine::LogType> types) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> messages;
    for (const auto& e : _entries)
        if (std::find(types.begin(), types.end(), e.Type) != types.end()) messages.push_back(e.Message);
    return messages;
}

// Counts entries, not occurrences: a message holding the text twice adds one, and an empty text
// matches every entry.
int LogCapture::Count(const std::string& text) const {
    std::lock_guard lock(_mutex);
    int count = 0;
    for (const auto& e : _entries)
        if (e.Message.find(text) != std::string::npos) ++count;
    return count;
}

int LogCapture::Count(Engine::LogType type) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [type](const CapturedLogEntry& e) { return e.Type == type; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

// The previous handler is read in the initialiser list, before the body replaces it; otherwise the
// destructor would reinstall this record.
ScopedLogCapture::ScopedLogCapture() : _previous(Engine::Debug::GetHandler()) { Engine::Debug::SetHandler(_log); }

ScopedLogCapture::~ScopedLogCapture() { Engine::Debug::SetHandler(_previous); }

} // namespace Vexlings::Testing
