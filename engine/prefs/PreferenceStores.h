#pragma once
// The game's preference store ("prefs.txt" under the data folder), saved on quit and at engine reset.

#include "engine/prefs/PrefsStore.h"

namespace Engine {

// The static interface both stores offer, over the store that Derived::Store() gives.
template <class Derived>
class StaticPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0) { return Derived::Store().GetInt(key, defaultValue); }
    static void SetInt(std::string_view key, int value) { Derived::Store().SetInt(key, value); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Derived::Store().GetFloat(key, defaultValue);
    }
    static void SetFloat(std::string_view key, float value) { Derived::Store().SetFloat(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Derived::Store().GetString(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) { Derived::Store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Derived::Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Derived::Store().DeleteKey(key); }
    static void DeleteAll() { Derived::Store().DeleteAll(); }
    static bool Save() { return Derived::Store().Save(); }
};

class Prefs : public StaticPrefs<Prefs> {
public:
    static PrefsStore& Store();
};

// The credentials store: same interface, its own file ("protected-prefs.txt"), readable by the owner
// only (mode 0600).
class ProtectedPrefs : public StaticPrefs<ProtectedPrefs> {
public:
    static PrefsStore& Store();
};

} // namespace Engine
