#pragma once
// The logged-in player's own full profile. Read by the plain rules: never merged into the
// one-object-per-id map of other players.

#include <memory>

#include "models/player/Player.h"
#include "models/settings/AccountSettings.h"
#include "models/settings/DeviceSettings.h"

namespace Vexlings {
class GlobalSettings;
}

namespace Vexlings::Models {

class PlayerFull : public Player {
public:
    // The game rules the server delivers with the profile; absent until a profile carries them.
    std::shared_ptr<Vexlings::GlobalSettings> GlobalSettings;
    ::Vexlings::AccountSettings AccountSettings = ::Vexlings::AccountSettings::NotSet;
    ::Vexlings::DeviceSettings DeviceSettings = ::Vexlings::DeviceSettings::NotSet;

    PlayerFull() = default;

    // Whether the device settings allow vocal messages. Setting it goes through the user settings,
    // which change the logged-in player's device settings and save them to the server.
    bool AreVocalMessagesEnabled() const;
    void SetAreVocalMessagesEnabled(bool value);

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
