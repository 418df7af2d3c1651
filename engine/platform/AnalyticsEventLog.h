#pragma once
// Where a local analytics service keeps what it received: in memory, and appended as one JSON object
// a line to a file, which stays open between records (a match sends dozens of them in a frame).
// Thread-safe.

#include "engine/platform/AnalyticsRecord.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

class AnalyticsEventLog {
public:
    // An empty path keeps the records in memory only.
    explicit AnalyticsEventLog(std::filesystem::path file = {});
    ~AnalyticsEventLog();
    AnalyticsEventLog(const AnalyticsEventLog&) = delete;
    AnalyticsEventLog& operator=(const AnalyticsEventLog&) = delete;

    // Writes the record's line and keeps the record. A file that cannot be written is a
    // vx::IOException, and the record is then not kept either.
    void Append(AnalyticsRecord record);
    std::vector<AnalyticsRecord> Records() const;
    void Clear();
    const std::filesystem::path& File() const noexcept { return _file; }

    // {"kind":...,"name":...,"data":{...}} with the data in its order.
    static std::string ToJson(const AnalyticsRecord& record);

private:
    // Appends the line and its end with one write; false when the file cannot be written.
    bool WriteLine(std::string line);

    std::filesystem::path _file;
    int _descriptor = -1; // the file, opened for appending at the first record
    mutable std::mutex _mutex;
    std::vector<AnalyticsRecord> _records;
};

} // namespace Engine
