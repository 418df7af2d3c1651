#pragma once
// The owner of the log-in state. For now it offers the stored device identity that other services
// read before any log-in has run: player name, device id, device fingerprint, previous version.

#include <cstdint>
#include <string>

namespace Vexlings::Game::ApiProxy {

class AuthenticationManager {
public:
    // The stored player name; empty when none is stored.
    static std::string PlayerName();
    // The message hub's device id; 0 when none is stored.
    static int DeviceId();
    // The stored device fingerprint; not a number when none is stored.
    static float CpuHash();
    // The version number of the previous run; 0 when none is stored.
    static std::int64_t LastRunVersion();
};

} // namespace Vexlings::Game::ApiProxy
