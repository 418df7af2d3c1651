#pragma once
// A thread-safe file-backed store of ints, floats and strings, loaded at first use and saved through a
// temp file + rename; a corrupt file is set aside as "<file>.bad" and the store starts empty.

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
    // Writes the file when something changed since the last save; failures are logged.
    void Save();

    std::filesystem::path FilePath() const;
    // Saves pending changes and forgets the contents; the next use loads the file again (which may
    // now be in another data folder).
    void Unload();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
