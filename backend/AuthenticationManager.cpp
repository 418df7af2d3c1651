#include "backend/AuthenticationManager.h"

#include "engine/prefs/Prefs.h"

#include <charconv>
#include <limits>

namespace Vexlings::Game::ApiProxy {

std::string AuthenticationManager::PlayerName() { return Engine::Prefs::GetString("player_name"); }

int AuthenticationManager::DeviceId() { return Engine::Prefs::GetInt("device_id", 0); }

float AuthenticationManager::CpuHash() {
    return Engine::Prefs::GetFloat("cpu_hash", std::numeric_limits<float>::quiet_NaN());
}

std::int64_t AuthenticationManager::LastRunVersion() {
    // 64-bit values are kept as decimal text; anything else reads as the default.
    std::string text = Engine::Prefs::GetString("last_run_version");
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

} // namespace Vexlings::Game::ApiProxy
