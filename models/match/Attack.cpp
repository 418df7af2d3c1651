#include "models/match/Attack.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& Attack::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<Attack>("Attack")
                                                 .Base<VexlingsEntity>()
                                                 .Field("ShootingAnimal", &Attack::ShootingAnimal)
                                                 .Field("Angle", &Attack::Angle)
                                                 .Field("Power", &Attack::Power)
                                                 .Field("Time", &Attack::Time)
                                                 .Field("AttackingPlayerId", &Attack::AttackingPlayerId)
                                                 .Field("Type", &Attack::Type)
                                                 .Field("Turn", &Attack::Turn)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
