#pragma once
// A remote configuration read from a file of its own (a folder named by pid and test name, or the
// folder given), installed as the platform's remote configuration service before the engine boots;
// match logs are switched on by default. Removed, with its folder, when it goes out of scope.

#include <filesystem>
#include <map>
#include <string>

namespace Vexlings::Testing {

class RemoteConfigFile {
public:
    // The values by default: match logs on.
    static std::map<std::string, std::string> MatchLogsOn() { return {{"OutOfSyncLogging", "true"}}; }

    explicit RemoteConfigFile(std::map<std::string, std::string> values = MatchLogsOn(), std::filesystem::path folder = {});
    ~RemoteConfigFile();
    RemoteConfigFile(const RemoteConfigFile&) = delete;
    RemoteConfigFile& operator=(const RemoteConfigFile&) = delete;

    // Installs the service (call it from HeadlessGame's beforeBoot).
    void Install() const;
    const std::filesystem::path& Folder() const noexcept { return _folder; }

private:
    std::filesystem::path _folder;
    std::filesystem::path _file;
};

} // namespace Vexlings::Testing
