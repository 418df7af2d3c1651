#include "engine/platform/AnalyticsEventLog.h"

#include "engine/platform/JsonText.h"

#include "base/Exception.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <system_error>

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

AnalyticsEventLog::~AnalyticsEventLog() {
    if (_descriptor >= 0) ::close(_descriptor);
}

bool AnalyticsEventLog::WriteLine(std::string line) {
    // A file removed meanwhile (by a clean-up, or another tool) is made anew, not written unseen.
    struct stat opened {};
    if (_descriptor >= 0 && (::fstat(_descriptor, &opened) != 0 || opened.st_nlink == 0)) {
        ::close(_descriptor);
        _descriptor = -1;
    }
    if (_descriptor < 0) {
        std::error_code error;
        if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), error);
        _descriptor = ::open(_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (_descriptor < 0) return false;
    }
    line += '\n';
    std::string_view rest = line;
    while (!rest.empty()) {
        const ssize_t written = ::write(_descriptor, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // Opened again at the next record: the fault (a full disk, a removed folder) may pass.
            ::close(_descriptor);
            _descriptor = -1;
            return false;
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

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
    if (!_file.empty() && !WriteLine(ToJson(record)))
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
