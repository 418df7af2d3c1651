/*
 * Registers the mission id and the gained amount under their JSON names; the descriptor is built
 * once, on the first call, and shared by later ones.
 */
#include "models/missions/MissionProgress.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& MissionProgress::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<MissionProgress>("MissionProgress")
                                                 .Field("MissionId", &MissionProgress::MissionId)
                                                 .Field("Progress", &MissionProgress::Progress)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
