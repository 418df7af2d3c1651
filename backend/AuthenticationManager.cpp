#include "backend/AuthenticationManager.h"

#include "utils/Prefs.h"

#include <limits>

namespace Vexlings::Game::ApiProxy {

using Utils::Prefs;

std::string AuthenticationManager::PlayerName() { return Prefs::Get(Utils::PrefString::PlayerName, {}); }

int AuthenticationManager::DeviceId() { return Prefs::Get(Utils::PrefInt::DeviceId, 0); }

float AuthenticationManager::CpuHash() {
    return Prefs::Get(Utils::PrefFloat::CpuHash, std::numeric_limits<float>::quiet_NaN());
}

std::int64_t AuthenticationManager::LastRunVersion() { return Prefs::Get(Utils::PrefLong::LastRunVersion, 0); }

} // namespace Vexlings::Game::ApiProxy
