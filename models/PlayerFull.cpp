/*
 * Adds the delivered game settings to the members taken in from Player. The header only
 * forward-declares the settings class, so its own header is included here.
 */
#include "models/PlayerFull.h"

#include "models/TypeDescriptor.h"
#include "utils/GlobalSettings.h"

namespace Vexlings::Models {

const TypeDescriptor& PlayerFull::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<PlayerFull>("PlayerFull")
                                                 .Base<Player>()
                                                 .Field("GlobalSettings", &PlayerFull::GlobalSettings)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
