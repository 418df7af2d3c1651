#include "engine/platform/BuildSettings.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

#include "base/errors/Exception.h"
#include "base/io/KeyValueFile.h"
#include "base/text/InvariantText.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

namespace Engine {
namespace {

struct SettingsFile {
    std::mutex mutex;
    bool loaded = false;
    // Counts the loads: a key's kept answer from an earlier load is looked up again.
    std::uint64_t load = 0;
    vx::KeyValues values;
};

SettingsFile& File() {
    static SettingsFile file;
    return file;
}

// The process's environment as a key last saw it: the array of its entries and a copy of their
// pointers. The C library changes the environment only by putting other entries (or another array)
// in place, and never reuses an entry's string for another value, so the same pointers are the same
// variables with the same values: comparing them costs a small fraction of a search by name. Read
// and written under the settings' lock.
struct EnvironmentSeen {
    char** array = nullptr;
    std::vector<char*> entries;
    // Counts the changes seen (0: never looked at): a key's kept answer from an earlier state is
    // looked up again.
    std::uint64_t state = 0;
};

EnvironmentSeen& Environment() {
    static EnvironmentSeen seen;
    return seen;
}

// The environment's state now, taking a new copy of its pointers when they changed.
std::uint64_t EnvironmentState() {
    EnvironmentSeen& seen = Environment();
    char** const array = environ;
    const std::size_t count = seen.entries.size();
    // The array only grows in place (a variable added), so its end is there to read while the
    // array is the same.
    if (seen.state != 0 && array == seen.array && array != nullptr && array[count] == nullptr &&
        std::memcmp(array, seen.entries.data(), count * sizeof(char*)) == 0)
        return seen.state;
    seen.array = array;
    seen.entries.clear();
    for (char** entry = array; entry && *entry; ++entry) seen.entries.push_back(*entry);
    return ++seen.state;
}

std::filesystem::path SettingsPath() {
    if (const char* path = std::getenv("VEXLINGS_SETTINGS"); path && *path) return path;
    std::filesystem::path inDataFolder = std::filesystem::path(Application::persistentDataPath()) / "settings.conf";
    std::error_code error;
    return std::filesystem::exists(inDataFolder, error) ? inDataFolder : std::filesystem::path();
}

// Returns what could not be read, for the caller to log once the lock is released (a log handler
// may look up settings of its own).
std::vector<std::string> Load(SettingsFile& file) {
    file.values.clear();
    file.loaded = true;
    ++file.load;
    std::filesystem::path path = SettingsPath();
    if (path.empty()) return {};
    std::vector<std::string> warnings;
    try {
        vx::KeyValueFile read = vx::ReadKeyValueFile(path);
        file.values = std::move(read.Values);
        for (const std::string& problem : read.Problems)
            warnings.push_back("The settings file " + path.string() + ": " + problem + "; it is skipped.");
    } catch (const vx::IOException& e) {
        warnings.push_back(e.Message() + "; no setting is read from it.");
    }
    return warnings;
}

} // namespace

std::string BuildSettings::EnvironmentVariableName(std::string_view key) {
    std::string name = "VEXLINGS_";
    for (std::size_t i = 0; i < key.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(key[i]);
        bool split = i > 0 && std::isupper(c) &&
                     (std::islower(static_cast<unsigned char>(key[i - 1])) ||
                      std::isdigit(static_cast<unsigned char>(key[i - 1])) ||
                      (i + 1 < key.size() && std::islower(static_cast<unsigned char>(key[i + 1])) &&
                       std::isupper(static_cast<unsigned char>(key[i - 1]))));
        if (split) name += '_';
        name += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
    }
    return name;
}

std::optional<std::string> BuildSettings::Find(std::string_view key) { return Find(Key(key)); }

std::optional<std::string> BuildSettings::Find(const Key& key) {
    SettingsFile& file = File();
    std::vector<std::string> warnings;
    std::optional<std::string> value;
    {
        std::lock_guard lock(file.mutex);
        if (const std::uint64_t state = EnvironmentState(); key._environmentSeen != state) {
            const char* found = std::getenv(key.EnvironmentVariable().c_str());
            key._environmentValue = found ? std::optional<std::string>(found) : std::nullopt;
            key._environmentSeen = state;
        }
        if (key._environmentValue) return key._environmentValue;
        if (!file.loaded) warnings = Load(file);
        if (key._fileLoad != file.load) {
            const auto found = file.values.find(key.Name());
            key._fileValue = found != file.values.end() ? std::optional<std::string>(found->second) : std::nullopt;
            key._fileLoad = file.load;
        }
        value = key._fileValue;
    }
    for (const std::string& warning : warnings) Debug::LogWarning(warning);
    return value;
}

std::string BuildSettings::Get(std::string_view key, std::string_view defaultValue) {
    return Get(Key(key), defaultValue);
}

std::string BuildSettings::Get(const Key& key, std::string_view defaultValue) {
    if (auto value = Find(key)) return *value;
    return std::string(defaultValue);
}

void BuildSettings::Reload() {
    SettingsFile& file = File();
    std::lock_guard lock(file.mutex);
    file.loaded = false;
}

} // namespace Engine
