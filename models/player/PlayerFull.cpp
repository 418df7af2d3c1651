#include "models/player/PlayerFull.h"

#include "models/json/TypeDescriptor.h"
#include "utils/settings/GlobalSettings.h"
#include "utils/settings/UserSettings.h"

namespace Vexlings::Models {

bool PlayerFull::AreVocalMessagesEnabled() const {
    return vx::HasFlag(DeviceSettings, ::Vexlings::DeviceSettings::VocalMessages);
}

void PlayerFull::SetAreVocalMessagesEnabled(bool value) {
    Assets::Vexlings::Scripts::Utils::UserSettings::Set(::Vexlings::DeviceSettings::VocalMessages, value);
}

const TypeDescriptor& PlayerFull::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<PlayerFull>("PlayerFull")
                                                 .Base<Player>()
                                                 .Field("AccountSettings", &PlayerFull::AccountSettings)
                                                 .Field("DeviceSettings", &PlayerFull::DeviceSettings)
                                                 .Field("GlobalSettings", &PlayerFull::GlobalSettings)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
