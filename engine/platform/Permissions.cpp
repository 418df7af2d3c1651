#include "engine/platform/Permissions.h"

#include "engine/platform/ServiceSlot.h"

namespace Engine {

PermissionState LocalPermissions::Check(const std::string& systemName) {
    std::lock_guard lock(_mutex);
    const auto found = _states.find(systemName);
    return found == _states.end() ? PermissionState::Granted : found->second;
}

PermissionState LocalPermissions::Request(const std::string& systemName) {
    std::lock_guard lock(_mutex);
    _requests.push_back(systemName);
    const auto answer = _answers.find(systemName);
    const PermissionState state = answer == _answers.end() ? PermissionState::Granted : answer->second;
    _states[systemName] = state;
    return state;
}

void LocalPermissions::OpenAppSettings() {
    std::lock_guard lock(_mutex);
    ++_settingsPagesOpened;
}

void LocalPermissions::SetState(const std::string& systemName, PermissionState state) {
    std::lock_guard lock(_mutex);
    _states[systemName] = state;
}

void LocalPermissions::SetRequestAnswer(const std::string& systemName, PermissionState answer) {
    std::lock_guard lock(_mutex);
    _answers[systemName] = answer;
}

std::vector<std::string> LocalPermissions::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

int LocalPermissions::SettingsPagesOpened() const {
    std::lock_guard lock(_mutex);
    return _settingsPagesOpened;
}

namespace {
ServiceSlot<Permissions> g_instance([]() -> std::shared_ptr<Permissions> { return std::make_shared<LocalPermissions>(); });
} // namespace

std::shared_ptr<Permissions> Permissions::Instance() { return g_instance.Get(); }

void Permissions::SetInstance(std::shared_ptr<Permissions> service) { g_instance.Set(std::move(service)); }

} // namespace Engine
