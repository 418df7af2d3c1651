#include "backend/AuthenticationManager.h"

#include "models/extensions/VersionHelpers.h"
#include "models/player/PlayerFull.h"
#include "runtime/ProgramVersion.h"
#include "utils/prefs/Prefs.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "base/Guid.h"
#include "base/Parse.h"

#include <limits>
#include <algorithm>
#include <cctype>

namespace Vexlings::Game::ApiProxy {

using Utils::Prefs;

namespace {
// Main thread only, like every reader of the log-in state.
std::shared_ptr<Models::PlayerFull>& LoggedInPlayerSlot() {
    static std::shared_ptr<Models::PlayerFull> player;
    return player;
}
} // namespace

std::shared_ptr<Models::PlayerFull> AuthenticationManager::LoggedInPlayer() { return LoggedInPlayerSlot(); }

bool AuthenticationManager::IsLoggedIn() { return LoggedInPlayerSlot() != nullptr; }

void AuthenticationManager::SetLoggedInPlayer(std::shared_ptr<Models::PlayerFull> player) {
    LoggedInPlayerSlot() = std::move(player);
}

namespace {

std::optional<std::string> StoredText(Utils::PrefString pref) {
    std::string value = Prefs::Get(pref, "");
    if (value.empty()) return std::nullopt;
    return value;
}

} // namespace

std::optional<std::string> AuthenticationManager::AccessToken() { return StoredText(Utils::PrefString::AccessToken); }

void AuthenticationManager::SetAccessToken(const std::optional<std::string>& token) {
    Prefs::Set(Utils::PrefString::AccessToken, token.value_or(""));
}

std::optional<std::string> AuthenticationManager::RefreshToken() { return StoredText(Utils::PrefString::RefreshToken); }

void AuthenticationManager::SetRefreshToken(const std::optional<std::string>& token) {
    Prefs::Set(Utils::PrefString::RefreshToken, token.value_or(""));
}

std::optional<std::string> AuthenticationManager::IoTToken() { return StoredText(Utils::PrefString::IotToken); }

void AuthenticationManager::SetIoTToken(const std::optional<std::string>& token) {
    Prefs::Set(Utils::PrefString::IotToken, token.value_or(""));
    if (!token || token->empty()) {
        Prefs::Set(Utils::PrefInt::DeviceId, 0);
        return;
    }
    // The digits between "%2fdevices%2f" and "&sig=", in any letter case.
    std::string lower = *token;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string prefix = "%2fdevices%2f";
    int deviceId = 0;
    bool found = false;
    for (std::size_t at = lower.find(prefix); at != std::string::npos && !found; at = lower.find(prefix, at + 1)) {
        const std::size_t digits = at + prefix.size();
        std::size_t end = digits;
        while (end < lower.size() && std::isdigit(static_cast<unsigned char>(lower[end]))) ++end;
        found = end > digits && lower.compare(end, 5, "&sig=") == 0 &&
                vx::TryParse<std::int32_t>(std::string_view(lower).substr(digits, end - digits), deviceId);
    }
    if (!found) throw vx::FormatException("The message hub token names no device");
    Prefs::Set(Utils::PrefInt::DeviceId, deviceId);
}

std::string AuthenticationManager::UniqueDeviceGuid() {
    std::string stored = Prefs::Get(Utils::PrefString::DeviceGuid, "");
    if (stored.empty()) {
        stored = vx::Format("{0}|{1}", static_cast<int>(ClientType()), vx::Guid::NewGuid().ToString());
        Prefs::Set(Utils::PrefString::DeviceGuid, stored);
    }
    return stored;
}

std::string AuthenticationManager::PlayerName() { return Prefs::Get(Utils::PrefString::PlayerName, {}); }

int AuthenticationManager::DeviceId() { return Prefs::Get(Utils::PrefInt::DeviceId, 0); }

::Vexlings::ClientType AuthenticationManager::ClientType() {
    return Prefs::Get(Utils::PrefEnum::ClientType, ::Vexlings::ClientType::Undefined);
}

float AuthenticationManager::CpuHash() {
    return Prefs::Get(Utils::PrefFloat::CpuHash, std::numeric_limits<float>::quiet_NaN());
}

std::int64_t AuthenticationManager::LastRunVersion() { return Prefs::Get(Utils::PrefLong::LastRunVersion, 0); }

std::int64_t AuthenticationManager::RunningGameVersion() {
    static const std::int64_t version = Models::Extensions::ExtensionMethods::GetVersionNumber(Utils::kProgramVersion);
    return version;
}

} // namespace Vexlings::Game::ApiProxy
