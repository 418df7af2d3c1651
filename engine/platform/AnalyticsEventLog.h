#pragma once
// Where a local analytics service keeps what it received: in memory, and appended as one JSON object
// a line to a file. A match's end sends dozens of records over a few frames, so their lines are
// queued and written together: at the end of the first frame that adds none (or of the
// kMostFramesDeferred-th that kept adding), when the engine shuts down, when the queue grows large
// and when the log goes. Thread-safe.

#include "engine/platform/AnalyticsRecord.h"

#include "base/io/FileDescriptor.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

class AnalyticsEventLog {
public:
    // An empty path keeps the records in memory only.
    explicit AnalyticsEventLog(std::filesystem::path file = {});
    // Writes what is still queued.
    ~AnalyticsEventLog();
    AnalyticsEventLog(const AnalyticsEventLog&) = delete;
    AnalyticsEventLog& operator=(const AnalyticsEventLog&) = delete;

    // Queues the record's line and keeps the record. A file that cannot be opened is a
    // vx::IOException, and the record is then not kept either.
    void Append(AnalyticsRecord record);
    // Writes the queued lines now, with one write; false when the file cannot be written, and
    // the lines then stay queued for the next time. A file removed meanwhile is made anew and gets
    // every queued line.
    bool Flush();
    // Flushes every log, as the engine does when it shuts down.
    static void FlushAll();

    static constexpr int kMostFramesDeferred = 30;

    std::vector<AnalyticsRecord> Records() const;
    void Clear();
    const std::filesystem::path& File() const noexcept { return _file; }

    // {"kind":...,"name":...,"data":{...}} with the data in its order.
    static std::string ToJson(const AnalyticsRecord& record);

private:
    static void AppendJson(std::string& out, const AnalyticsRecord& record);
    // Has the engine write the logs at each frame's end and at its shutdown.
    static void HookIntoTheEngine();
    static void WriteAllAtFrameEnd();
    void WriteAtFrameEnd();
    // The caller holds the lock.
    bool WriteQueued();

    std::filesystem::path _file;
    mutable std::mutex _mutex;
    vx::FileDescriptor _descriptor; // the file, opened for appending at the first record
    std::string _queued;            // lines not yet written, each with its end
    bool _addedThisFrame = false;   // lines were queued since the last frame's end
    int _framesDeferred = 0;        // frame ends that left the queue for more
    std::vector<AnalyticsRecord> _records;
};

} // namespace Engine
