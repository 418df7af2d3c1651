#pragma once
// While it lives, the game's own files (preferences, the data cache, what the platform stand-ins
// write) go to a folder of the test's instead of the shared home folder, which other runs change.

#include "engine/prefs/PreferenceStores.h"

#include <cstdlib>
#include <filesystem>

namespace Vexlings::Testing {

class OwnDataFolder {
public:
    explicit OwnDataFolder(const std::filesystem::path& folder) {
        ::setenv("VEXLINGS_DATA_DIR", (folder / "data").c_str(), 1);
        Engine::Prefs::Store().Unload();
        Engine::ProtectedPrefs::Store().Unload();
    }
    ~OwnDataFolder() {
        Engine::Prefs::Store().Unload();
        Engine::ProtectedPrefs::Store().Unload();
        ::unsetenv("VEXLINGS_DATA_DIR");
    }
    OwnDataFolder(const OwnDataFolder&) = delete;
    OwnDataFolder& operator=(const OwnDataFolder&) = delete;
};

} // namespace Vexlings::Testing
