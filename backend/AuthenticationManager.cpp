/*
 * Logs the player in and out and keeps the session's stored state: tokens, device identity and the
 * logged-in player. StartLoginProcess checks version, OS and device, then ContinueLogin waits for
 * remote configuration and tries the stored tokens. Without usable ones the server names a log-in
 * mode, which UseAuthMethod carries out. These routes meet in GetPlayerInformation, which leads to
 * CompleteAuthentication or the update prompt. _isTryingToLogin keeps a second attempt out and
 * must be cleared when one ends. Handlers hold an ObjectRef and test alive(), because answers can
 * arrive after the manager has gone.
 */
#include "backend/AuthenticationManager.h"

#include "backend/ApiConfig.h"
#include "backend/ExternalAccountManager.h"
#include "backend/FacebookManager.h"
#include "backend/PushNotificationsReceiver.h"
#include "engine/platform/CrashReporter.h"
#include "models/account/PasswordChangeModel.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/events/SceneChangeEvents.h"
#include "utils/analytics/AnalyticsExtensions.h"
#include "utils/platform/AppstoreHandler.h"
#include "backend/Extensions.h"
#include "backend/LocalToken.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "base/codec/Base64.h"
#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/text/Parse.h"
#include "base/types/Guid.h"
#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/platform/BuildSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/DeviceInfo.h"
#include "backend/LoginFormType.h"
#include "models/account/AccountCreationModel.h"
#include "models/account/DeviceIdAccessModel.h"
#include "models/extensions/RankExtensions.h"
#include "models/ranking/RankedStatus.h"
#include "models/extensions/VersionHelpers.h"
#include "models/player/PlayerFull.h"
#include "runtime/LoggedInPlayer.h"
#include "runtime/ProgramVersion.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/routines/Async.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "runtime/exceptions/UserFriendlyException.h"
#include "utils/extensions/EventExtensions.h"
#include "utils/extensions/RestExtensions.h"
#include "models/player/ClientAvailability.h"
#include "utils/platform/PlatformDetector.h"
#include "models/player/PlayerStatus.h"
#include "utils/prefs/Prefs.h"
#include "utils/settings/RemoteConfig.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace Vexlings::Game::ApiProxy {

using Utils::ExecutionFlow;
using Utils::InterfaceHooks;
using Utils::LevelUpHooks;
using Utils::Prefs;
using BoxAnswer = Utils::InterfaceHooks::BoxAnswer;

std::shared_ptr<Models::PlayerFull> AuthenticationManager::LoggedInPlayer() { return Utils::LoggedInPlayer::Get(); }

namespace {
// The new-version prompt is pending: nobody counts as logged in until it is answered. Outlives the
// object; a new engine run (a test, a restart) starts without it.
bool& IsAskingForUpdates() {
    static bool asking = false;
    // A static initialiser runs once, so the hook is registered on the first call and not again on
    // later ones.
    static const bool resetHooked = (Engine::Loop::AddResetHook([] { asking = false; }), true);
    (void)resetHooked;
    return asking;
}
} // namespace

// The player is set as soon as the profile arrives, before the update prompt is answered, so a set
// player alone does not count.
bool AuthenticationManager::IsLoggedIn() { return Utils::LoggedInPlayer::IsSet() && !IsAskingForUpdates(); }

// An attempt in progress counts as incomplete until the log-in form is on screen, because from
// then on the game waits for the player and not for the server.
bool AuthenticationManager::FirstLoginAttemptCompleted() {
    if (!IsCurrentlyInstanced()) return false;
    const AuthenticationManager* self = Singleton();
    if (self->_isTryingToLogin && !Utils::SessionHooks::IsLoginFormShown()) return false;
    return self->_firstLoginAttemptPerformed;
}

void AuthenticationManager::SetLoggedInPlayer(std::shared_ptr<Models::PlayerFull> player) {
    Utils::LoggedInPlayer::Set(std::move(player));
}

namespace {

// An empty text stands for "nothing stored". The setters write a missing token as "", and it reads
// back as nullopt through here.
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

// For a token containing "%2Fdevices%2F42&sig=" the result is 42. An occurrence of the prefix
// without digits, without "&sig=" right after them, or with a number too large for 32 bits is
// passed over and the search goes on behind it.
int AuthenticationManager::DeviceIdOfHubToken(const std::string& token) {
    // The digits between "%2fdevices%2f" and "&sig=", in any letter case.
    std::string lower = token;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string prefix = "%2fdevices%2f";
    for (std::size_t at = lower.find(prefix); at != std::string::npos; at = lower.find(prefix, at + 1)) {
        const std::size_t digits = at + prefix.size();
        std::size_t end = digits;
        while (end < lower.size() && std::isdigit(static_cast<unsigned char>(lower[end]))) ++end;
        int deviceId = 0;
        if (end > digits && lower.compare(end, 5, "&sig=") == 0 &&
            vx::TryParse<std::int32_t>(std::string_view(lower).substr(digits, end - digits), deviceId))
            return deviceId;
    }
    throw vx::FormatException("The message hub token names no device");
}

void AuthenticationManager::SetIoTToken(const std::optional<std::string>& token) {
    // Read before anything is stored: the token and its device id are stored together or not at all.
    const int deviceId = token && !token->empty() ? DeviceIdOfHubToken(*token) : 0;
    Prefs::Set(Utils::PrefString::IotToken, token.value_or(""));
    Prefs::Set(Utils::PrefInt::DeviceId, deviceId);
}

// Made once and then read back, for example "3|" and a GUID for client type 3. The number is the
// client type at the time of the first call; a type detected later does not change the stored
// text.
std::string AuthenticationManager::UniqueDeviceGuid() {
    std::string stored = Prefs::Get(Utils::PrefString::DeviceGuid, "");
    if (stored.empty()) {
        stored = vx::Format("{0}|{1}", static_cast<int>(ClientType()), vx::Guid::NewGuid().ToString());
        Prefs::Set(Utils::PrefString::DeviceGuid, stored);
    }
    return stored;
}

namespace {
// Held in memory and not in the preferences, so a newly started program begins with false.
bool g_manuallyLoggedOut = false;
} // namespace

bool AuthenticationManager::ManuallyLoggedOut() { return g_manuallyLoggedOut; }

void AuthenticationManager::SetManuallyLoggedOut(bool value) { g_manuallyLoggedOut = value; }

namespace {
// The last level a level-up was announced for in this run.
std::optional<std::int16_t> g_lastLevelUpNotified;
// How long the reward show holds for a level-up.
constexpr float kLevelUpPause = 2.8f;
} // namespace

// Announces a level once per run, however often the same experience is reported. If the first call
// finds level 5 it announces 4 to 5; a later call at level 7 announces 5 to 7, and another at
// level 7 does nothing.
void AuthenticationManager::NotifyLevelUp(std::int32_t experiencePoints) {
    const std::int16_t level = Models::Player::XpToLevel(experiencePoints);
    if (g_lastLevelUpNotified == level) return;
    const std::int16_t previous = g_lastLevelUpNotified.value_or(static_cast<std::int16_t>(level - 1));
    // Recorded before the announcement, so a listener that reports the same experience again
    // returns at the check above.
    g_lastLevelUpNotified = level;
    LevelUpHooks::CelebrateLevelUp(previous, level, kLevelUpPause);
    Utils::ExtensionMethods::SafeInvoke(LevelUp, previous, level);
}

std::string AuthenticationManager::PlayerName() { return Prefs::Get(Utils::PrefString::PlayerName, {}); }

int AuthenticationManager::DeviceId() { return Prefs::Get(Utils::PrefInt::DeviceId, 0); }

::Vexlings::ClientType AuthenticationManager::ClientType() {
    // Undefined while nothing is stored; StartLoginProcess stores the detected type before it goes
    // on with the log-in.
    return Prefs::Get(Utils::PrefEnum::ClientType, ::Vexlings::ClientType::Undefined);
}

// NaN means that no fingerprint was stored. It compares unequal even to itself, so test it with
// std::isnan, as StartLoginProcess does.
float AuthenticationManager::CpuHash() {
    return Prefs::Get(Utils::PrefFloat::CpuHash, std::numeric_limits<float>::quiet_NaN());
}

// The default 0 is what StartLoginProcess compares with the running version when nothing was
// stored.
std::int64_t AuthenticationManager::LastRunVersion() { return Prefs::Get(Utils::PrefLong::LastRunVersion, 0); }

// The version text is parsed on the first call and the number is kept, as it cannot change while
// the program runs.
std::int64_t AuthenticationManager::RunningGameVersion() {
    static const std::int64_t version = Models::Extensions::ExtensionMethods::GetVersionNumber(Utils::kProgramVersion);
    return version;
}

} // namespace Vexlings::Game::ApiProxy

// --- The log-in process ---

namespace Vexlings::Game::ApiProxy {

namespace {

namespace co = Utils::Coroutines;
using Battlefield::GUI::Callbacks;
using Utils::CallbacksExtensions;

// 128 bits of the operating system's cryptographic generator.
constexpr int kDevicePasswordBytes = 16;
// How long the log-in waits for remote configuration before it goes on without it.
constexpr double kRemoteConfigWaitSeconds = 20.0;

// Sixteen bytes make 24 Base64 characters, the last two of them "=" padding; without the padding
// the secret is 22 characters long.
std::string NewDeviceSecret() {
    std::vector<std::uint8_t> bytes(kDevicePasswordBytes);
    // RAND_bytes returns 1 on success. With any other answer the buffer holds no usable random
    // bytes, so no secret is made from it.
    if (RAND_bytes(bytes.data(), kDevicePasswordBytes) != 1)
        throw vx::InvalidOperationException("The device's account secret cannot be made: no secure random source");
    std::string secret = vx::Base64Encode(bytes);
    while (!secret.empty() && secret.back() == '=') secret.pop_back();
    return secret;
}

} // namespace

AuthenticationManager::AuthenticationManager() = default;

// RegisterNewAccount sends this value as the new account's password and the device log-in sends it
// again later. It is therefore made once and stored; a different value would no longer match the
// account.
std::string AuthenticationManager::DevicePassword() {
    std::string stored = Prefs::Get(Utils::PrefString::DevicePassword, "");
    if (stored.empty()) {
        stored = NewDeviceSecret();
        Prefs::Set(Utils::PrefString::DevicePassword, stored);
    }
    return stored;
}

// Minutes that local time is ahead of UTC at this moment: 330 for UTC+5:30, -180 for UTC-3.
// Daylight saving shifts the result, which is why EnsureTimezone compares it again after a log-in.
std::int16_t AuthenticationManager::TimezoneUtcOffset() {
    const vx::DateTime utc = vx::DateTime::UtcNow();
    const double minutes = (utc.ToLocalTime().Ticks() - utc.Ticks()) / static_cast<double>(vx::TimeSpan::TicksPerMinute);
    return static_cast<std::int16_t>(std::trunc(minutes));
}

// Assigns the whole header list, so headers set earlier are lost; add others after this call.
void AuthenticationManager::AddClientSpecificHeaders(RequestParametersWithData& parameters) {
    parameters.AdditionalHeaders = {
        {"client_id", std::to_string(static_cast<int>(ClientType()))},
        {"client_secret", RestClient::ClientSecret()},
        {"X-Device-Guid", UniqueDeviceGuid()},
    };
}

// Ends the failed attempt and lets the player choose. Retry starts over; the second button quits
// if registration was what failed, and otherwise switches to registering a new account.
void AuthenticationManager::HandleLoginFailure(const std::string& message, const std::exception_ptr& exception) {
    // Cleared before the box is shown: with the flag still set, the StartLoginProcess behind
    // "Retry" would return at once.
    _isTryingToLogin = false;
    const std::string text = Extensions::GetUserMessage(exception, message);
    // Taken now and captured by the answer handler, so the button's label and its action agree
    // even if the mode changes while the box is open.
    const bool onRegistrationForm = _currentLoginMode == ::Vexlings::LoginMode::Register;
    if (InterfaceHooks::ShouldErrorBeLogged(exception)) Engine::Debug::LogException(exception);
    vx::ObjectRef<AuthenticationManager> self(this);
    InterfaceHooks::MessageBox box;
    box.Text = text;
    box.Title = "An error has occurred";
    box.ProceedText = "Retry";
    box.CancelText = onRegistrationForm ? "Quit" : "Cancel";
    box.Icon = InterfaceHooks::BoxIcon::Error;
    box.OnAnswer = [self, onRegistrationForm](BoxAnswer answer) {
        if (!self.alive()) return;
        // The splash moves on by itself; the next scene starts the log-in again.
        if (ExecutionFlow::ActiveScene() == Utils::Scene::QuarnetSplashScreen) {
            self->_isTryingToLogin = false;
            return;
        }
        if (answer == BoxAnswer::Proceed) {
            self->StartLoginProcess();
        } else if (onRegistrationForm) {
            ExecutionFlow::QuitApplication();
        } else {
            // Cancel: a new account instead; its own failure offers a retry or to quit.
            auto registration = std::make_shared<Callbacks<>>();
            // This registration has callbacks of its own, so its failure shows the box below and
            // does not come back to HandleLoginFailure, where Cancel would be offered again.
            registration->AddFailureHandler([self](std::string failure, std::exception_ptr error) {
                InterfaceHooks::MessageBox retry;
                retry.Text = Extensions::GetUserMessage(error, failure);
                retry.Title = "An error has occurred";
                retry.ProceedText = "Retry";
                retry.CancelText = "Quit";
                retry.OnAnswer = [self](BoxAnswer again) {
                    if (again == BoxAnswer::Proceed) {
                        if (self.alive()) self->StartLoginProcess();
                    } else {
                        ExecutionFlow::QuitApplication();
                    }
                };
                InterfaceHooks::ShowMessageBoxDisplay(std::move(retry));
            });
            self->UseAuthMethod(::Vexlings::LoginMode::Register, registration);
        }
    };
    InterfaceHooks::ShowMessageBoxDisplay(std::move(box));
}

void AuthenticationManager::InitializeOnAwake() {
    // The social-network manager exists from here on, and the lobby's share of the session.
    FacebookManager::Singleton();
    Utils::SessionHooks::NotifyStarted();
}

// The update prompt's handler is taken off the event first, so the event cannot call into a
// destroyed manager. Logout gets no caller here and therefore skips the message to the server.
void AuthenticationManager::HandleOnDestroy() {
    ExecutionFlow::SceneChangeEvents::FullyInitialized.Remove(VX_BIND(this, &AuthenticationManager::AskToUpdateInLoading));
    Utils::SessionHooks::NotifyEnded();
    // A manager that goes while a full log-in was required leaves no half log-in behind.
    if (Engine::Loop::IsRunning() && rest_detail::IsLoginReissued()) Logout(nullptr);
}

// Takes the first path that applies: an attempt is already running, the player is already logged
// in, the player logged out by hand, nothing about the device changed, or the device must be
// measured first. Each path reports Succeed or Fail on process to match the Start below.
void AuthenticationManager::StartLoginProcess() {
    vx::ObjectRef<AuthenticationManager> self(this);
    auto process = std::make_shared<Callbacks<>>();
    process->AddFailureHandler([self](std::string message, std::exception_ptr exception) {
        if (self.alive()) self->HandleLoginFailure(message, exception);
    });
    CallbacksExtensions::Start(process);
    try {
        const bool wasTrying = _isTryingToLogin;
        // Set even when another attempt is running; FirstLoginAttemptCompleted still answers false
        // until that attempt ends or shows its form.
        _firstLoginAttemptPerformed = true;
        if (wasTrying) {
            CallbacksExtensions::Succeed(process);
            return;
        }
        const auto accessToken = AccessToken();
        // LOGIN_REISSUED in place of an access token marks that a full log-in is required. The
        // shortcut is then refused although a player is still set, and it is refused without a
        // refresh token too.
        if (IsLoggedIn() && accessToken != std::optional<std::string>(RestClient::LOGIN_REISSUED) && RefreshToken()) {
            SetManuallyLoggedOut(false);
            Utils::ExtensionMethods::SafeInvoke(AuthenticationCompleted);
            CallbacksExtensions::Succeed(process);
            return;
        }
        _isTryingToLogin = true;
        // After a log-out by hand the player is asked for credentials at once, without the device
        // checks and without trying the stored tokens.
        if (ManuallyLoggedOut()) {
            UseAuthMethod(::Vexlings::LoginMode::UserPassword, process);
            CallbacksExtensions::Succeed(process);
            return;
        }

        const std::int64_t lastVersion = LastRunVersion();
        const bool versionChanged = RunningGameVersion() != lastVersion;
        if (versionChanged)
            Engine::Debug::LogWarning(vx::Format("Vexlings Version changed from {0} to {1}", lastVersion, RunningGameVersion()));
        const std::string lastOs = Prefs::Get(Utils::PrefString::LastOsVersion, "");
        const std::string& os = Engine::DeviceInfo::operatingSystem();
        const bool osChanged = lastOs != os;
        if (osChanged) {
            Engine::Debug::LogWarning(vx::Format("OS Version changed from {0} to {1}", lastOs, os));
            Prefs::Set(Utils::PrefString::LastOsVersion, os);
        }

        // Measuring is skipped only if version, OS and a stored fingerprint are all in place. A
        // fresh installation has no fingerprint, so it always takes the longer path below.
        if (!versionChanged && !std::isnan(CpuHash()) && !osChanged) {
            ContinueLogin(process);
            CallbacksExtensions::Succeed(process);
            return;
        }
        // The device's client type and physics fingerprint are measured again first.
        using Detection = Assets::Vexlings::Scripts::Utils::PlatformDetector;
        auto detection = CallbacksExtensions::WrapNew<Detection::PlatformDetectionOutcome>(process);
        // The outcome is stored even if the manager has gone, and before the log-in goes on,
        // because UniqueDeviceGuid and the client headers read the stored client type.
        detection->AddSuccessWithResultHandler(
            [self, process](Detection::PlatformDetectionOutcome outcome) {
                Prefs::Set(Utils::PrefEnum::ClientType, outcome.Client());
                Prefs::Set(Utils::PrefFloat::CpuHash, outcome.CpuHash());
                if (self.alive()) self->ContinueLogin(process);
            },
            false);
        Detection::StartDetection(detection);
        CallbacksExtensions::Succeed(process);
    } catch (...) {
        // Cleared before the failure is reported, so that the retry offered by HandleLoginFailure
        // can start a new attempt.
        _isTryingToLogin = false;
        const std::exception_ptr failure = std::current_exception();
        Engine::Debug::LogException(failure);
        CallbacksExtensions::Fail(process, "Unable to login.", failure);
    }
}

// Runs the wait for remote configuration as a coroutine. The coroutine is given an ObjectRef
// instead of this, since it can outlive the manager.
void AuthenticationManager::ContinueLogin(Handler callbacks) {
    vx::ObjectRef<AuthenticationManager> self(this);
    co::Async::Start(
        [self](co::EmptyArgument, std::shared_ptr<Callbacks<co::EmptyArgument>> handler) {
            return CheckForServerMaintenanceAndProceedWithLogin(self, std::move(handler));
        },
        co::EmptyArgument::Empty, std::move(callbacks));
}

co::StepSequence<co::EmptyArgument> AuthenticationManager::CheckForServerMaintenanceAndProceedWithLogin(
    vx::ObjectRef<AuthenticationManager> self, Handler callbacks) {
    // Unscaled time keeps running when the game's time scale is 0, so a pause cannot stretch the
    // wait. Started at 100.0, it gives up at 120.0 and the log-in goes on without the
    // configuration.
    const double deadline = Engine::Time::unscaledTimeAsDouble() + kRemoteConfigWaitSeconds;
    while (!Utils::RemoteConfig::IsLoadingCompleted() && Engine::Time::unscaledTimeAsDouble() < deadline)
        co_yield co::NextStep{};
    // The manager may have been destroyed during the steps waited above, so it is checked before
    // its first use.
    if (!self.alive()) co_return;
    // Under maintenance the remote configuration moves to its scene itself.
    if (Utils::RemoteConfig::IsUnderMaintenance()) co_return;
    self->LoginWithStoredTokens(callbacks);
}

// One stored token of either kind is enough to try a refresh. With neither, there is no session to
// renew and a log-in mode is chosen at once.
void AuthenticationManager::LoginWithStoredTokens(Handler callbacks) {
    const auto accessToken = AccessToken();
    if (!accessToken && !RefreshToken()) {
        ChooseAuthMethodToUse(std::move(callbacks));
        return;
    }
    vx::ObjectRef<AuthenticationManager> self(this);
    auto refreshed = CallbacksExtensions::WrapNew<bool>(callbacks);
    refreshed->AddSuccessWithResultHandler(
        [self, callbacks](bool) {
            if (!self.alive()) return;
            // The fallback covers tokens that were renewed but are still refused for the profile:
            // a log-in mode is then chosen as if no token had been stored.
            self->GetPlayerInformation(callbacks, [self](Handler handler) {
                if (self.alive()) self->ChooseAuthMethodToUse(std::move(handler));
            });
        },
        false);
    RestClient::StartAccessTokenRefresh(accessToken.value_or(""), refreshed);
}

// Lets the server pick the log-in mode from the device GUID and, if one is stored, the player's
// name. A player who logged out by hand gets the credentials form without asking the server.
void AuthenticationManager::ChooseAuthMethodToUse(Handler callbacks) {
    if (ManuallyLoggedOut()) {
        UseAuthMethod(::Vexlings::LoginMode::UserPassword, std::move(callbacks));
        return;
    }
    Models::DeviceIdAccessModel access;
    // The name is left unset, not sent as an empty text, when this device has stored none.
    if (std::string name = PlayerName(); !name.empty()) access.Username = std::move(name);
    access.DeviceId = UniqueDeviceGuid();
    vx::ObjectRef<AuthenticationManager> self(this);
    auto mode = CallbacksExtensions::WrapNew<::Vexlings::LoginMode>(callbacks);
    mode->AddSuccessWithResultHandler(
        [self, callbacks](::Vexlings::LoginMode chosen) {
            if (self.alive()) self->UseAuthMethod(chosen, callbacks);
        },
        false);
    Utils::ExtensionMethods::CallAsync<::Vexlings::LoginMode>(
        std::make_shared<RequestParametersWithData>(ApiConfig::Urls::AuthMode(), std::move(access)), mode);
}

// Carries out one log-in mode. Whatever is thrown while it starts, including by the form it opens,
// is logged and ends as a Fail on the callbacks, so callers need no try block.
void AuthenticationManager::UseAuthMethod(::Vexlings::LoginMode mode, Handler callbacks) {
    CallbacksExtensions::Start(callbacks);
    // Recorded before anything can fail, because HandleLoginFailure reads it to decide between
    // "Quit" and "Cancel".
    _currentLoginMode = mode;
    Engine::Debug::Log(vx::Format("Auth method in use: {0}", mode));
    try {
        switch (mode) {
        // A stored player name lets the device log in silently with its own password; without one
        // the player is first asked for a nickname.
        case ::Vexlings::LoginMode::DeviceId:
            if (PlayerName().empty()) ShowLoginForm(Menu::LoginFormType::NicknameLogin, callbacks);
            else LoginWithUsernameAndPassword(PlayerName(), DevicePassword(), callbacks);
            break;
        case ::Vexlings::LoginMode::UserPassword: ShowLoginForm(Menu::LoginFormType::UserPasswordLogin, callbacks); break;
        case ::Vexlings::LoginMode::Register: ShowLoginForm(Menu::LoginFormType::Register, callbacks); break;
        // Sign in with Apple exists on Apple's systems only: elsewhere the device registers instead.
        case ::Vexlings::LoginMode::Apple: ShowLoginForm(Menu::LoginFormType::Register, callbacks); break;
        case ::Vexlings::LoginMode::Facebook: {
            // The social network's log-in gives the tokens; the player's information follows.
            vx::ObjectRef<AuthenticationManager> self(this);
            auto external = CallbacksExtensions::WrapNew(callbacks);
            external->AddSuccessHandler([self, callbacks] {
                if (self.alive()) self->GetPlayerInformation(callbacks, {});
            });
            ExternalAccountManager::Login(external, ::Vexlings::Models::ExternalAccountProvider::Facebook);
            break;
        }
        // Thrown into the catch below, so an unknown mode reaches the callbacks like any other
        // failure.
        default: throw vx::NotSupportedException(vx::Format("Login mode '{0}' is not supported", mode));
        }
        CallbacksExtensions::Succeed(callbacks);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // Rethrown only to tell the types apart: an operation that is not allowed is logged as a
        // warning, anything else as an exception. Both are then reported to the callbacks.
        try {
            std::rethrow_exception(failure);
        } catch (const Exceptions::UnallowedOperationException& e) {
            Engine::Debug::LogWarning(vx::Format("Unable to to login using {0}. {1}", mode, e.Message()));
        } catch (...) {
            Engine::Debug::LogException(vx::Exception(vx::Format("Unable to to login using {0}.", mode), failure));
        }
        CallbacksExtensions::Fail(callbacks, vx::Format("Unable to to login using {0}.", mode), failure);
    }
}

// With the device account setting filled in, registration and nickname log-in run without a form,
// using that name and the device's password. Other forms are opened as usual.
void AuthenticationManager::ShowLoginForm(Menu::LoginFormType form, Handler callbacks) {
    const std::string account = Engine::BuildSettings::Get(kDeviceAccountNameSetting);
    if (!account.empty() && form == Menu::LoginFormType::Register) {
        // No form supplies a portrait and a colour set here, so fixed values are sent.
        RegisterNewAccount(account, Models::AnimalType::Small, 1, std::move(callbacks));
        return;
    }
    if (!account.empty() && form == Menu::LoginFormType::NicknameLogin) {
        LoginWithUsernameAndPassword(account, DevicePassword(), std::move(callbacks));
        return;
    }
    // False means that the form was not opened, which must not pass silently: the callbacks would
    // wait for an answer that no form can give.
    if (Utils::SessionHooks::OpenLoginForm(form, callbacks)) return;
    throw vx::NotImplementedException(vx::Format("ShowLoginForm does not support {0} yet", form));
}

// Refused credentials come back as a successful call with false. They are turned into a failure
// here, so callers handle one kind of error only.
void AuthenticationManager::LoginWithUsernameAndPassword(std::string userName, std::string password, Handler callbacks) {
    vx::ObjectRef<AuthenticationManager> self(this);
    auto result = CallbacksExtensions::WrapNew<bool>(callbacks);
    result->AddSuccessWithResultHandler(
        [self, callbacks](bool accepted) {
            if (accepted) {
                // No fallback is passed: the credentials were accepted a moment ago, so a refused
                // profile is reported as an error instead of starting another choice of mode.
                if (self.alive()) self->GetPlayerInformation(callbacks, {});
                CallbacksExtensions::Succeed(callbacks);
                return;
            }
            const std::string message = "Unable to login using provided credentials";
            CallbacksExtensions::Fail(callbacks, message, std::make_exception_ptr(vx::UnauthorizedAccessException(message)));
        },
        true);
    RestClient::StartCredentialsLogin({std::move(userName), std::move(password)}, result);
}

// Creates an account bound to this device, then follows the same route as a log-in: take the
// token, load the profile, complete.
void AuthenticationManager::RegisterNewAccount(std::string nickname, Models::AnimalType portraitAnimal,
                                               std::int32_t colorSetId, Handler callbacks) {
    Models::AccountCreationModel account;
    account.UserName = std::move(nickname);
    // The player types no password for a device-based account, so the generated one is also sent
    // as its own confirmation.
    account.Password = DevicePassword();
    account.ConfirmPassword = account.Password;
    account.IsDeviceBased = true;
    account.PortraitAnimal = portraitAnimal;
    account.ColorSetId = colorSetId;
    account.TimezoneUtcOffset = TimezoneUtcOffset();
    auto parameters = std::make_shared<RequestParametersWithData>(ApiConfig::Urls::RegisterAccount(), std::move(account));
    AddClientSpecificHeaders(*parameters);
    vx::ObjectRef<AuthenticationManager> self(this);
    auto token = CallbacksExtensions::WrapNew<LocalToken>(callbacks);
    token->AddSuccessWithResultHandler(
        [self, callbacks](LocalToken answer) {
            // The new token has to be in use before the profile is requested, because that request
            // must be made as the new account. This step does not depend on the manager being
            // alive.
            RestClient::UseNewToken(answer);
            // A newcomer starts the tutorial from its beginning, whatever this device showed before.
            FirstAccess = true;
            if (self.alive()) self->GetPlayerInformation(callbacks, {});
            // A new player starts at level 1.
            Utils::AnalyticsExtensions::Log(Utils::VexlingsAnalyticsEvent::LevelUp, std::int16_t{1});
        },
        false);
    Utils::ExtensionMethods::CallAsync<LocalToken>(std::move(parameters), token);
}

// Loads the own profile and makes its player the logged-in one. The request carries the running
// version, and the answer's ClientVersion decides whether an update is offered. A non-empty
// fallback takes over if access is refused.
void AuthenticationManager::GetPlayerInformation(Handler callbacks, std::function<void(Handler)> fallback) {
    vx::ObjectRef<AuthenticationManager> self(this);
    auto profile = CallbacksExtensions::WrapNew<std::shared_ptr<Models::PlayerFull>>(callbacks);
    profile->AddSuccessWithResultHandler(
        [self](std::shared_ptr<Models::PlayerFull> player) {
            // An empty answer stops here, before stored preferences or the current player are
            // touched.
            if (!player) throw vx::InvalidOperationException("The server sent no profile");
            // Must run before this player's values are stored: a reset afterwards could wipe the
            // name just written. Its result also tells whether the displayed rank has to be set
            // anew.
            const bool playerChanged = Prefs::ResetPrefsIfPlayerDiffers(player->Id());
            SetLoggedInPlayer(player);
            Prefs::Set(Utils::PrefString::PlayerName, player->Name().value_or(""));
            player->ManuallySetStatus(PlayerStatus::Menu, ClientAvailability::NoIssues);
            Engine::Debug::Log(vx::Format("{0} logged in.", player->Name().value_or("")));
            Utils::SessionHooks::NotifyProfileLoaded(*player);
            // 0 stands for no standing: a player who never played ranked has none.
            if (playerChanged)
                Prefs::Set(Utils::PrefInt::Ranked_LastDisplayedStatus,
                           player->CurrentRankedStatus
                               ? Models::Extensions::ExtensionMethods::SerializeProgress(player->CurrentRankedStatus.get())
                               : 0);
            // What comes before works on shared state and needs no manager; the steps after it are
            // methods of this object.
            if (!self.alive()) return;
            // When an update is offered, authentication is not completed here; the answer to the
            // prompt decides whether it is.
            if (player->ClientVersion && player->ClientVersion->UpdateMode != Models::AppUpdateType::NoNeedToUpdate)
                self->AskToUpdate();
            else
                self->CompleteAuthentication();
        },
        false);
    profile->AddFailureHandler(
        [self, callbacks, fallback](std::string message, std::exception_ptr exception) {
            // Only refused access leads to the fallback. A lost connection, for example, says
            // nothing about the tokens, so it is reported to the player and the log-in mode stays
            // as it is.
            if (fallback && rest_detail::IsUnauthorizedAccess(exception)) {
                Engine::Debug::LogWarning("Unable to obtain player information; falling back to ChooseAuthMethodToUse");
                fallback(callbacks);
                CallbacksExtensions::Succeed(callbacks);
                return;
            }
            Engine::Debug::LogException(exception);
            CallbacksExtensions::Fail(callbacks,
                                      "Unable to load your profile information. Please try again in a few moments."
                                      "<small>If the problem persists, please write us at " +
                                          Exceptions::UserFriendlyException::SupportContactAddress() + "</small>",
                                      exception);
        },
        true);
    Utils::ExtensionMethods::CallAsync<std::shared_ptr<Models::PlayerFull>>(
        std::make_shared<RequestParametersWithData>(ApiConfig::Urls::OwnProfile(), RunningGameVersion()), profile);
}

// Final step of a successful log-in, reached from the profile answer or from "Not now" in the
// update prompt. The player is already set by then, so listeners can read it.
void AuthenticationManager::CompleteAuthentication() {
    Engine::Debug::Log("Completing authentication...");
    SetManuallyLoggedOut(false);
    Utils::ExtensionMethods::SafeInvoke(AuthenticationCompleted);
    EnsureTimezone();
    // The device's push registration goes to the account now logged in.
    PushNotificationsReceiver::Singleton()->Initialize();
    // Ends the attempt begun in StartLoginProcess; until here a second call to it does nothing but
    // report success.
    _isTryingToLogin = false;
    if (const auto player = LoggedInPlayer()) {
        const auto reporter = Engine::CrashReporter::Instance();
        reporter->SetMetadata("User ID", std::to_string(player->Id()));
        reporter->SetMetadata("User name", player->Name().value_or(""));
    }
}

// Runs whenever a scene is fully initialised and stays subscribed until that scene is Loading.
void AuthenticationManager::AskToUpdateInLoading() {
    if (ExecutionFlow::ActiveScene() != Utils::Scene::Loading) return;
    // Unsubscribed before asking, so a later return to the Loading scene does not open the prompt
    // again.
    ExecutionFlow::SceneChangeEvents::FullyInitialized.Remove(VX_BIND(this, &AuthenticationManager::AskToUpdateInLoading));
    AskToUpdate();
}

// Holds the log-in back until the player has answered. The flag goes up first, so IsLoggedIn is
// false even while the prompt waits for the Loading scene.
void AuthenticationManager::AskToUpdate() {
    IsAskingForUpdates() = true;
    if (ExecutionFlow::ActiveScene() != Utils::Scene::Loading) {
        // Asked in the Loading scene only; until then nobody counts as logged in.
        ExecutionFlow::SceneChangeEvents::FullyInitialized.Remove(VX_BIND(this, &AuthenticationManager::AskToUpdateInLoading));
        // With the removal just before it, repeated calls leave one subscription and therefore one
        // prompt.
        ExecutionFlow::SceneChangeEvents::FullyInitialized.Add(VX_BIND(this, &AuthenticationManager::AskToUpdateInLoading));
        return;
    }
    const auto player = LoggedInPlayer();
    const Models::AppUpdateType mode =
        player && player->ClientVersion ? player->ClientVersion->UpdateMode : Models::AppUpdateType::NoNeedToUpdate;
    vx::ObjectRef<AuthenticationManager> self(this);
    InterfaceHooks::MessageBox box;
    box.Title = "New version available";
    box.Icon = InterfaceHooks::BoxIcon::NewClientVersionAvailable;
    if (mode == Models::AppUpdateType::ForceUpdate) {
        box.Text =
            "Hey, it looks like <color=highlight>a new version of the game is out</color>!"
            "\nIn order to enjoy all new features and avoid issues, it's necessary to update it now!<small><color=highlight>"
            "BEWARE</color>: if no updated version is showing up, please try to force close Google Play Store and re-open it."
            "</small>";
        box.Identifier = "UPDATE_REQUIRED";
        // The answer is ignored because a forced update leaves no choice: each one opens the store
        // and quits the game.
        box.OnAnswer = [](BoxAnswer) {
            IsAskingForUpdates() = false;
            Utils::AppstoreHandler::Singleton()->OpenAppInStore();
            InterfaceHooks::DropMessageBoxDisplays();
            ExecutionFlow::QuitApplication();
        };
        InterfaceHooks::ShowMessageBoxDisplay(std::move(box));
        return;
    }
    box.Text =
        "Hey, it looks like a new version of the game is out!<small>In order to enjoy all new features and avoid issues, "
        "it's <color=highlight>strongly recommended</color> to update it now!</small>";
    box.ProceedText = "Update";
    box.CancelText = "Not now";
    box.OnAnswer = [self](BoxAnswer answer) {
        // Cleared before CompleteAuthentication, whose listeners may ask IsLoggedIn and must then
        // see the player as logged in.
        IsAskingForUpdates() = false;
        if (answer == BoxAnswer::Proceed) {
            Utils::AppstoreHandler::Singleton()->OpenAppInStore();
            ExecutionFlow::QuitApplication();
        } else if (self.alive()) {
            self->CompleteAuthentication();
        }
    };
    InterfaceHooks::ShowMessageBoxDisplay(std::move(box));
}

// Tells the server about the device's time offset when it differs from the last one sent. A
// failure is logged and does not disturb the log-in.
void AuthenticationManager::EnsureTimezone() {
    const std::int16_t offset = TimezoneUtcOffset();
    // Real offsets run from -720 to 840 minutes, so the default 1500 matches none of them and a
    // device with nothing stored sends its offset.
    if (static_cast<std::int16_t>(Prefs::Get(Utils::PrefInt::Timezone, 1500)) == offset) return;
    auto sent = std::make_shared<Callbacks<>>();
    // Stored only once the server has accepted it; after a failure the values still differ and the
    // next completed log-in sends the offset again.
    sent->AddSuccessHandler([offset] { Prefs::Set(Utils::PrefInt::Timezone, offset); });
    sent->AddFailureHandler([](std::string message, std::exception_ptr exception) {
        Engine::Debug::LogError(vx::Format("Unable to update timezone on server: {0}\n{1}", message,
                                           vx::DescribeException(exception)));
    });
    Utils::ExtensionMethods::CallAsync(
        std::make_shared<RequestParametersWithData>(ApiConfig::Urls::Timezone(), static_cast<std::int32_t>(offset)), sent);
}

// The server's answer goes straight to the callbacks. Nothing stored on the device changes here,
// the generated device password included.
void AuthenticationManager::ChangePassword(std::string oldPassword, std::string newPassword, std::string recoveryEmail,
                                           std::shared_ptr<Callbacks<bool>> callbacks) {
    Models::PasswordChangeModel change;
    change.OldPassword = std::move(oldPassword);
    change.NewPassword = std::move(newPassword);
    change.RecoveryEmail = std::move(recoveryEmail);
    Utils::ExtensionMethods::CallAsync<bool>(
        std::make_shared<RequestParametersWithData>(ApiConfig::Urls::ChangePassword(), std::move(change)),
        std::move(callbacks));
}

// Invites a player whose account has neither a password nor an external log-in to secure it, once
// 350 experience points are reached. If a condition is not met it returns without calling the
// callbacks.
void AuthenticationManager::CheckAccountStrength(Handler callbacks) {
    constexpr std::int32_t kExperienceToBeAsked = 350;
    constexpr double kDaysBetweenPrompts = 4.0;
    // Checked first because the code below uses the player and the manager without testing for
    // null.
    if (!IsCurrentlyInstanced() || !IsLoggedIn()) return;
    const auto player = LoggedInPlayer();
    if (player->IsPasswordProtected || player->ExternalLogins != Models::ExternalAccountProvider::Undefined ||
        player->ExperiencePoints < kExperienceToBeAsked || InterfaceHooks::IsAdvisorHintShown())
        return;
    const vx::DateTime lastPrompt = Prefs::Get(Utils::PrefDate::AccountProtection_LastPasswordAssignPrompt, vx::DateTime::MinValue);
    const vx::DateTime now = vx::DateTime::Now();
    // A prompt shown on the 1st at noon blocks the next until the 5th at noon. Without a stored
    // date the minimum value lies far enough back to let the first prompt through.
    if ((now - lastPrompt).TotalDays() < kDaysBetweenPrompts) return;
    Singleton()->ShowLoginForm(Menu::LoginFormType::SecureAccount, std::move(callbacks));
    // Written after the form was opened, so a form that throws does not use up the waiting time.
    Prefs::Set(Utils::PrefDate::AccountProtection_LastPasswordAssignPrompt, now);
}

// Logs out, first telling the server if there is a caller to report to. The flag is set before
// anything else, so that the next log-in asks for credentials instead of choosing a mode by
// itself.
void AuthenticationManager::Logout(Handler caller) {
    SetManuallyLoggedOut(true);
    if (ExecutionFlow::IsApplicationShuttingDown()) return;
    if (!caller) {
        ProceedToLogout();
        return;
    }
    Utils::SessionHooks::DisconnectLobby();
    // The server hears that the player has gone; whatever comes of it, the log-out goes on.
    vx::ObjectRef<AuthenticationManager> self(this);
    auto offline = CallbacksExtensions::WrapNew(caller);
    const auto proceed = [self] {
        if (self.alive()) self->ProceedToLogout();
    };
    // Success and failure lead to the same step, so an unreachable server cannot keep the player
    // logged in.
    offline->AddSuccessHandler(proceed);
    offline->AddFailureHandler([proceed](std::string, std::exception_ptr) { proceed(); });
    const auto player = LoggedInPlayer();
    std::vector<std::uint8_t> message = Utils::SessionHooks::OfflinePresenceMessage(player ? player->Id() : 0, RunningGameVersion());
    // Without a lobby to speak its messages the server is told nothing.
    if (message.empty()) {
        // Completing the callbacks by hand runs the success handler above, so the log-out goes on
        // as if the message had been delivered.
        CallbacksExtensions::Start(offline);
        CallbacksExtensions::Succeed(offline);
        return;
    }
    auto parameters = std::make_shared<RequestParametersWithData>(ApiConfig::Urls::DirectBinaryMessagesSending(), std::move(message));
    // The body is raw bytes, so the content type has to say so.
    parameters->ContentType = "application/octet-stream";
    parameters->ErrorAction = ErrorHandlingAction::AskForRetry;
    Utils::ExtensionMethods::CallAsync(std::move(parameters), offline);
}

// The order matters: stored tokens and the player are cleared before the Loading scene is entered,
// so a log-in started there does not find the old session.
void AuthenticationManager::ProceedToLogout() {
    Utils::SessionHooks::ClearStoredCache();
    // Nobody is logged in to the social network here, and no fortress is held by a designer yet.
    Prefs::ClearAuthenticationPrefs();
    SetLoggedInPlayer(nullptr);
    // This manager is among the objects destroyed, so the lines that follow must not touch its
    // members; they use static functions only.
    DestroySingletonsOnLogout();
    Engine::Debug::Log("User logged out");
    if (!ExecutionFlow::IsApplicationShuttingDown()) Utils::SceneHooks::ChangeSceneTo(Utils::Scene::Loading);
}

namespace {

template <class T>
void DestroyIfInstanced() {
    // One that is already going (the manager itself, when its destruction started the log-out) is left alone.
    if (T::IsCurrentlyInstanced()) T::Destroy();
}

} // namespace

void AuthenticationManager::DestroySingletonsOnLogout() {
    Utils::SessionHooks::ReleaseGameData();
    DestroyIfInstanced<FacebookManager>();
    DestroyIfInstanced<PushNotificationsReceiver>();
    DestroyIfInstanced<RestClient>();
    // The lobby client and the recap menu.
    Utils::SessionHooks::NotifyLoggedOut();
    // The manager goes last, because it is the object whose method is running.
    DestroyIfInstanced<AuthenticationManager>();
}

} // namespace Vexlings::Game::ApiProxy
