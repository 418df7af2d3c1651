/*
 * Serves two kinds of preference by separate paths: volumes go straight through Prefs, while flags
 * are bit masks held on the logged-in player object. A flag change drops requests that would alter
 * nothing, writes the new mask to the player, then hands that whole mask to Save. The templates do
 * the bit work for both enums, so the two flag paths differ mainly while nobody is logged in:
 * device calls stay silent, account calls log errors.
 */
#include "utils/settings/UserSettings.h"

#include "backend/ApiConfig.h"
#include "runtime/LoggedInPlayer.h"
#include "backend/RequestParametersWithData.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "runtime/events/SafeInvoke.h"
#include "utils/prefs/Prefs.h"
#include "utils/extensions/RestExtensions.h"

#include "engine/core/Debug.h"

#include <exception>
#include <memory>
#include <string>

namespace Assets::Vexlings::Scripts::Utils {

namespace {

using ::Vexlings::AccountSettings;
using ::Vexlings::DeviceSettings;
using ::Vexlings::Game::ApiProxy::ApiConfig;
using ::Vexlings::Game::ApiProxy::ParameterlessApiEndpoint;
using ::Vexlings::Game::ApiProxy::RequestParametersWithData;
using ::Vexlings::Game::Battlefield::GUI::Callbacks;
using ::Vexlings::Game::Battlefield::GUI::GuiExtensions;
using ::Vexlings::Game::Utils::PrefFloat;
using ::Vexlings::Game::Utils::Prefs;
namespace ExtensionMethods = ::Vexlings::Game::Utils::ExtensionMethods;

// Decibels, so 0 leaves the level unchanged and lower is quieter: -6 is about half the amplitude,
// -15 about 0.18 of it.
constexpr float kDefaultSfxVolume = -6.0f;
constexpr float kDefaultBgmVolume = -15.0f;
constexpr float kDefaultVocalVolume = -3.0f;

template <class E>
bool HoldsEvery(E value, E setting) {
    // Comparing with `setting`, not with zero, makes a partly set group read false: value 0b001
    // with setting 0b011 gives 0b001.
    return (value & setting) == setting;
}

// Enabling changes nothing when every bit is already set; disabling when none is, so that turning a
// group of flags off also clears a group that was only partly on.
template <class E>
bool AlreadyAsAsked(E value, E setting, bool isEnabled) {
    return isEnabled ? HoldsEvery(value, setting) : (value & setting) == E{};
}

template <class E>
E Changed(E value, E setting, bool isEnabled) {
    // Bits outside `setting` survive both ways: 0b101 becomes 0b111 when 0b010 is enabled, and
    // 0b100 when 0b001 is disabled.
    return isEnabled ? (value | setting) : (value & ~setting);
}

// The local change stays; the user learns that the server does not have it.
void ShowSaveFailure(std::string message, std::exception_ptr exception) {
    // The exception may be null, and then the message is logged instead; the user sees the same
    // fixed text either way.
    if (exception)
        Engine::Debug::LogException(exception);
    else
        Engine::Debug::LogError(message);
    // The message box of the error display: titled "An error has occurred".
    ExtensionMethods::SafeInvoke(GuiExtensions::ErrorMessageShown, std::string(UserSettings::SAVE_FAILED_MESSAGE),
                                 false);
}

// Sends the full mask, not the changed bit, so a later save also carries local changes whose own
// save failed.
template <class E>
void Save(const ParameterlessApiEndpoint& endpoint, E newValue) {
    // The success action is empty because the player object already holds the new value.
    auto callbacks = std::make_shared<Callbacks<>>(Callbacks<>::Action(), Callbacks<>::FailureAction(&ShowSaveFailure));
    ExtensionMethods::CallAsync(std::make_shared<RequestParametersWithData>(endpoint, newValue), callbacks);
}

} // namespace

// Volumes need neither a login nor a server call, and the setters pass the value on without
// clamping it.
float UserSettings::BattlefieldSfxVolume() { return Prefs::Get(PrefFloat::Options_SfxVolume, kDefaultSfxVolume); }
void UserSettings::SetBattlefieldSfxVolume(float value) { Prefs::Set(PrefFloat::Options_SfxVolume, value); }
float UserSettings::BattlefieldBgmVolume() { return Prefs::Get(PrefFloat::Options_BgmVolume, kDefaultBgmVolume); }
void UserSettings::SetBattlefieldBgmVolume(float value) { Prefs::Set(PrefFloat::Options_BgmVolume, value); }
float UserSettings::BattlefieldVocalVolume() {
    return Prefs::Get(PrefFloat::Options_VocalVolume, kDefaultVocalVolume);
}
void UserSettings::SetBattlefieldVocalVolume(float value) { Prefs::Set(PrefFloat::Options_VocalVolume, value); }

bool UserSettings::Get(DeviceSettings setting) {
    // Must come before the player is dereferenced below.
    if (!::Vexlings::Game::Utils::LoggedInPlayer::IsSet()) return false;
    return HoldsEvery(::Vexlings::Game::Utils::LoggedInPlayer::Get()->DeviceSettings, setting);
}

void UserSettings::Set(DeviceSettings setting, bool isEnabled) {
    if (setting == DeviceSettings::NotSet || !::Vexlings::Game::Utils::LoggedInPlayer::IsSet()) return;
    const auto player = ::Vexlings::Game::Utils::LoggedInPlayer::Get();
    if (AlreadyAsAsked(player->DeviceSettings, setting, isEnabled)) return;
    // Written before the save starts, so a Get right after this call already sees the new flags.
    player->DeviceSettings = Changed(player->DeviceSettings, setting, isEnabled);
    Save(ApiConfig::Urls::SaveDeviceSettings(), player->DeviceSettings);
}

bool UserSettings::Get(AccountSettings setting) { return HoldsEvery(_accountSettings(), setting); }

void UserSettings::Set(AccountSettings setting, bool isEnabled) {
    if (setting == AccountSettings::NotSet) return;
    const AccountSettings current = _accountSettings();
    // Logged out, `current` is NotSet: disabling ends here after one logged error, while enabling
    // goes on to the setter, which logs a second.
    if (AlreadyAsAsked(current, setting, isEnabled)) return;
    if (!::Vexlings::Game::Utils::LoggedInPlayer::IsSet()) {
        _accountSettings(Changed(current, setting, isEnabled)); // logs why nothing changes
        // Without this return, Save would send a mask built on NotSet instead of a player's real
        // flags.
        return;
    }
    const AccountSettings newValue = Changed(current, setting, isEnabled);
    _accountSettings(newValue);
    Save(ApiConfig::Urls::SaveAccountSettings(), newValue);
}

AccountSettings UserSettings::_accountSettings() {
    if (!::Vexlings::Game::Utils::LoggedInPlayer::IsSet()) {
        Engine::Debug::LogError("Accessing AccountSettings while not logged in");
        return AccountSettings::NotSet;
    }
    return ::Vexlings::Game::Utils::LoggedInPlayer::Get()->AccountSettings;
}

// Changes only the player object; sending the value to the server is left to the caller.
void UserSettings::_accountSettings(AccountSettings value) {
    if (!::Vexlings::Game::Utils::LoggedInPlayer::IsSet()) {
        Engine::Debug::LogError("Trying to set AccountSettings while not logged in");
        return;
    }
    ::Vexlings::Game::Utils::LoggedInPlayer::Get()->AccountSettings = value;
}

} // namespace Assets::Vexlings::Scripts::Utils
