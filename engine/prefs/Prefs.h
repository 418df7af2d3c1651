/*
 * Gives static access to two separate preference stores, one for ordinary settings and one for
 * credentials. Each call fetches its class's store through Store() and forwards to it, so the
 * classes themselves hold no state. The same key can exist in both without clashing.
 */
#pragma once
// The game's preference store ("prefs.txt" under the data folder), saved on quit and at engine reset.

#include "engine/prefs/PrefsStore.h"

namespace Engine {

class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) { return Store().GetFloat(key, defaultValue); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Drops the store's result; code that must know whether the save succeeded can call
    // Store().Save() itself.
    static void Save() { Store().Save(); }

    // Every forward passes through here, so the first use of either store also hooks both into
    // quit and engine reset. The store is a function-local static: a reference to it stays valid
    // over a reset, which unloads the contents but not the object.
    static PrefsStore& Store();
};

// The credentials store: same interface, its own file ("protected-prefs.txt"), readable by the owner
// only (mode 0600).
class ProtectedPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) { return Store().GetFloat(key, defaultValue); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static void Save() { Store().Save(); }

    static PrefsStore& Store();
};

} // namespace Engine
