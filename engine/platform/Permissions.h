#pragma once
// The phone system's runtime-permission service: the state of a permission by its system name
// ("android.permission.RECORD_AUDIO"), the system's request dialog and the app's settings page.
// The local implementation answers from a script, since this machine has no such service.

#include "base/types/Enum.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

// Denied: the user refused for good, only the app's settings page can grant it now.
VX_ENUM(PermissionState, std::uint8_t, Denied, Granted, ToBeAsked);

class Permissions {
public:
    virtual ~Permissions() = default;

    virtual PermissionState Check(const std::string& systemName) = 0;
    // Shows the system's request and gives the state the user's answer leaves.
    virtual PermissionState Request(const std::string& systemName) = 0;
    virtual void OpenAppSettings() = 0;

    // The service in use; the local one unless another was set.
    static std::shared_ptr<Permissions> Instance();
    // None puts a fresh local service back.
    static void SetInstance(std::shared_ptr<Permissions> service);
};

// Every permission is granted unless the script says otherwise; a request without a scripted
// answer grants. Records the requests made and the settings pages opened.
class LocalPermissions final : public Permissions {
public:
    PermissionState Check(const std::string& systemName) override;
    PermissionState Request(const std::string& systemName) override;
    void OpenAppSettings() override;

    void SetState(const std::string& systemName, PermissionState state);
    // What the user answers to the next requests of that permission.
    void SetRequestAnswer(const std::string& systemName, PermissionState answer);

    std::vector<std::string> Requests() const;
    int SettingsPagesOpened() const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, PermissionState> _states;
    std::map<std::string, PermissionState> _answers;
    std::vector<std::string> _requests;
    int _settingsPagesOpened = 0;
};

} // namespace Engine
