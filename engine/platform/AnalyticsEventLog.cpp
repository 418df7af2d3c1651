#include "engine/platform/AnalyticsEventLog.h"

#include "engine/platform/JsonText.h"

#include "base/Exception.h"

#include <charconv>
#include <cmath>

namespace Engine {
namespace {

void AppendValue(std::string& out, const AnalyticsValue& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        out += "null";
    } else if (const bool* flag = std::get_if<bool>(&value)) {
        out += *flag ? "true" : "false";
    } else if (const std::int64_t* whole = std::get_if<std::int64_t>(&value)) {
        out += std::to_string(*whole);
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

} // namespace

AnalyticsEventLog::AnalyticsEventLog(std::filesystem::path file) : _file(std::move(file)) {}

std::string AnalyticsEventLog::ToJson(const AnalyticsRecord& record) {
    std::string out = "{\"kind\":";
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
    return out;
}

void AnalyticsEventLog::Append(AnalyticsRecord record) {
    std::lock_guard lock(_mutex);
    if (!_file.empty() && !AppendJsonLine(_file, ToJson(record)))
        throw vx::IOException("Unable to write the analytics event to " + _file.string());
    _records.push_back(std::move(record));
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
