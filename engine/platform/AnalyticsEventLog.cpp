#include "engine/platform/AnalyticsEventLog.h"

#include "engine/core/Loop.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/platform/JsonText.h"

#include "base/errors/Exception.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

namespace Engine {
namespace {

void AppendValue(std::string& out, const AnalyticsValue& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        out += "null";
    } else if (const bool* flag = std::get_if<bool>(&value)) {
        out += *flag ? "true" : "false";
    } else if (const std::int64_t* whole = std::get_if<std::int64_t>(&value)) {
        char buffer[24];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, *whole).ptr);
    } else if (const double* number = std::get_if<double>(&value)) {
        // JSON has no not-a-number nor infinities.
        if (!std::isfinite(*number)) {
            out += "null";
            return;
        }
        char buffer[32];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *number);
        out.append(buffer, error == std::errc() ? end : buffer);
    } else {
        AppendJsonString(out, std::get<std::string>(value));
    }
}

// Lines queued past this size are written at once instead of at the frame's end.
constexpr std::size_t kQueueLimit = 64 * 1024;

// Every log with a file, for the frame's end and the engine's shutdown to write what they queued.
struct FileLogs {
    std::mutex lock;
    std::vector<AnalyticsEventLog*> logs;
    bool atFrameEnd = false; // FlushAll handles the end of the frame in the engine's current run
    bool atShutdown = false; // FlushAll is one of the engine's reset hooks, which outlive its runs
};

// Never destroyed: a service may go at exit, after the statics of this file.
FileLogs& Logs() {
    static auto* logs = new FileLogs;
    return *logs;
}

} // namespace

AnalyticsEventLog::AnalyticsEventLog(std::filesystem::path file) : _file(std::move(file)) {
    if (_file.empty()) return;
    FileLogs& files = Logs();
    std::lock_guard lock(files.lock);
    files.logs.push_back(this);
}

AnalyticsEventLog::~AnalyticsEventLog() {
    if (_file.empty()) return;
    {
        FileLogs& files = Logs();
        std::lock_guard lock(files.lock);
        std::erase(files.logs, this);
    }
    try {
        std::lock_guard lock(_mutex);
        WriteQueued();
    } catch (...) {
        // Out of memory on the way out: nothing more can be done for these lines.
    }
}

bool AnalyticsEventLog::WriteQueued() {
    if (_queued.empty()) return true;
    // A file removed meanwhile (by a clean-up, or another tool) is made anew, not written unseen.
    struct stat opened {};
    if (_descriptor.IsOpen() && (::fstat(_descriptor.Get(), &opened) != 0 || opened.st_nlink == 0)) _descriptor.Reset();
    if (!_descriptor.IsOpen()) _descriptor = OpenForAppending(_file);
    if (!_descriptor.IsOpen()) return false;
    const std::size_t written = _descriptor.WriteAll(_queued);
    _queued.erase(0, written);
    if (_queued.empty()) return true;
    // Opened again next time: the fault (a full disk, a removed folder) may pass.
    _descriptor.Reset();
    return false;
}

// The frame's end is hooked from the main thread only, which owns the engine's hooks; the engine's
// shutdown clears that hook, and its reset hook, kept across runs, writes and hooks again later.
void AnalyticsEventLog::HookIntoTheEngine() {
    FileLogs& files = Logs();
    std::lock_guard lock(files.lock);
    if (!files.atShutdown) {
        files.atShutdown = true;
        Loop::AddResetHook([] {
            {
                FileLogs& all = Logs();
                std::lock_guard hooks(all.lock);
                all.atFrameEnd = false;
            }
            FlushAll();
        });
    }
    if (!files.atFrameEnd && MainThreadDispatcher::IsMainThread()) {
        files.atFrameEnd = true;
        Loop::endOfFrame.Add([] { WriteAllAtFrameEnd(); });
    }
}

void AnalyticsEventLog::WriteAllAtFrameEnd() {
    FileLogs& files = Logs();
    std::lock_guard lock(files.lock);
    for (AnalyticsEventLog* log : files.logs) log->WriteAtFrameEnd();
}

void AnalyticsEventLog::WriteAtFrameEnd() {
    std::lock_guard lock(_mutex);
    if (_queued.empty()) return;
    const bool added = std::exchange(_addedThisFrame, false);
    if (added && ++_framesDeferred < kMostFramesDeferred) return;
    _framesDeferred = 0;
    // A log that cannot write now keeps its lines for the next time.
    WriteQueued();
}

bool AnalyticsEventLog::Flush() {
    std::lock_guard lock(_mutex);
    return WriteQueued();
}

void AnalyticsEventLog::FlushAll() {
    FileLogs& files = Logs();
    std::lock_guard lock(files.lock);
    // A log that cannot write now keeps its lines for the next time.
    for (AnalyticsEventLog* log : files.logs) log->Flush();
}

void AnalyticsEventLog::AppendJson(std::string& out, const AnalyticsRecord& record) {
    out += "{\"kind\":";
    AppendJsonString(out, record.Kind);
    out += ",\"name\":";
    AppendJsonString(out, record.Name);
    out += ",\"data\":{";
    bool first = true;
    for (const auto& [key, value] : record.Data) {
        if (!first) out += ',';
        first = false;
        AppendJsonString(out, key);
        out += ':';
        AppendValue(out, value);
    }
    out += "}}";
}

std::string AnalyticsEventLog::ToJson(const AnalyticsRecord& record) {
    std::string out;
    AppendJson(out, record);
    return out;
}

void AnalyticsEventLog::Append(AnalyticsRecord record) {
    bool queued = false;
    {
        std::lock_guard lock(_mutex);
        if (!_file.empty()) {
            if (!_descriptor.IsOpen()) _descriptor = OpenForAppending(_file);
            if (!_descriptor.IsOpen()) throw vx::IOException("Unable to write the analytics event to " + _file.string());
            queued = true;
            _addedThisFrame = true;
            AppendJson(_queued, record);
            _queued += '\n';
            // A log that cannot write now keeps its lines for the next time.
            if (_queued.size() >= kQueueLimit) WriteQueued();
        }
        _records.push_back(std::move(record));
    }
    if (queued) HookIntoTheEngine();
}

std::vector<AnalyticsRecord> AnalyticsEventLog::Records() const {
    std::lock_guard lock(_mutex);
    return _records;
}

void AnalyticsEventLog::Clear() {
    std::lock_guard lock(_mutex);
    _records.clear();
}

} // namespace Engine
