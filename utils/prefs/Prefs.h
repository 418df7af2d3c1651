#pragma once
// Typed preferences kept on the device between runs: every value is one member of one of seven
// enumerations, read through a memory cache and written to the device's preference store at once.

#include "base/time/DateTime.h"
#include "base/types/Enum.h"
#include "utils/prefs/MultipleSelectorCategories.h"
#include "utils/prefs/PrefBool.h"
#include "utils/prefs/PrefDate.h"
#include "utils/prefs/PrefEnum.h"
#include "utils/prefs/PrefFloat.h"
#include "utils/prefs/PrefInt.h"
#include "utils/prefs/PrefLong.h"
#include "utils/prefs/PrefString.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace Vexlings::Game::Utils {

template <class E>
concept PreferenceMember = std::same_as<E, PrefBool> || std::same_as<E, PrefInt> || std::same_as<E, PrefLong> ||
                           std::same_as<E, PrefFloat> || std::same_as<E, PrefString> || std::same_as<E, PrefDate> ||
                           std::same_as<E, PrefEnum>;

// An enumeration that a PrefEnum member can hold: reflected, and no wider than the stored integer.
template <class T>
concept StorableEnum = vx::ReflectedEnum<T> && sizeof(T) <= sizeof(std::int32_t);

// A read returns the cached value when the key was read or written before in this run, whatever
// default is passed: the first default used for an absent preference sticks until it is written.
// Credentials (AccessToken, IotToken, RefreshToken, Api_SasBlob, DeviceGuid, DevicePassword) go to
// the protected store only.
// Main thread only.
class Prefs {
public:
    Prefs() = delete;

    static bool Get(PrefBool pref, bool defaultValue);
    static void Set(PrefBool pref, bool newValue);
    // With the flag, a value read equal to the default is written back, so an absent key becomes present.
    static int Get(PrefInt pref, int defaultValue, bool storeDefaultValueIfNotPresent = false);
    static void Set(PrefInt pref, int newValue);
    // With the flag, the default is written when it is used (absent or unreadable text).
    static std::int64_t Get(PrefLong pref, std::int64_t defaultValue, bool storeDefaultValueIfNotPresent = false);
    static void Set(PrefLong pref, std::int64_t newValue);
    static float Get(PrefFloat pref, float defaultValue);
    static void Set(PrefFloat pref, float newValue);
    // Never null: an empty default reads as the empty text.
    static std::string Get(PrefString pref, std::string_view defaultValue);
    static void Set(PrefString pref, std::string_view newValue);
    // Stored to the whole second without a kind; the value read from the store has an unspecified
    // kind. With the flag, the default is written when it is used.
    static vx::DateTime Get(PrefDate pref, vx::DateTime defaultValue, bool storeDefaultValueIfNotPresent = false);
    static void Set(PrefDate pref, vx::DateTime newValue);

    // A stored number outside T's width, or not a declared member of T when T is not a set of flags,
    // reads as absent; with the flag, the default is then written.
    template <StorableEnum T>
    static T Get(PrefEnum pref, T defaultValue, bool storeDefaultValueIfNotPresent = false) {
        return vx::EnumFromBits<T>(GetEnum(GetPrefName(pref), vx::EnumTraits<T>::Info(), vx::EnumBits(defaultValue),
                                           storeDefaultValueIfNotPresent));
    }
    template <StorableEnum T>
    static void Set(PrefEnum pref, T newValue) {
        SetEnum(GetPrefName(pref), vx::EnumBits(newValue));
    }

    // The selected element of the multiple selectors of a category; NotSupportedException for a
    // category other than Bazaar and Workshop. The default is never written.
    static int Get(Menu::MultipleSelectorCategories category, int defaultValue);
    static void Set(Menu::MultipleSelectorCategories category, int newValue);
    // The panel index of the panel selectors of a category, kept apart from the scene the scene
    // selectors store: one key holding two encodings would read a scene as an index and back.
    static int GetPanel(Menu::MultipleSelectorCategories category, int defaultValue);
    static void SetPanel(Menu::MultipleSelectorCategories category, int newValue);

    // Wipes the authentication group (tokens, player name, device id, push id); at log-out.
    static void ClearAuthenticationPrefs();
    // Called with the id of each player whose information is loaded. On the first call the id is
    // stored; for another player than the stored one, every preference is wiped but for the volumes,
    // the video folder, the client type, the last player id (now the new one) and the authentication
    // group. True when preferences were wiped.
    static bool ResetPrefsIfPlayerDiffers(int newPlayerId);

    // The stored key of a member.
    template <PreferenceMember E>
    static std::string GetPrefName(E pref) {
        return GetPrefName(ToString(pref));
    }
    // The key rule on a member name: a name containing "_" gives "Prefs||" and the name with every "_"
    // replaced by "||"; any other name is turned from PascalCase into lower snake case.
    static std::string GetPrefName(std::string_view memberName);

private:
    static std::uint64_t GetEnum(const std::string& key, const vx::EnumInfo& type, std::uint64_t defaultBits,
                                 bool storeDefaultValueIfNotPresent);
    static void SetEnum(const std::string& key, std::uint64_t bits);
};

} // namespace Vexlings::Game::Utils
