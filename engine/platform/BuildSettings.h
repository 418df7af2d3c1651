#pragma once
// The build's settings: host names, ids, keys and addresses that the code never holds as literals.
// Read from a key=value file (env VEXLINGS_SETTINGS, else settings.conf in the persistent data
// folder when present); an environment variable VEXLINGS_<KEY> overrides the file, where <KEY> is
// the key in upper snake case ("MarketingApiToken" -> VEXLINGS_MARKETING_API_TOKEN).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class BuildSettings {
public:
    // A setting looked up often (at every frame): its environment variable's name is made once.
    class Key {
    public:
        explicit Key(std::string_view key) : _key(key), _environmentVariable(EnvironmentVariableName(key)) {}
        // A copy names the same setting and looks the file up afresh.
        Key(const Key& other) : _key(other._key), _environmentVariable(other._environmentVariable) {}
        Key& operator=(const Key&) = delete;
        const std::string& Name() const noexcept { return _key; }
        const std::string& EnvironmentVariable() const noexcept { return _environmentVariable; }

    private:
        friend class BuildSettings;
        std::string _key;
        std::string _environmentVariable;
        // The file's answer as of the load it was looked up in (0: none yet), and the environment's
        // as of the state of the environment it was looked up in (0: none yet), read and written
        // under the settings' lock: a key looked up at every frame searches the file's values once a
        // load and the environment once a change of it.
        mutable std::uint64_t _fileLoad = 0;
        mutable std::optional<std::string> _fileValue;
        mutable std::uint64_t _environmentSeen = 0;
        mutable std::optional<std::string> _environmentValue;
    };

    // The setting's value, or `defaultValue` when neither the environment nor the file has it.
    static std::string Get(std::string_view key, std::string_view defaultValue = {});
    static std::string Get(const Key& key, std::string_view defaultValue = {});
    static std::optional<std::string> Find(std::string_view key);
    static std::optional<std::string> Find(const Key& key);

    // Reads the settings file again on the next lookup (the file or its location changed).
    static void Reload();

    // "MarketingApiToken" -> "VEXLINGS_MARKETING_API_TOKEN".
    static std::string EnvironmentVariableName(std::string_view key);
};

} // namespace Engine
