#pragma once
// Where a local analytics service keeps what it received: in memory, and appended as one JSON object
// a line to a file. Thread-safe.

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

    // Writes the record's line and keeps the record. A file that cannot be written is a
    // vx::IOException, and the record is then not kept either.
    void Append(AnalyticsRecord record);
    std::vector<AnalyticsRecord> Records() const;
    void Clear();
    const std::filesystem::path& File() const noexcept { return _file; }

    // {"kind":...,"name":...,"data":{...}} with the data in its order.
    static std::string ToJson(const AnalyticsRecord& record);

private:
    std::filesystem::path _file;
    mutable std::mutex _mutex;
    std::vector<AnalyticsRecord> _records;
};

} // namespace Engine
