#pragma once
// The player's own choices: the battle volumes, kept on the device, and the device and account
// flags, kept on the server with the logged-in player. Changing a flag updates the logged-in
// player at once and saves the whole set to the server; a failed save keeps the local change and
// tells the user.

#include "models/settings/AccountSettings.h"
#include "models/settings/DeviceSettings.h"

namespace Assets::Vexlings::Scripts::Utils {

class UserSettings {
public:
    UserSettings() = delete;

    // Shown in a message box titled "An error has occurred" when a save fails.
    static constexpr const char* SAVE_FAILED_MESSAGE =
        "Unable to save your updated preferences to game servers.<small>Please check your connection and try again later.</small>";

    // Mixer levels in decibels; they stay when another player logs in on the device.
    static float BattlefieldSfxVolume();
    static void SetBattlefieldSfxVolume(float value);
    static float BattlefieldBgmVolume();
    static void SetBattlefieldBgmVolume(float value);
    static float BattlefieldVocalVolume();
    static void SetBattlefieldVocalVolume(float value);

    // False while nobody is logged in; otherwise whether every bit of `setting` is set (so NotSet
    // reads true).
    static bool Get(::Vexlings::DeviceSettings setting);
    // Nothing for NotSet, while nobody is logged in, or when nothing would change.
    static void Set(::Vexlings::DeviceSettings setting, bool isEnabled);
    static bool Get(::Vexlings::AccountSettings setting);
    // Nothing for NotSet or when nothing would change; logged errors and no change while nobody is
    // logged in.
    static void Set(::Vexlings::AccountSettings setting, bool isEnabled);

private:
    // The logged-in player's account settings; NotSet, with an error logged, while nobody is logged in.
    static ::Vexlings::AccountSettings _accountSettings();
    static void _accountSettings(::Vexlings::AccountSettings value);
};

} // namespace Assets::Vexlings::Scripts::Utils
