#pragma once
// A thread-safe file-backed store of ints, floats and strings, loaded at first use and saved through a
// temp file + rename. Lines of the file that cannot be read are set aside in a backup of their own
// ("<file>.bad", then "<file>.bad.2", ...) and every intact value is kept; a file that exists but
// cannot be read at all is left as it is and never saved over.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class PrefsStore {
public:
    // `fileName` lives under Application::persistentDataPath(); `fileMode` (e.g. 0600) is applied to the
    // saved file when not zero.
    PrefsStore(std::string fileName, unsigned fileMode = 0);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // A value stored under another kind reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0);
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the file when something changed since the last save. False when that failed (also
    // logged as an error); the changes stay pending for the next save.
    bool Save();

    std::filesystem::path FilePath() const;
    // Saves pending changes and forgets the contents; the next use loads the file again (which may
    // now be in another data folder).
    void Unload();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
