#include "engine/prefs/PrefsStore.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

#include <charconv>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <variant>

namespace Engine {
namespace {

constexpr std::string_view kHeader = "vexlings-prefs 1";

using Value = std::variant<int, float, std::string>;

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string FormatFloat(float v) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

// Parses the whole file; nullopt when any line is malformed.
std::optional<std::map<std::string, Value, std::less<>>> Parse(const std::string& content) {
    std::map<std::string, Value, std::less<>> values;
    std::istringstream in(content);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::size_t t1 = line.find('\t');
        std::size_t t2 = t1 == std::string::npos ? std::string::npos : line.find('\t', t1 + 1);
        if (t1 != 1 || t2 == std::string::npos) return std::nullopt;
        auto key = Unescape(std::string_view(line).substr(t1 + 1, t2 - t1 - 1));
        std::string_view raw = std::string_view(line).substr(t2 + 1);
        if (!key) return std::nullopt;
        switch (line[0]) {
        case 'i': {
            auto v = ParseNumber<int>(raw);
            if (!v) return std::nullopt;
            values[*key] = *v;
            break;
        }
        case 'f': {
            auto v = ParseNumber<float>(raw);
            if (!v) return std::nullopt;
            values[*key] = *v;
            break;
        }
        case 's': {
            auto v = Unescape(raw);
            if (!v) return std::nullopt;
            values[*key] = std::move(*v);
            break;
        }
        default: return std::nullopt;
        }
    }
    return values;
}

} // namespace

struct PrefsStore::Impl {
    std::string fileName;
    unsigned fileMode = 0;
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    std::filesystem::path path;
    std::map<std::string, Value, std::less<>> values;

    std::filesystem::path ResolvePath() const { return std::filesystem::path(Application::persistentDataPath()) / fileName; }

    void EnsureLoaded() {
        if (loaded) return;
        loaded = true;
        dirty = false;
        values.clear();
        path = ResolvePath();
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return;
        if (fileMode) ::chmod(path.c_str(), fileMode);
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        auto parsed = in ? Parse(buffer.str()) : std::nullopt;
        if (parsed) {
            values = std::move(*parsed);
            return;
        }
        // Keep the unreadable file for inspection and start over.
        auto bad = path;
        bad += ".bad";
        std::filesystem::rename(path, bad, ec);
        Debug::LogWarning("The preferences file " + path.string() + " is unreadable; it was moved to " + bad.string() +
                          " and the preferences start empty.");
    }

    bool Write() {
        std::string content(kHeader);
        content += '\n';
        for (const auto& [key, value] : values) {
            if (auto* i = std::get_if<int>(&value)) content += "i\t" + Escape(key) + "\t" + std::to_string(*i);
            else if (auto* f = std::get_if<float>(&value)) content += "f\t" + Escape(key) + "\t" + FormatFloat(*f);
            else content += "s\t" + Escape(key) + "\t" + Escape(std::get<std::string>(value));
            content += '\n';
        }
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        auto temp = path;
        temp += ".tmp";
        mode_t mode = fileMode ? static_cast<mode_t>(fileMode) : 0644;
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
        if (fd < 0) return false;
        bool ok = ::fchmod(fd, mode) == 0 || !fileMode;
        const char* data = content.data();
        std::size_t left = content.size();
        while (ok && left > 0) {
            ssize_t n = ::write(fd, data, left);
            if (n < 0) ok = false;
            else {
                data += n;
                left -= static_cast<std::size_t>(n);
            }
        }
        ok = ok && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
        if (!ok) ::unlink(temp.c_str());
        return ok;
    }

    void SaveLocked() {
        if (!loaded || !dirty) return;
        if (Write()) dirty = false;
        else Debug::LogError("Could not save the preferences file " + path.string() + ".");
    }

    template <class T>
    T Get(std::string_view key, T defaultValue) {
        std::lock_guard lock(mutex);
        EnsureLoaded();
        auto it = values.find(key);
        if (it == values.end()) return defaultValue;
        if (auto* v = std::get_if<T>(&it->second)) return *v;
        return defaultValue;
    }

    void Set(std::string_view key, Value value) {
        std::lock_guard lock(mutex);
        EnsureLoaded();
        auto it = values.find(key);
        if (it == values.end()) values.emplace(std::string(key), std::move(value));
        else it->second = std::move(value);
        dirty = true;
    }
};

PrefsStore::PrefsStore(std::string fileName, unsigned fileMode) : _impl(std::make_unique<Impl>()) {
    _impl->fileName = std::move(fileName);
    _impl->fileMode = fileMode;
}

PrefsStore::~PrefsStore() = default;

int PrefsStore::GetInt(std::string_view key, int defaultValue) { return _impl->Get<int>(key, defaultValue); }
void PrefsStore::SetInt(std::string_view key, int value) { _impl->Set(key, value); }
float PrefsStore::GetFloat(std::string_view key, float defaultValue) { return _impl->Get<float>(key, defaultValue); }
void PrefsStore::SetFloat(std::string_view key, float value) { _impl->Set(key, value); }
std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
    return _impl->Get<std::string>(key, std::string(defaultValue));
}
void PrefsStore::SetString(std::string_view key, std::string_view value) { _impl->Set(key, std::string(value)); }

bool PrefsStore::HasKey(std::string_view key) {
    std::lock_guard lock(_impl->mutex);
    _impl->EnsureLoaded();
    return _impl->values.find(key) != _impl->values.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(_impl->mutex);
    _impl->EnsureLoaded();
    if (auto it = _impl->values.find(key); it != _impl->values.end()) {
        _impl->values.erase(it);
        _impl->dirty = true;
    }
}

void PrefsStore::DeleteAll() {
    std::lock_guard lock(_impl->mutex);
    _impl->EnsureLoaded();
    if (_impl->values.empty()) return;
    _impl->values.clear();
    _impl->dirty = true;
}

void PrefsStore::Save() {
    std::lock_guard lock(_impl->mutex);
    _impl->SaveLocked();
}

std::filesystem::path PrefsStore::FilePath() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->loaded ? _impl->path : _impl->ResolvePath();
}

void PrefsStore::Unload() {
    std::lock_guard lock(_impl->mutex);
    _impl->SaveLocked();
    _impl->loaded = false;
    _impl->dirty = false;
    _impl->values.clear();
}

} // namespace Engine
