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
#include <vector>

namespace Vexlings::Models {
class Currency;
class IPurchasable;
class Mission;
class PlayerFull;
class Reward;
} // namespace Vexlings::Models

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
    // The server says a new version of the game is out: asked in the Loading scene (waiting for it
    // when another scene is active); nobody counts as logged in until the player has answered.
    void AskToUpdate();

    // Assigns or changes the account's password ("accounts/changepassword"); the handler gets the
    // server's answer. A device-based account passes the device's secret as the old password.
    void ChangePassword(std::string oldPassword, std::string newPassword, std::string recoveryEmail,
                        std::shared_ptr<Battlefield::GUI::Callbacks<bool>> callbacks);
    // A step of the main menu's start-up pop-ups: a player whose account is neither protected by a
    // password nor linked elsewhere, with 350 experience points or more, is asked to secure it at
    // most once in 4 days (the account form, which completes the handler). Otherwise nothing
    // happens and the handler is left untouched.
    static void CheckAccountStrength(Handler callbacks);
    // Logs the player out. With a caller, the lobby link is closed and the server told that the
    // player is offline first, whatever comes of it; without (a local log-out) nothing is sent.
    // Then the static-data cache, the fortress in the designer, the authentication preferences and
    // the player go, the logged-in service objects are destroyed and the Loading scene opens, where
    // the log-in asks for user name and password. While the application shuts down only the
    // manual log-out is marked.
    void Logout(Handler caller);
    // Destroys, in this order, the data loader, the social network, the push notifications, the REST
    // client, the lobby client, the top banner and the authentication manager.
    static void DestroySingletonsOnLogout();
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
    // A player is logged in and no new-version prompt is pending.
    static bool IsLoggedIn();
    // The first log-in attempt of this object has been made (false while a log-in runs and no
    // account form can be shown).
    static bool FirstLoginAttemptCompleted();
    // Until the log-in flows run here, whoever logs a player in (or out, with none) sets it.
    static void SetLoggedInPlayer(std::shared_ptr<Models::PlayerFull> player);
    // The player logged out by hand in this run; cleared when a log-in completes.
    static bool ManuallyLoggedOut();
    static void SetManuallyLoggedOut(bool value);
    // True right after this device registered a new account: the tutorial greets the newcomer
    // (and clears it then).
    static inline bool FirstAccess = false;

    // The player's experience reached `experiencePoints`: once per level reached, the reward show
    // pauses at once, the level-up celebration shows 2.8 s of unscaled time later and lets the show
    // go on when it closes, and LevelUp is raised with the previous and the new level.
    static void NotifyLevelUp(std::int32_t experiencePoints);
    static inline vx::Event<std::int16_t, std::int16_t> LevelUp;

    // Applies a reward to the logged-in player, by its type: experience (the experience before is
    // kept in the reward's AdditionalInfo), coins and gems (an absent amount stays absent), keys,
    // one crate of the type, an unlocked entity's id, one more design slot, the purchase slots
    // (content + 4), nothing for a feature; any other type is NotImplementedException. The item is
    // reported to the analytics as acquired or, for a negative quantity, consumed, with the
    // currency spent reported once per reward. ArgumentNullException "reward" for none; nothing
    // changes without a logged-in player.
    static void ConsumeReward(Models::Reward* reward);
    // Buys the item for the amount paid ("purchase/item"); the server answers with the rewards of
    // the purchase (the item, and the payment as a negative amount), which go to
    // `onSuccessBeforeRewardsTrance` (an exception there is logged and the purchase goes on) and
    // are then applied to the logged-in player before the handler completes. A failed request
    // goes through the endpoint's retry prompt and then to the handler; nothing of the player
    // changes then.
    static void PurchaseItem(const Models::IPurchasable* item, const Models::Currency& paidAmount,
                             std::function<void(std::vector<Models::Reward>&)> onSuccessBeforeRewardsTrance,
                             Handler callbacks);
    // Asks the player to unlock the next pack of fortress purchase slots for the amount paid and,
    // on "Yeah, unlock!", buys it (the purchase id is the owned slots minus 3); `onSuccessAction`
    // runs when the purchase succeeds, and `callbacks` hears how it ends. "Whoops, no" does nothing.
    static void UnlockNewSlots(Handler callbacks, const Models::Currency& paidAmount, std::function<void()> onSuccessAction);
    // The purchase slots the player owns that no bought fortress fills; 0 without a player.
    static std::int32_t FreeFortressPurchaseSlots();
    // Puts `newMission` in the place of the active mission with `oldMission`'s id, unless it is
    // already there, and raises ActiveMissionReplaced; nothing without a match or while nobody is
    // logged in.
    static void ReplaceActiveMission(const std::shared_ptr<Models::Mission>& oldMission,
                                     const std::shared_ptr<Models::Mission>& newMission);
    static inline vx::Event<std::shared_ptr<Models::Mission>, std::shared_ptr<Models::Mission>> ActiveMissionReplaced;

    // The stored tokens (credentials, kept in the protected store). An empty stored text reads as
    // none, and storing none or an empty text clears the token.
    static std::optional<std::string> AccessToken();
    static void SetAccessToken(const std::optional<std::string>& token);
    static std::optional<std::string> RefreshToken();
    static void SetRefreshToken(const std::optional<std::string>& token);
    // The message hub's access signature. Storing one also stores the device id it names; storing
    // none stores device id 0. A signature without that part is a FormatException, and then neither
    // the signature nor a device id is stored.
    static std::optional<std::string> IoTToken();
    static void SetIoTToken(const std::optional<std::string>& token);
    // The device id a hub signature names: the digits between "%2fdevices%2f" and "&sig=", in any
    // letter case; a FormatException when it names none.
    static int DeviceIdOfHubToken(const std::string& token);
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

protected:
    void InitializeOnAwake() override;
    void HandleOnDestroy() override;

private:
    static Utils::Coroutines::StepSequence<Utils::Coroutines::EmptyArgument> CheckForServerMaintenanceAndProceedWithLogin(
        vx::ObjectRef<AuthenticationManager> self, Handler callbacks);
    void ContinueLogin(Handler callbacks);
    void LoginWithStoredTokens(Handler callbacks);
    void ChooseAuthMethodToUse(Handler callbacks);
    // Shows the account form (through the menus' answer to the session hooks) and completes the
    // handler when the player leaves it. An unattended run, whose account is configured, answers
    // the registration and nickname forms itself; NotImplementedException when nobody can.
    void ShowLoginForm(Menu::LoginFormType form, Handler callbacks);
    // The error pop-up of the log-in: "Retry" starts it again; "Cancel" turns to registration (or
    // "Quit" on the registration form).
    void HandleLoginFailure(const std::string& message, const std::exception_ptr& exception);
    void ProceedToLogout();
    // At each fully initialised scene while the new-version prompt waits: asks it in Loading.
    void AskToUpdateInLoading();

    ::Vexlings::LoginMode _currentLoginMode = ::Vexlings::LoginMode::DeviceId;
    bool _isTryingToLogin = false;
    bool _firstLoginAttemptPerformed = false;
};

} // namespace Vexlings::Game::ApiProxy
