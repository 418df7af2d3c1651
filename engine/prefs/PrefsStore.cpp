/*
 * Keeps typed values in a map in memory and carries them to and from one text file. The first call
 * that needs the values loads the file through EnsureLoaded, and lines that do not parse go to a
 * backup through SetAside. Setters and deletes change the map and raise a dirty flag, and
 * SaveLocked rewrites the whole file when that flag is up. One mutex guards all of this: the
 * public methods take it, and the helpers they call expect it to be held already.
 */
#include "engine/prefs/PrefsStore.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PrefsFile.h"

#include "base/errors/Exception.h"
#include "base/io/TextFile.h"
#include "base/text/Format.h"

#include <cstdint>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <variant>
#include <vector>

namespace Engine {
namespace {

using Value = PrefsFile::Value;

// Writes all of `content` to the open file, flushes it to the disk and closes it.
bool WriteAndClose(int fd, const std::string& content) {
    // A write may take fewer bytes than asked, so the loop moves on by what was accepted: of 100
    // bytes with 60 taken, the next call offers the last 40. Empty content skips the loop and
    // still gets the fsync.
    bool ok = true;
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
    // The close stands on the left of && so that the descriptor is released even after a failed
    // write or fsync. A failing close also counts as a failed write.
    return ::close(fd) == 0 && ok;
}

// Writes `content` to `path` through a temporary file, fsync and rename, so that a crash leaves
// either the old file or the new one.
bool WriteAtomically(const std::filesystem::path& path, const std::string& content, unsigned fileMode) {
    std::error_code ec;
    // An error here is not looked at, because the open below then fails and reports it.
    std::filesystem::create_directories(path.parent_path(), ec);
    // The temporary file sits beside the target, so both are on one file system, which rename
    // needs to replace the target in one step.
    auto temp = path;
    temp += ".tmp";
    mode_t mode = fileMode ? static_cast<mode_t>(fileMode) : 0644;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    // The mode given to open is cut by the umask and ignored for a leftover temporary file, so it
    // is set again here. A failure counts only if the caller asked for a mode.
    bool ok = ::fchmod(fd, mode) == 0 || !fileMode;
    // WriteAndClose comes first in the expression, since otherwise a failed fchmod would skip it
    // and leave the descriptor open.
    ok = WriteAndClose(fd, content) && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// "<file>.bad", else "<file>.bad.2", "<file>.bad.3", ...: a backup never replaces an earlier one.
std::optional<std::filesystem::path> FreeBackupPath(const std::filesystem::path& path) {
    constexpr int kMaxBackups = 1000;
    for (int n = 1; n <= kMaxBackups; ++n) {
        auto candidate = path;
        candidate += n == 1 ? std::string(".bad") : ".bad." + std::to_string(n);
        std::error_code ec;
        // A path whose existence cannot be checked counts as taken. After 1000 names without a
        // free one the caller gets nullopt.
        if (!std::filesystem::exists(candidate, ec) && !ec) return candidate;
    }
    return std::nullopt;
}

// Creates the backup exclusively, so that even a backup made at the same moment is not replaced.
bool WriteBackup(const std::filesystem::path& path, const std::string& content, unsigned fileMode) {
    mode_t mode = fileMode ? static_cast<mode_t>(fileMode) : 0644;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return false;
    const bool ok = WriteAndClose(fd, content);
    // Reached only after O_EXCL created the file here, so this removes the incomplete backup and
    // not somebody else's file.
    if (!ok) ::unlink(path.c_str());
    return ok;
}

} // namespace

struct PrefsStore::Impl {
    std::string fileName;
    unsigned fileMode = 0;
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    // The file exists but could not be read: it is never saved over, since its values may come back.
    bool unreadable = false;
    std::filesystem::path path;
    PrefsFile::Values values;

    std::filesystem::path ResolvePath() const { return std::filesystem::path(Application::persistentDataPath()) / fileName; }

    // Runs at most once until Unload lowers `loaded`. A missing file is a normal first start with
    // no values; any other read error also starts empty but blocks saving.
    void EnsureLoaded() {
        if (loaded) return;
        // Raised before the work is done because SetAside saves through SaveLocked, which does
        // nothing while `loaded` is false.
        loaded = true;
        dirty = false;
        unreadable = false;
        values.clear();
        path = ResolvePath();
        // Applies the mode to an existing file before it is read, without waiting for a save. The
        // result is ignored, as the file may not exist yet.
        if (fileMode) ::chmod(path.c_str(), fileMode);
        std::vector<std::uint8_t> bytes;
        try {
            bytes = vx::TextFile::ReadAllBytes(path);
        } catch (const vx::FileNotFoundException&) {
            return;
        } catch (const vx::IOException& e) {
            unreadable = true;
            Debug::LogError(e.Message() + ". The preferences start empty for this run and the file is left as it is.");
            return;
        }
        PrefsFile::Contents contents =
            PrefsFile::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        values = std::move(contents.values);
        if (!contents.badLines.empty()) SetAside(contents.badLines);
    }

    // Keeps the lines that could not be read in a backup of their own and rewrites the file with
    // the intact values only, so that the same lines are not set aside again at every start.
    void SetAside(const std::vector<std::string>& badLines) {
        std::string content;
        for (const std::string& line : badLines) content += line + '\n';
        const std::optional<std::filesystem::path> backup = FreeBackupPath(path);
        if (!backup || !WriteBackup(*backup, content, fileMode)) {
            // The bad lines stay in the file until a backup can be written.
            unreadable = true;
            Debug::LogError(vx::Format("The preferences file {0} has unreadable lines ({1}) and no backup of them "
                                       "could be written; the file is left as it is and not saved over.",
                                       path.string(), badLines.size()));
            return;
        }
        Debug::LogWarning(vx::Format("The preferences file {0} has unreadable lines ({1}); they were moved to {2} "
                                     "and the other values ({3}) kept.",
                                     path.string(), badLines.size(), backup->string(), values.size()));
        // Loading lowered the flag, and SaveLocked would skip the rewrite without it. The backup
        // is already on disk here, so the bad lines can leave the main file.
        dirty = true;
        SaveLocked();
    }

    // Needs the mutex held by the caller. True also means there was nothing to write; on failure
    // `dirty` stays up, so a later call tries again.
    bool SaveLocked() {
        if (!loaded || !dirty) return true;
        if (unreadable) {
            Debug::LogError("The preferences are not saved: the file " + path.string() +
                            " could not be read and is not replaced.");
            return false;
        }
        if (!WriteAtomically(path, PrefsFile::Format(values), fileMode)) {
            Debug::LogError("Could not save the preferences file " + path.string() + ".");
            return false;
        }
        dirty = false;
        return true;
    }

    // The kind must match exactly, with no conversion: a key stored as int 3 and read as float
    // gives the default, not 3.0.
    template <class T>
    T Get(std::string_view key, T defaultValue) {
        std::lock_guard lock(mutex);
        EnsureLoaded();
        auto it = values.find(key);
        if (it == values.end()) return defaultValue;
        if (auto* v = std::get_if<T>(&it->second)) return *v;
        return defaultValue;
    }

    // A new value may change the kind of an existing key. The store becomes dirty even if the
    // value is equal to the old one.
    void Set(std::string_view key, Value value) {
        std::lock_guard lock(mutex);
        EnsureLoaded();
        auto it = values.find(key);
        if (it == values.end()) values.emplace(std::string(key), std::move(value));
        else it->second = std::move(value);
        dirty = true;
    }
};

// Does not touch the disk; the path is worked out when the store is first used.
PrefsStore::PrefsStore(std::string fileName, unsigned fileMode) : _impl(std::make_unique<Impl>()) {
    _impl->fileName = std::move(fileName);
    _impl->fileMode = fileMode;
}

// Defined here because unique_ptr needs the complete Impl to delete it. Nothing is saved, so
// changes still pending at this point are dropped.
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

// An absent key leaves `dirty` as it was, so deleting it causes no rewrite.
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

// On a store that was never loaded this returns true without reading or creating a file.
bool PrefsStore::Save() {
    std::lock_guard lock(_impl->mutex);
    return _impl->SaveLocked();
}

// Once loaded, the path stays the one the values came from, even if the data folder has changed
// since.
std::filesystem::path PrefsStore::FilePath() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->loaded ? _impl->path : _impl->ResolvePath();
}

void PrefsStore::Unload() {
    std::lock_guard lock(_impl->mutex);
    // Must come before the lines below: SaveLocked ignores a store that is not loaded, and it
    // needs the values.
    _impl->SaveLocked();
    _impl->loaded = false;
    _impl->dirty = false;
    _impl->values.clear();
}

} // namespace Engine
