#include "engine/prefs/PreferenceStores.h"

#include "engine/core/Application.h"
#include "engine/core/Loop.h"

#include <mutex>

namespace Engine {
namespace {

PrefsStore& Plain() {
    static PrefsStore store("prefs.txt");
    return store;
}

PrefsStore& Protected() {
    static PrefsStore store("protected-prefs.txt", 0600);
    return store;
}

void SaveOnQuit() {
    Application::quitting.Add([] {
        Plain().Save();
        Protected().Save();
    });
}

// Both stores save when the application quits and unload at engine reset (the next run may use
// another data folder).
void HookIntoEngine() {
    static std::once_flag once;
    std::call_once(once, [] {
        SaveOnQuit();
        Loop::AddResetHook([] {
            Plain().Unload();
            Protected().Unload();
            SaveOnQuit();
        });
    });
}

} // namespace

PrefsStore& Prefs::Store() {
    HookIntoEngine();
    return Plain();
}

PrefsStore& ProtectedPrefs::Store() {
    HookIntoEngine();
    return Protected();
}

} // namespace Engine
