#include "models/PlayerFull.h"

#include "models/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& PlayerFull::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<PlayerFull>("PlayerFull").Base<Player>().Build();
    return descriptor;
}

} // namespace Vexlings::Models
