#include "backend/AuthenticationManager.h"

#include "models/extensions/VersionHelpers.h"
#include "models/player/PlayerFull.h"
#include "runtime/ProgramVersion.h"
#include "utils/prefs/Prefs.h"

#include <limits>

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
