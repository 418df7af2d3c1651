#pragma once
// The server-provided game rules of the logged-in player, for the code that reads them.

#include <memory>

namespace Vexlings {

class GlobalSettings;

class Settings {
public:
    Settings() = default;

    // The logged-in player's global settings (none when the profile carried none); an
    // invalid-operation error "Cannot access to Global Shared Settings when not logged in" while
    // nobody is logged in.
    static std::shared_ptr<GlobalSettings> Global();
};

} // namespace Vexlings
