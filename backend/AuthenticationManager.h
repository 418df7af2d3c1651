#pragma once
// The owner of the log-in state: the logged-in player, and the stored device identity that other
// services read before any log-in has run: player name, device id, client type, device fingerprint,
// previous version. Its log-in process, started by every scene while nobody is logged in, tries the
// stored tokens, else asks the server how this device logs in (its device-based account, or a new
// one), loads the player's information and completes the authentication the scenes wait for.

#include "base/types/Event.h"
#include "models/settings/ClientType.h"
#include "models/settings/LoginMode.h"
#include "models/staticdata/AnimalType.h"
#include "runtime/SingletonBehaviour.h"
#include "runtime/exceptions/EmptyArgument.h"
#include "runtime/routines/StepSequence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Vexlings::Models {
class PlayerFull;
}

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Menu {
enum class LoginFormType : std::uint8_t;
}

namespace Vexlings::Game::ApiProxy {

class RequestParametersWithData;

class AuthenticationManager final : public Utils::SingletonBehaviour<AuthenticationManager> {
public:
    using Handler = std::shared_ptr<Battlefield::GUI::Callbacks<void>>;

    static constexpr bool kDoNotDestroyOnLoad = true;
    // The setting naming the account an unattended run (the headless main job) registers and logs
    // in with on this device, where no account form can be shown.
    static constexpr const char* kDeviceAccountNameSetting = "DeviceAccountName";

    AuthenticationManager();

    // Raised when a log-in completes.
    vx::Event<> AuthenticationCompleted;

    // Starts the log-in, or joins the one running; returns at once.
    void StartLoginProcess();
    // Puts one way of logging in into use under the handler.
    void UseAuthMethod(::Vexlings::LoginMode mode, Handler callbacks);
    void LoginWithUsernameAndPassword(std::string userName, std::string password, Handler callbacks);
    // Creates this device's account with the nickname: its password is the install's own secret.
    void RegisterNewAccount(std::string nickname, Models::AnimalType portraitAnimal, std::int32_t colorSetId,
                            Handler callbacks);
    // Loads the logged-in player ("player"); an unauthorised answer runs `fallback` when there is one.
    void GetPlayerInformation(Handler callbacks, std::function<void(Handler)> fallback);
    void CompleteAuthentication();
    // Sends the device's UTC offset when it differs from the one last sent.
    void EnsureTimezone();
    // A log-in process is running.
    bool IsTryingToLogin() const noexcept { return _isTryingToLogin; }
    ::Vexlings::LoginMode CurrentLoginMode() const noexcept { return _currentLoginMode; }

    // The client headers of the account requests: client type, client secret and device identity.
    static void AddClientSpecificHeaders(RequestParametersWithData& parameters);
    // The password of this device's account: a random secret of at least 128 bits made once per
    // install and kept in the protected store. The device identity is only ever sent as an
    // identifier, never as the password.
    static std::string DevicePassword();
    // The device's current offset from UTC in whole minutes.
    static std::int16_t TimezoneUtcOffset();

    // The logged-in player; none while nobody is logged in.
    static std::shared_ptr<Models::PlayerFull> LoggedInPlayer();
    // A player is logged in.
    static bool IsLoggedIn();
    // Until the log-in flows run here, whoever logs a player in (or out, with none) sets it.
    static void SetLoggedInPlayer(std::shared_ptr<Models::PlayerFull> player);
    // The player logged out by hand in this run; cleared when a log-in completes.
    static bool ManuallyLoggedOut();
    static void SetManuallyLoggedOut(bool value);

    // The player's experience reached `experiencePoints`: once per level reached, the reward show
    // pauses for 2.8 s of unscaled time (the level-up's moment) and LevelUp is raised with the
    // previous and the new level.
    static void NotifyLevelUp(std::int32_t experiencePoints);
    static inline vx::Event<std::int16_t, std::int16_t> LevelUp;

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

private:
    static Utils::Coroutines::StepSequence<Utils::Coroutines::EmptyArgument> CheckForServerMaintenanceAndProceedWithLogin(
        vx::ObjectRef<AuthenticationManager> self, Handler callbacks);
    void ContinueLogin(Handler callbacks);
    void LoginWithStoredTokens(Handler callbacks);
    void ChooseAuthMethodToUse(Handler callbacks);
    // Shows the account form and completes the handler when the player leaves it. With no form to
    // show, an unattended run answers the nickname forms with its configured account.
    void ShowLoginForm(Menu::LoginFormType form, Handler callbacks);
    void HandleLoginFailure(const std::string& message, const std::exception_ptr& exception);

    ::Vexlings::LoginMode _currentLoginMode = ::Vexlings::LoginMode::DeviceId;
    bool _isTryingToLogin = false;
    bool _firstLoginAttemptPerformed = false;
};

} // namespace Vexlings::Game::ApiProxy
