#include "utils/prefs/Prefs.h"

#include "base/text/Format.h"
#include "base/text/InvariantText.h"
#include "base/text/Parse.h"
#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "engine/prefs/PreferenceStores.h"
#include "runtime/ValueHelpers.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace Vexlings::Game::Utils {
namespace {

// An enumeration value, cached as itself (its bit pattern), whatever its type.
struct EnumValue {
    std::uint64_t bits = 0;
};

// Booleans are cached as their integer.
using CachedValue = std::variant<int, std::int64_t, float, std::string, vx::DateTime, EnumValue>;

using PrefMember = std::variant<PrefBool, PrefInt, PrefLong, PrefFloat, PrefString, PrefDate, PrefEnum>;

// Marks an absent key when an enumeration is read.
constexpr int kAbsentEnum = std::numeric_limits<int>::max();

// The cache lives as long as the run; an engine reset starts a new run, whose values come from the
// store again.
std::map<std::string, CachedValue, std::less<>>& Cache() {
    static auto* cache = [] {
        auto* created = new std::map<std::string, CachedValue, std::less<>>();
        Engine::Loop::AddResetHook([created] { created->clear(); });
        return created;
    }();
    return *cache;
}

template <class T>
const T* Cached(std::string_view key) {
    auto& cache = Cache();
    auto it = cache.find(key);
    return it == cache.end() ? nullptr : std::get_if<T>(&it->second);
}

void PutInCache(std::string_view key, CachedValue value) {
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) it->second = std::move(value);
    else cache.emplace(std::string(key), std::move(value));
}

Engine::PrefsStore& PlainStore() { return Engine::Prefs::Store(); }
Engine::PrefsStore& ProtectedStore() { return Engine::ProtectedPrefs::Store(); }

// The device account's secret belongs to the install, not to whoever logs in: another player on
// the device keeps it, so that the device's own account can still log in by device identity.
const std::vector<PrefMember>& PrefsNotToResetOnLogout() {
    static const std::vector<PrefMember> members = {
        PrefString::VideoRecording_SavePath, PrefFloat::Options_SfxVolume, PrefFloat::Options_BgmVolume,
        PrefFloat::Options_VocalVolume,      PrefInt::LastPlayerId,        PrefEnum::ClientType,
        PrefString::DevicePassword,
    };
    return members;
}

const std::vector<PrefMember>& AuthenticationPrefs() {
    static const std::vector<PrefMember> members = {
        PrefString::AccessToken, PrefString::IotToken, PrefString::RefreshToken,
        PrefString::PlayerName,  PrefInt::DeviceId,    PrefString::PushNotificationsId,
    };
    return members;
}

bool IsCredential(const PrefMember& member) {
    const auto* text = std::get_if<PrefString>(&member);
    if (!text) return false;
    switch (*text) {
    case PrefString::AccessToken:
    case PrefString::IotToken:
    case PrefString::RefreshToken:
    case PrefString::Api_SasBlob:
    // The device's identity goes with its account's secret: a damaged plain file loses neither, so
    // the device can still log in to its account.
    case PrefString::DeviceGuid:
    case PrefString::DevicePassword: return true;
    default: return false;
    }
}

std::string KeyOf(const PrefMember& member) {
    return std::visit([](auto pref) { return Prefs::GetPrefName(pref); }, member);
}

template <PreferenceMember E>
void AddPrefNames(std::vector<PrefMember>& names) {
    for (E value : vx::GetValues<E>()) names.emplace_back(value);
}

std::vector<PrefMember> GetAllPrefNames() {
    std::vector<PrefMember> names;
    AddPrefNames<PrefBool>(names);
    AddPrefNames<PrefDate>(names);
    AddPrefNames<PrefEnum>(names);
    AddPrefNames<PrefFloat>(names);
    AddPrefNames<PrefInt>(names);
    AddPrefNames<PrefLong>(names);
    AddPrefNames<PrefString>(names);
    return names;
}

// Deletes every member's key from the store and the cache, in order.
void ClearPrefs(const std::vector<PrefMember>& names) {
    bool credentials = false;
    for (const PrefMember& member : names) {
        std::string key = KeyOf(member);
        PlainStore().DeleteKey(key);
        if (IsCredential(member)) {
            ProtectedStore().DeleteKey(key);
            credentials = true;
        }
        Cache().erase(key);
    }
    if (credentials) {
        ProtectedStore().Save();
        PlainStore().Save();
    }
}

// A credential's copy in the plain store goes only once the protected store holds the credential
// on disk: deleting it after a failed save would leave the next start without it (a silent log-out).
// Until then the copy stays, and a later read or write tries again.
void DropPlainCopy(std::string_view key) {
    if (!PlainStore().HasKey(key)) return;
    if (!ProtectedStore().Save()) {
        Engine::Debug::LogWarning(vx::Format(
            "The credential '{0}' stays in the plain preferences until the protected store can be saved", key));
        return;
    }
    PlainStore().DeleteKey(key);
    PlainStore().Save();
}

// Credentials: the protected store, or else a value that an earlier run left in the plain store,
// which moves to the protected store on this first read.
std::string ReadCredential(std::string_view key, std::string_view defaultValue) {
    if (ProtectedStore().HasKey(key)) {
        std::string value = ProtectedStore().GetString(key, defaultValue);
        DropPlainCopy(key);
        return value;
    }
    if (!PlainStore().HasKey(key)) return std::string(defaultValue);
    std::string value = PlainStore().GetString(key, defaultValue);
    ProtectedStore().SetString(key, value);
    DropPlainCopy(key);
    return value;
}

void WriteCredential(std::string_view key, std::string_view value) {
    ProtectedStore().SetString(key, value);
    // A failed save is logged by the store, and the value stays pending for its next save.
    if (PlainStore().HasKey(key)) DropPlainCopy(key);
    else ProtectedStore().Save();
}

void SetInt(std::string_view key, int value) {
    PlainStore().SetInt(key, value);
    PutInCache(key, value);
}

int GetInt(std::string_view key, int defaultValue, bool storeDefaultValueIfNotPresent) {
    if (const int* cached = Cached<int>(key)) return *cached;
    int value = PlainStore().GetInt(key, defaultValue);
    if (storeDefaultValueIfNotPresent && value == defaultValue) SetInt(key, defaultValue);
    else PutInCache(key, value);
    return value;
}

void SetLong(std::string_view key, std::int64_t value) {
    PlainStore().SetString(key, vx::Format("{0}", value));
    PutInCache(key, value);
}

std::int64_t GetLong(std::string_view key, std::int64_t defaultValue, bool storeDefaultValueIfNotPresent) {
    if (const auto* cached = Cached<std::int64_t>(key)) return *cached;
    std::int64_t value = 0;
    if (vx::TryParse<std::int64_t>(PlainStore().GetString(key), value)) {
        PutInCache(key, value);
        return value;
    }
    if (storeDefaultValueIfNotPresent) SetLong(key, defaultValue);
    else PutInCache(key, defaultValue);
    return defaultValue;
}

void SetDateTime(std::string_view key, vx::DateTime value) {
    PlainStore().SetString(key, value.ToString("G"));
    PutInCache(key, value);
}

vx::DateTime GetDateTime(std::string_view key, vx::DateTime defaultValue, bool storeDefaultValueIfNotPresent) {
    if (const auto* cached = Cached<vx::DateTime>(key)) return *cached;
    vx::DateTime value;
    if (vx::DateTime::TryParse(PlainStore().GetString(key), value)) {
        value = vx::DateTime::SpecifyKind(value, vx::DateTimeKind::Unspecified);
        PutInCache(key, value);
        return value;
    }
    if (storeDefaultValueIfNotPresent) SetDateTime(key, defaultValue);
    else PutInCache(key, defaultValue);
    return defaultValue;
}

// The stored integer as the bit pattern of an enumeration of `type`'s width and sign, or nothing when
// it does not fit.
std::optional<std::uint64_t> EnumBitsOf(int stored, const vx::EnumInfo& type) {
    if (type.Size() >= 4) {
        // Every stored integer fits; an unsigned type reads its bits back.
        return type.IsSigned() ? static_cast<std::uint64_t>(static_cast<std::int64_t>(stored))
                               : static_cast<std::uint64_t>(static_cast<std::uint32_t>(stored));
    }
    const int bits = type.Size() * 8;
    const std::int64_t low = type.IsSigned() ? -(std::int64_t{1} << (bits - 1)) : 0;
    const std::int64_t high = type.IsSigned() ? (std::int64_t{1} << (bits - 1)) - 1 : (std::int64_t{1} << bits) - 1;
    if (stored < low || stored > high) return std::nullopt;
    // Signed types keep the sign-extended pattern, as the enumeration reflection does.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(stored));
}

PrefInt GetPlayerPrefName(Menu::MultipleSelectorCategories category) {
    switch (category) {
    case Menu::MultipleSelectorCategories::Bazaar: return PrefInt::Bazaar_SelectedScene;
    case Menu::MultipleSelectorCategories::Workshop: return PrefInt::Workshop_SelectedScene;
    }
    throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(category);
}

PrefInt GetPanelPrefName(Menu::MultipleSelectorCategories category) {
    switch (category) {
    case Menu::MultipleSelectorCategories::Bazaar: return PrefInt::Bazaar_SelectedPanel;
    case Menu::MultipleSelectorCategories::Workshop: return PrefInt::Workshop_SelectedPanel;
    }
    throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(category);
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A run of capitals directly followed by a capitalised word is split from it: "HTTPServer" ->
// "HTTP_Server".
std::string SplitCapitalRuns(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 4);
    std::size_t i = 0;
    while (i < name.size()) {
        std::size_t end = i;
        while (end < name.size() && IsUpper(name[end])) ++end;
        if (end - i >= 2 && end < name.size() && IsLower(name[end])) {
            out.append(name.substr(i, end - i - 1));
            out += '_';
            out.append(name.substr(end - 1, 2));
            i = end + 1;
        } else if (end > i) {
            out.append(name.substr(i, end - i));
            i = end;
        } else {
            out += name[i++];
        }
    }
    return out;
}

// A lower-case letter or a digit directly followed by a capital is split from it: "LastPlayer" ->
// "Last_Player".
std::string SplitWords(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 4);
    for (std::size_t i = 0; i < name.size(); ++i) {
        out += name[i];
        if ((IsLower(name[i]) || IsDigit(name[i])) && i + 1 < name.size() && IsUpper(name[i + 1])) out += '_';
    }
    return out;
}

std::string ToLowerSnakeCase(std::string_view name) {
    std::string text = SplitWords(SplitCapitalRuns(name));
    for (char& c : text) {
        if (c == '-' || vx::IsWhiteSpace(c)) c = '_';
        else if (IsUpper(c)) c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

} // namespace

std::string Prefs::GetPrefName(std::string_view memberName) {
    if (memberName.find('_') == std::string_view::npos) return ToLowerSnakeCase(memberName);
    std::string key = "Prefs||";
    for (char c : memberName) {
        if (c == '_') key += "||";
        else key += c;
    }
    return key;
}

bool Prefs::Get(PrefBool pref, bool defaultValue) {
    std::string key = GetPrefName(pref);
    if (const int* cached = Cached<int>(key)) return *cached != 0;
    int value = PlainStore().GetInt(key, defaultValue ? 1 : 0);
    PutInCache(key, value);
    return value != 0;
}

void Prefs::Set(PrefBool pref, bool newValue) { SetInt(GetPrefName(pref), newValue ? 1 : 0); }

int Prefs::Get(PrefInt pref, int defaultValue, bool storeDefaultValueIfNotPresent) {
    return GetInt(GetPrefName(pref), defaultValue, storeDefaultValueIfNotPresent);
}

void Prefs::Set(PrefInt pref, int newValue) { SetInt(GetPrefName(pref), newValue); }

std::int64_t Prefs::Get(PrefLong pref, std::int64_t defaultValue, bool storeDefaultValueIfNotPresent) {
    return GetLong(GetPrefName(pref), defaultValue, storeDefaultValueIfNotPresent);
}

void Prefs::Set(PrefLong pref, std::int64_t newValue) { SetLong(GetPrefName(pref), newValue); }

float Prefs::Get(PrefFloat pref, float defaultValue) {
    std::string key = GetPrefName(pref);
    if (const float* cached = Cached<float>(key)) return *cached;
    float value = PlainStore().GetFloat(key, defaultValue);
    PutInCache(key, value);
    return value;
}

void Prefs::Set(PrefFloat pref, float newValue) {
    std::string key = GetPrefName(pref);
    PlainStore().SetFloat(key, newValue);
    PutInCache(key, newValue);
}

std::string Prefs::Get(PrefString pref, std::string_view defaultValue) {
    std::string key = GetPrefName(pref);
    if (const auto* cached = Cached<std::string>(key)) return *cached;
    std::string value = IsCredential(pref) ? ReadCredential(key, defaultValue) : PlainStore().GetString(key, defaultValue);
    PutInCache(key, value);
    return value;
}

void Prefs::Set(PrefString pref, std::string_view newValue) {
    std::string key = GetPrefName(pref);
    if (IsCredential(pref)) WriteCredential(key, newValue);
    else PlainStore().SetString(key, newValue);
    PutInCache(key, std::string(newValue));
}

vx::DateTime Prefs::Get(PrefDate pref, vx::DateTime defaultValue, bool storeDefaultValueIfNotPresent) {
    return GetDateTime(GetPrefName(pref), defaultValue, storeDefaultValueIfNotPresent);
}

void Prefs::Set(PrefDate pref, vx::DateTime newValue) { SetDateTime(GetPrefName(pref), newValue); }

std::uint64_t Prefs::GetEnum(const std::string& key, const vx::EnumInfo& type, std::uint64_t defaultBits,
                             bool storeDefaultValueIfNotPresent) {
    if (const auto* cached = Cached<EnumValue>(key)) return cached->bits;
    int stored = PlainStore().GetInt(key, kAbsentEnum);
    if (stored != kAbsentEnum) {
        std::optional<std::uint64_t> bits = EnumBitsOf(stored, type);
        if (bits && (type.IsFlags() || type.IsDefined(*bits))) {
            PutInCache(key, EnumValue{*bits});
            return *bits;
        }
    }
    if (storeDefaultValueIfNotPresent) SetEnum(key, defaultBits);
    else PutInCache(key, EnumValue{defaultBits});
    return defaultBits;
}

void Prefs::SetEnum(const std::string& key, std::uint64_t bits) {
    PlainStore().SetInt(key, static_cast<int>(static_cast<std::uint32_t>(bits)));
    PutInCache(key, EnumValue{bits});
}

int Prefs::Get(Menu::MultipleSelectorCategories category, int defaultValue) {
    return Get(GetPlayerPrefName(category), defaultValue);
}

void Prefs::Set(Menu::MultipleSelectorCategories category, int newValue) { Set(GetPlayerPrefName(category), newValue); }

int Prefs::GetPanel(Menu::MultipleSelectorCategories category, int defaultValue) {
    return Get(GetPanelPrefName(category), defaultValue);
}

void Prefs::SetPanel(Menu::MultipleSelectorCategories category, int newValue) { Set(GetPanelPrefName(category), newValue); }

void Prefs::ClearAuthenticationPrefs() {
    Engine::Debug::Log("Resetting authentication prefs");
    ClearPrefs(AuthenticationPrefs());
}

bool Prefs::ResetPrefsIfPlayerDiffers(int newPlayerId) {
    int previousPlayerId = Get(PrefInt::LastPlayerId, newPlayerId, true);
    if (previousPlayerId == newPlayerId) return false;
    Engine::Debug::Log(vx::Format("Player has changed ({0} -> {1}): resetting player prefs", previousPlayerId, newPlayerId));
    Set(PrefInt::LastPlayerId, newPlayerId);
    std::vector<PrefMember> names = GetAllPrefNames();
    auto kept = [](const PrefMember& member) {
        const auto& keep = PrefsNotToResetOnLogout();
        const auto& authentication = AuthenticationPrefs();
        return std::find(keep.begin(), keep.end(), member) != keep.end() ||
               std::find(authentication.begin(), authentication.end(), member) != authentication.end();
    };
    std::erase_if(names, kept);
    ClearPrefs(names);
    return true;
}

} // namespace Vexlings::Game::Utils
