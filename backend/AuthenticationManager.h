#pragma once
// The owner of the log-in state: the logged-in player, and the stored device identity that other
// services read before any log-in has run: player name, device id, client type, device fingerprint,
// previous version.

#include "models/settings/ClientType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Vexlings::Models {
class PlayerFull;
}

namespace Vexlings::Game::ApiProxy {

class AuthenticationManager {
public:
    // The logged-in player; none while nobody is logged in.
    static std::shared_ptr<Models::PlayerFull> LoggedInPlayer();
    // A player is logged in.
    static bool IsLoggedIn();
    // Until the log-in flows run here, whoever logs a player in (or out, with none) sets it.
    static void SetLoggedInPlayer(std::shared_ptr<Models::PlayerFull> player);

    // The stored tokens (credentials, kept in the protected store). An empty stored text reads as
    // none, and storing none or an empty text clears the token.
    static std::optional<std::string> AccessToken();
    static void SetAccessToken(const std::optional<std::string>& token);
    static std::optional<std::string> RefreshToken();
    static void SetRefreshToken(const std::optional<std::string>& token);
    // The message hub's access signature. Storing one also stores the device id it names (the digits
    // between "%2fdevices%2f" and "&sig=", in any letter case); storing none stores device id 0. A
    // signature without that part is a FormatException, after the signature is stored.
    static std::optional<std::string> IoTToken();
    static void SetIoTToken(const std::optional<std::string>& token);
    // The device identity: "{0}|{1}" with the client type number and an identifier made once for this
    // device, stored on first use. The password of a device-based account.
    static std::string UniqueDeviceGuid();

    // The stored player name; empty when none is stored.
    static std::string PlayerName();
    // The message hub's device id; 0 when none is stored.
    static int DeviceId();
    // The stored client type; Undefined when none is stored.
    static ::Vexlings::ClientType ClientType();
    // The stored device fingerprint; not a number when none is stored.
    static float CpuHash();
    // The version number of the previous run; 0 when none is stored.
    static std::int64_t LastRunVersion();
    // The numeric form of the running build's version, compared with other players' installed versions.
    static std::int64_t RunningGameVersion();
};

} // namespace Vexlings::Game::ApiProxy
